#pragma once

#include <memory>

#include "JackServer.h"
#include "WindowFixture.h"
#include "midi/ports/DeviceList.h"
#include "synth/SynthDriver.h"

namespace tonewell::testing {

// The main window over the real device list, beside a JACK server of the test's own.
class JackWindowFixture : public WindowFixture {
 protected:
  void SetUp() override {
    if (!JackServer::Installed()) {
      GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK tests cannot run";
    }
    ASSERT_TRUE(server.Start()) << server.failure();
    list = MakeDeviceList(std::make_unique<SynthDriver>(""));
    UseDriver(*list);
  }
  void TearDown() override { form.reset(); }

  JackServer server;
  std::unique_ptr<MidiDriver> list;
};

}  // namespace tonewell::testing
