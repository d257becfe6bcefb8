#pragma once

#include <jack/jack.h>

#include <atomic>

namespace tonewell::testing {

// Counts the periods the server reports as overrun (a client that had not finished in
// time): in such a period JACK passes nothing on between clients, whoever sent it, so MIDI
// it carried may be lost between any two of them, Tonewell or not.
class XrunCount {
 public:
  XrunCount() {
    jack_status_t status{};
    client_ = jack_client_open("TonewellXruns", JackNoStartServer, &status);
    if (client_ == nullptr) return;
    jack_set_xrun_callback(client_, &XrunCount::OnXrun, this);
    jack_activate(client_);
  }
  ~XrunCount() {
    if (client_ != nullptr) jack_client_close(client_);
  }
  XrunCount(const XrunCount&) = delete;
  XrunCount& operator=(const XrunCount&) = delete;
  int count() const { return count_.load(); }

 private:
  static int OnXrun(void* self) {
    ++static_cast<XrunCount*>(self)->count_;
    return 0;
  }

  jack_client_t* client_ = nullptr;
  std::atomic<int> count_{0};
};

}  // namespace tonewell::testing
