// A MIDI keyboard playing through Tonewell: a JACK client of the test's own plays into
// Tonewell's input, another receives what leaves Tonewell's output, on a JACK server each
// test starts for itself.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "InputChain.h"
#include "JackServer.h"
#include "JackTestClient.h"
#include "XrunCount.h"

namespace tonewell::testing {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<Bytes>;

// A keyboard: a JACK MIDI output of a client of the test's own, played from one thread at a
// time. What Play puts in the ring goes out at the start of the next period. (RtMidi's JACK
// output frees its ring before it closes its client, and a period still running then reads
// freed memory: that crashed the test that unplugs the keyboard now and then.)
class Keyboard {
 public:
  Keyboard()
      : ring_(jack_ringbuffer_create(kRingBytes), &jack_ringbuffer_free),
        client_("TonewellKeys", JackPortIsOutput,
                [this](void* buffer, jack_nframes_t) { PassOn(buffer); }) {}
  static constexpr const char* kPortName = "TonewellKeys:out";

  // Whether its connection to Tonewell is in effect: a key played before that goes nowhere.
  bool Connected() const { return client_.Connected(); }
  // The server's frame time of the period that sent the last key, at its first frame.
  jack_nframes_t SentAt() const { return sentAt_.load(); }
  // Waits for room while the server has not yet taken what was played before.
  void Play(const Bytes& message) {
    Key key;
    if (message.empty() || message.size() > sizeof key.bytes) {
      throw std::invalid_argument("a key plays one to seven bytes");
    }
    key.size = static_cast<std::uint8_t>(message.size());
    std::copy(message.begin(), message.end(), key.bytes);
    while (jack_ringbuffer_write_space(ring_.get()) < sizeof key) {
      std::this_thread::sleep_for(1ms);
    }
    jack_ringbuffer_write(ring_.get(), reinterpret_cast<const char*>(&key), sizeof key);
  }

 private:
  // One event of at most seven bytes: a key is written whole, since the ring's size is a
  // multiple of it, so the callback never sees half of one.
  struct Key {
    std::uint8_t size = 0;
    std::uint8_t bytes[7] = {};
  };
  static constexpr std::size_t kRingBytes = 16384;

  // What does not fit into this period's buffer waits for the next.
  void PassOn(void* buffer) {
    jack_midi_clear_buffer(buffer);
    Key key;
    while (jack_ringbuffer_peek(ring_.get(), reinterpret_cast<char*>(&key), sizeof key) ==
               sizeof key &&
           jack_midi_event_write(buffer, 0, key.bytes, key.size) == 0) {
      jack_ringbuffer_read_advance(ring_.get(), sizeof key);
      sentAt_.store(client_.PeriodStart());
    }
  }

  std::atomic<jack_nframes_t> sentAt_{0};
  // The client is closed before the ring is freed.
  std::unique_ptr<jack_ringbuffer_t, void (*)(jack_ringbuffer_t*)> ring_;
  JackTestClient client_;
};

// The sound module: a JACK MIDI input that keeps every message in the order it came.
class Module {
 public:
  Module()
      : client_("TonewellModule", JackPortIsInput, [this](void* buffer, jack_nframes_t) {
          const jack_nframes_t start = client_.PeriodStart();
          const std::uint32_t count = jack_midi_get_event_count(buffer);
          for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0) continue;
            std::lock_guard lock(mutex_);
            received_.emplace_back(event.buffer, event.buffer + event.size);
            arrivedAt_.push_back(start + event.time);
          }
        }) {}
  static constexpr const char* kPortName = "TonewellModule:in";
  Messages Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return received_.size();
  }
  // The server's frame time at which each message came.
  std::vector<jack_nframes_t> ArrivedAt() {
    std::lock_guard lock(mutex_);
    return arrivedAt_;
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    received_.clear();
    arrivedAt_.clear();
  }

 private:
  std::mutex mutex_;
  Messages received_;
  std::vector<jack_nframes_t> arrivedAt_;
  // Last, so that it is closed first: its callback uses the two above.
  JackTestClient client_;
};

// The settings before a note at the start values, as the module receives them.
Messages StartSettings() {
  Messages m;
  for (int controller : {78, 77, 76, 72, 75, 73, 71, 74}) m.push_back({0xB0, Bytes::value_type(controller), 64});
  for (auto [controller, value] : {std::pair{10, 64}, {1, 0}, {91, 40}, {93, 0}, {32, 4}, {0, 0}}) {
    m.push_back({0xB0, Bytes::value_type(controller), Bytes::value_type(value)});
  }
  m.push_back({0xC0, 0});
  return m;
}

// PipeWire passes a note-on of velocity 0 on as the note-off it means, of velocity 64; jackd
// passes every message on as it is.
Messages AsTheServerPassesThem(Messages messages) {
  if (!PipeWireSession::Chosen()) return messages;
  for (Bytes& m : messages) {
    if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] == 0) {
      m = {static_cast<std::uint8_t>(0x80 | (m[0] & 0x0F)), m[1], 0x40};
    }
  }
  return messages;
}

Messages Then(Messages first, const Messages& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class MidiInput : public ::testing::Test {
 protected:
  // The server's period in frames at 48 kHz.
  explicit MidiInput(int periodFrames = 256)
      : server{JackServer::Scheduling::Realtime, periodFrames} {}

  void SetUp() override {
    if (!JackServer::Installed()) {
      GTEST_SKIP() << "jackd is not installed (package jackd2): the JACK tests cannot run";
    }
    ASSERT_TRUE(server.Start()) << "jackd " << server.name() << " did not come up";
    xruns = std::make_unique<XrunCount>();
    keyboard = std::make_unique<Keyboard>();
    module = std::make_unique<Module>();
    ASSERT_TRUE(Connect());
  }

  // A failure that came with periods the server missed may be theirs rather than Tonewell's.
  void TearDown() override {
    if (HasFailure() && xruns) {
      std::cerr << "The server missed " << xruns->count() << " periods during the test.\n";
    }
  }

  // A fresh Tonewell wired as the window wires it: its output to the module, its input to
  // the keyboard, and heard from end to end.
  ::testing::AssertionResult Connect() {
    chain = std::make_unique<InputChain>();
    if (!chain->OpenOutput(Module::kPortName)) {
      return ::testing::AssertionFailure() << "the module's port did not open";
    }
    if (!chain->player.ChooseInput(Keyboard::kPortName)) {
      return ::testing::AssertionFailure() << "the keyboard could not be chosen";
    }
    if (!WaitUntilHeard()) {
      return ::testing::AssertionFailure() << "nothing the keyboard played reached the module";
    }
    return ::testing::AssertionSuccess();
  }

  // Waits until what the keyboard plays reaches the module, as a player tries a key before
  // playing, then forgets what the module has received. The key is a pitch bend at the
  // centre, which Tonewell passes straight on without the settings a note brings, played
  // once the keyboard's connection is in effect. A client that has just joined makes the
  // server miss a period now and then, and what a missed period carried is lost between any
  // two clients: only when the server missed one while the key was on its way is it played
  // again, a hair further from the centre, so that a first key Tonewell itself lost still
  // fails. Since nothing overtakes on the way, once the last one has come none of the others
  // can follow.
  bool WaitUntilHeard() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + 3s;
    while (!keyboard->Connected()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    Bytes bend = {0xE0, 0, 0x40};
    const auto heard = [&] {
      const Messages got = module->Received();
      return std::find(got.begin(), got.end(), bend) != got.end();
    };
    for (;;) {
      const int missed = xruns->count();
      keyboard->Play(bend);
      if (chain->PumpUntil(heard, 250ms)) break;
      if (xruns->count() == missed || bend[1] == 0x7F || Clock::now() >= deadline) {
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (!chain->PumpUntil(heard, left)) return false;
        break;
      }
      ++bend[1];
    }
    module->Forget();
    return true;
  }

  // Plays the messages in order and lets Tonewell pass them on until the module has
  // `expected` messages in all, and a little longer so that a stray extra one shows.
  Messages PlayAndReceive(const Messages& messages, std::size_t expected) {
    for (const Bytes& m : messages) keyboard->Play(m);
    chain->PumpUntil([&] { return module->Count() >= expected; }, 3s);
    chain->PumpUntil([] { return false; }, 50ms);
    return module->Received();
  }

  // Plays 2,000 notes at a thousand a second, each note-off half a millisecond after its
  // note-on, and expects every message to arrive in order.
  void PlayTwoThousandNotesAtAThousandASecond();

  JackServer server;
  std::unique_ptr<XrunCount> xruns;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Module> module;
  std::unique_ptr<InputChain> chain;
};

TEST_F(MidiInput, NotesBendAndSustainReachTheModuleWithTheSettingsOnlyBeforeTheFirstNote) {
  const Messages played = {
      {0x92, 60, 100}, {0xE2, 0x00, 0x50}, {0xB2, 64, 127}, {0x92, 64, 90},
      {0x82, 60, 40},  {0xB2, 64, 0},      {0x92, 64, 0},   {0xF8},
      {0xB2, 7, 30},   {0xC2, 9},
  };
  const Messages expected = AsTheServerPassesThem(
      Then(StartSettings(), {{0x90, 60, 100}, {0xE0, 0x00, 0x50}, {0xB0, 64, 127},
                             {0x90, 64, 90}, {0x80, 60, 40}, {0xB0, 64, 0}, {0x90, 64, 0}}));
  EXPECT_EQ(PlayAndReceive(played, expected.size()), expected);
  EXPECT_EQ(chain->status.current, "発音停止中");

  // A new program: the next note brings the settings again, the one after it does not.
  module->Forget();
  chain->state.Program = 5;
  chain->player.PublishSettings();  // as the window does once the page button has been handled
  Messages again = StartSettings();
  again.back() = {0xC0, 4};
  again = Then(again, {{0x90, 67, 70}, {0x90, 69, 71}});
  EXPECT_EQ(PlayAndReceive({{0x90, 67, 70}, {0x90, 69, 71}}, again.size()), again);
  EXPECT_EQ(chain->status.current, "2 音　発音中");
}

// In drum mode the process callback sends the keyboard's notes to the rhythm part: the
// settings on channel 10 with the drum set, then the notes there, even a note-off that comes
// once the mode has changed back.
TEST_F(MidiInput, InDrumModeTheKeysPlayTheDrumSetOnChannelTen) {
  chain->state.DrumSet = 26;
  chain->player.PublishSettings();
  Messages drums = StartSettings();
  for (Bytes& m : drums) m[0] = static_cast<std::uint8_t>(m[0] | 0x09);
  drums.back() = {0xC9, 25};
  const Messages first = Then(drums, {{0x99, 36, 100}});
  EXPECT_EQ(PlayAndReceive({{0x90, 36, 100}}, first.size()), first);
  chain->PumpUntil([&] { return chain->view.tone == "TR-808 / 36 Kick Drum 1"; }, 1s);
  EXPECT_EQ(chain->view.tone, "TR-808 / 36 Kick Drum 1");

  module->Forget();
  chain->state.DrumSet = 0;
  chain->player.PublishSettings();
  const Messages back = Then({{0x89, 36, 64}}, Then(StartSettings(), {{0x90, 60, 100}}));
  EXPECT_EQ(PlayAndReceive({{0x80, 36, 64}, {0x90, 60, 100}}, back.size()), back);
  EXPECT_EQ(chain->status.current, "1 音　発音中");
}

// The short period of a player who wants the least delay: two or three messages a period,
// each period a quarter as long.
class MidiInputAt64Frames : public MidiInput {
 protected:
  MidiInputAt64Frames() : MidiInput(64) {}
};

TEST_F(MidiInput, TwoThousandNotesAtAThousandASecondArriveCompleteAndInOrder) {
  PlayTwoThousandNotesAtAThousandASecond();
}

TEST_F(MidiInputAt64Frames, TwoThousandNotesAtAThousandASecondArriveCompleteAndInOrder) {
  PlayTwoThousandNotesAtAThousandASecond();
}

void MidiInput::PlayTwoThousandNotesAtAThousandASecond() {
  Messages expected = StartSettings();
  Messages played;
  for (int i = 0; i < 2000; ++i) {
    const auto note = static_cast<std::uint8_t>(36 + i % 60);
    played.push_back({0x90, note, 100});
    played.push_back({0x80, note, 64});
  }
  expected = Then(expected, played);
  // A run in which the server missed a period says nothing about Tonewell, as JACK drops
  // that period between any two clients: one that lost messages then is run again with a
  // fresh Tonewell, and only a run of whole periods must come through whole. A machine so
  // busy that every run misses periods leaves the question open.
  constexpr int kAttempts = 3;
  for (int attempt = 1;; ++attempt) {
    const int missedBefore = xruns->count();
    std::thread player([&] {
      auto next = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i < played.size(); i += 2) {
        std::this_thread::sleep_until(next);
        keyboard->Play(played[i]);
        std::this_thread::sleep_until(next + 500us);
        keyboard->Play(played[i + 1]);
        next += 1ms;
      }
    });
    chain->PumpUntil([&] { return module->Count() >= expected.size(); }, 10s);
    player.join();
    chain->PumpUntil([] { return false; }, 50ms);
    const Messages received = module->Received();
    const int missed = xruns->count() - missedBefore;
    if (received != expected && missed > 0) {
      if (attempt == kAttempts) {
        GTEST_SKIP() << "messages were lost in each of " << kAttempts
                     << " runs, and the server missed periods in each; in the last, "
                     << received.size() << " of " << expected.size() << " messages came and "
                     << missed << " periods were missed";
      }
      chain.reset();
      ASSERT_TRUE(Connect());
      continue;
    }
    const auto differ = std::mismatch(received.begin(), received.end(), expected.begin(),
                                      expected.end());
    EXPECT_TRUE(received == expected)
        << received.size() << " of " << expected.size()
        << " messages came, the first difference at " << (differ.first - received.begin())
        << "; Tonewell played " << chain->view.refreshes << " note-ons; attempt " << attempt
        << ", in which the server missed " << missed << " periods";
    EXPECT_EQ(chain->state.SoundingNotes, 0);
    break;
  }
}

TEST_F(MidiInput, TheInputVanishingWithThreeNotesHeldEndsThoseThree) {
  const Messages held = {{0x90, 60, 100}, {0x90, 64, 100}, {0x90, 67, 100}};
  ASSERT_EQ(PlayAndReceive(held, 18).size(), 18u);
  module->Forget();
  keyboard.reset();
  EXPECT_TRUE(chain->PumpUntil([&] { return chain->player.CheckInputGone(); }, 2s));
  chain->PumpUntil([&] { return module->Count() >= 3; }, 2s);
  chain->PumpUntil([] { return false; }, 50ms);
  EXPECT_EQ(module->Received(), (Messages{{0x80, 60, 127}, {0x80, 64, 127}, {0x80, 67, 127}}));
  EXPECT_EQ(chain->player.InputName(), "");
  EXPECT_EQ(chain->status.current, "発音停止中");
}

// With the server gone the input's port is gone too: the input is let go and its held notes
// ended, although libjack goes on showing a stopped server's ports to the clients it had.
TEST_F(MidiInput, TheServerStoppingWithNotesHeldLetsTheInputGo) {
  ASSERT_EQ(PlayAndReceive({{0x90, 60, 100}, {0x90, 64, 100}}, 17).size(), 17u);
  // Stopped as a user stops it; a killed server would keep its place in libjack's table of
  // servers, which holds only a few.
  server.Stop(SIGTERM);
  EXPECT_TRUE(chain->PumpUntil([&] { return chain->player.CheckInputGone(); }, 5s));
  EXPECT_EQ(chain->player.InputName(), "");
  // The list read again finds no server, and closing what is left of the output afterwards
  // must not bring the program down: libjack frees a stopped server's clients itself once
  // a client fails to open, so closing them again would free them twice.
  EXPECT_TRUE(chain->input.InputNames().empty());
  chain.reset();
  // The test's own keyboard, module and count of missed periods are clients of the stopped
  // server too. They stay reachable, never freed, so that the leak checker of the asan build
  // does not count them; the lists are never destroyed either, since the check comes after
  // the static destructors.
  static auto* const keptKeyboards = new std::vector<Keyboard*>;
  static auto* const keptModules = new std::vector<Module*>;
  static auto* const keptXrunCounts = new std::vector<XrunCount*>;
  keptKeyboards->push_back(keyboard.release());
  keptModules->push_back(module.release());
  keptXrunCounts->push_back(xruns.release());
}

// A keyboard plays on while the window is busy, and the server is killed with its notes
// still queued: they all go to an output whose server is gone, and the window is back in
// its event loop, answering a click, within a second. (Each refused note-off once waited
// for a second chance: 3,000 of them held the window for many seconds.)
TEST_F(MidiInput, TheServerKilledWithThreeThousandNotesQueuedHoldsTheWindowBelowASecond) {
  for (int i = 0; i < 3000; ++i) {
    const auto note = static_cast<std::uint8_t>(36 + i % 60);
    keyboard->Play({0x90, note, 100});
    keyboard->Play({0x80, note, 64});
  }
  // Until the keyboard's last notes have been passed on to Tonewell's input.
  std::this_thread::sleep_for(300ms);
  server.Stop(SIGKILL);
  const auto start = std::chrono::steady_clock::now();
  chain->Pump(0);
  const auto played = std::chrono::steady_clock::now() - start;
  // What the window does next: it finds the input gone and ends its held notes.
  EXPECT_TRUE(chain->player.CheckInputGone());
  const auto answered = std::chrono::steady_clock::now() - start;
  using std::chrono::microseconds;
  std::cout << "the queued notes took " << std::chrono::duration_cast<microseconds>(played).count()
            << " us, the window answered after "
            << std::chrono::duration_cast<microseconds>(answered).count() << " us\n";
  EXPECT_LT(answered, 1s);
  EXPECT_EQ(chain->player.InputName(), "");
  EXPECT_EQ(chain->status.current, "音源が見つかりません");
  // Clients of a server that was killed are never closed (see the test of a stopping server).
  chain.reset();
  static auto* const kept = new std::vector<std::unique_ptr<void, void (*)(void*)>>;
  kept->emplace_back(keyboard.release(), [](void*) {});
  kept->emplace_back(module.release(), [](void*) {});
  kept->emplace_back(xruns.release(), [](void*) {});
}

// The keyboard is unplugged again and again while it streams notes, so that it goes away in
// the middle of periods that still carry them: each time its held note ends and the input
// closes, and nothing crashes on either side of the connection.
TEST_F(MidiInput, AKeyboardUnpluggedMidStreamTenTimesEndsItsHeldNoteEachTime) {
  const Bytes held = {0x90, 60, 100};
  const Bytes heldEnds = {0x80, 60, 127};
  ASSERT_EQ(PlayAndReceive({held}, StartSettings().size() + 1), Then(StartSettings(), {held}));
  for (int plug = 1; plug <= 10; ++plug) {
    SCOPED_TRACE("plugged in " + std::to_string(plug) + " times");
    if (plug > 1) {
      keyboard = std::make_unique<Keyboard>();
      ASSERT_TRUE(chain->player.ChooseInput(Keyboard::kPortName));
      ASSERT_TRUE(WaitUntilHeard());
      keyboard->Play(held);
      ASSERT_TRUE(chain->PumpUntil([&] { return module->Count() >= 1; }, 3s));
    }
    std::atomic<bool> stop{false};
    std::thread streaming([&] {
      while (!stop.load()) {
        keyboard->Play({0x90, 72, 90});
        keyboard->Play({0x80, 72, 64});
        std::this_thread::sleep_for(200us);
      }
    });
    chain->PumpUntil([] { return false; }, 30ms);
    stop.store(true);
    streaming.join();
    module->Forget();
    keyboard.reset();
    ASSERT_TRUE(chain->PumpUntil([&] { return chain->player.CheckInputGone(); }, 2s));
    chain->PumpUntil([&] {
      const Messages got = module->Received();
      return std::find(got.begin(), got.end(), heldEnds) != got.end();
    }, 2s);
    const Messages got = module->Received();
    EXPECT_NE(std::find(got.begin(), got.end(), heldEnds), got.end());
    EXPECT_EQ(chain->player.InputName(), "");
    EXPECT_EQ(chain->status.current, "発音停止中");
  }
}

// A keyboard that sends a stray byte after a message, or events that are not whole messages:
// each message is read by its status byte, and what cannot be read is counted on the console.
TEST_F(MidiInput, EventsAreReadByTheirStatusByteAndUnreadableOnesAreCountedOnTheConsole) {
  const Messages played = {
      {0x90, 60, 100}, {0x80, 60, 0, 0xF7}, {0x3C, 0x40}, {0x90, 62}, {0x90, 62, 90, 0x01},
      {0xF7},          {0x80, 62, 64, 0x90, 64, 100},
  };
  const Messages expected =
      Then(StartSettings(), {{0x90, 60, 100}, {0x80, 60, 0}, {0x90, 62, 90}, {0x80, 62, 64}});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(PlayAndReceive(played, expected.size()), expected);
  EXPECT_EQ(chain->status.current, "発音停止中") << "no note is left sounding";
  chain->player.ChooseInput("");
  std::istringstream console(::testing::internal::GetCapturedStderr());
  const std::regex line("Tonewell: the MIDI input sent ([0-9]+) events? that (is|are) not "
                        "(a )?whole MIDI messages?; (it was|they were) dropped");
  int told = 0;
  for (std::string text; std::getline(console, text);) {
    std::smatch count;
    ASSERT_TRUE(std::regex_match(text, count, line)) << text;
    told += std::stoi(count[1]);
  }
  EXPECT_EQ(told, 3);
}

// JACK to JACK, a message leaves Tonewell in the period it came in, at the frame it came at,
// one key at a time as in a chord; the window shows the notes all the same. Played while the
// window is busy, they still leave at once, and the window catches up afterwards.
TEST_F(MidiInput, EachMessageLeavesInThePeriodItCameInAndTheWindowFollows) {
  const Messages keys = {{0x90, 60, 100}, {0x90, 64, 90}, {0xB0, 64, 127}, {0x80, 60, 64}};
  for (const bool windowBusy : {false, true}) {
    SCOPED_TRACE(windowBusy ? "the window busy" : "the window waiting");
    module->Forget();
    for (const Bytes& key : keys) {
      const std::size_t before = module->Count();
      keyboard->Play(key);
      const auto arrived = [&] { return module->Count() > before; };
      if (windowBusy) {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (!arrived() && std::chrono::steady_clock::now() < deadline) {
          std::this_thread::sleep_for(1ms);
        }
      } else {
        chain->PumpUntil(arrived, 2s);
      }
      ASSERT_TRUE(arrived());
      const std::vector<jack_nframes_t> at = module->ArrivedAt();
      EXPECT_EQ(at.back(), keyboard->SentAt()) << "key " << int{key[1]};
    }
    chain->PumpUntil([] { return false; }, 50ms);
    EXPECT_EQ(chain->status.current, "1 音　発音中");
    // Only the key that is up again is ended: the other is held.
    chain->player.AllSoundOff();
    chain->PumpUntil([] { return false; }, 50ms);
    const Messages got = module->Received();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(Messages(got.end() - 3, got.end()),
              (Messages{{0x80, 64, 127}, {0xB0, 64, 0}, {0xB0, 120, 0}}));
  }
}

TEST_F(MidiInput, TheListNamesJackOutputsAsTheyAreWithoutTonewellsOwnAndTheSameEachTime) {
  const std::vector<std::string> names = chain->input.InputNames();
  EXPECT_NE(std::find(names.begin(), names.end(), Keyboard::kPortName), names.end());
  for (const std::string& name : names) {
    EXPECT_NE(name.rfind("Tonewell:", 0), 0u) << name;
    EXPECT_NE(name.rfind("Tonewell-", 0), 0u) << name;
    EXPECT_NE(name.rfind("Tonewell MIDI", 0), 0u) << name;
  }
  SystemMidiInput other;
  EXPECT_EQ(other.InputNames(), names);
  EXPECT_FALSE(other.Open("TonewellNobody:out"));
}

}  // namespace
}  // namespace tonewell::testing
