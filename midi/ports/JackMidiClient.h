#pragma once

#include <jack/ringbuffer.h>
#include <jack/types.h>
#include <semaphore.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/InputRouter.h"
#include "midi/MidiInput.h"
#include "midi/MmResult.h"

namespace tonewell {

// Tonewell's one client of a JACK server: it lists the server's MIDI inputs and drives an
// output port for each open destination, and its MIDI input "MIDI in" plays from a source.
// The user-interface thread hands messages over through a lock-free ring per output; the
// process callback moves them into the port's buffer at the start of the next period. What
// the input brings, the callback routes straight to the output opened last, at the frame it
// came in, after what the window handed over before it (InputSink). No call waits longer than
// two periods and a tenth of a second, and none waits at all once the server has gone.
//
// The input port is registered before the client joins the server's periods and goes only
// with the client. libjack's own thread walks a client's list of ports whenever the server
// recomputes latencies, which it does after any change of the graph, such as a keyboard
// going away, and unregistering a port changes that list unguarded.
class JackMidiClient {
 public:
  // As many destinations as may be open at once; the program keeps one open.
  static constexpr int kMaxOutputs = 16;

  // Where the input's messages go, called on the process thread: no lock, no allocation.
  class InputSink {
   public:
    virtual ~InputSink() = default;
    // The router to take messages through and send them on at once, or none.
    virtual InputRouter* Router() = 0;
    // Whether the window has played every message it was given unrouted, so that a routed
    // one would not overtake them, and has room to be told of one more: a message the
    // window would never hear of is not sent either.
    virtual bool CanRoute() = 0;
    // A message for the window: sent already when `routed`, else for the window to play.
    virtual void Deliver(const InputMessage& message) = 0;
    // An event that holds no whole message came (ReadInputMessage).
    virtual void CountUnreadable() = 0;
  };

  // The client of the server that runs now, shared by all of the program's ports: connected
  // at the first call and again once the server it had has gone. Empty when no JACK server
  // runs (the one JACK_DEFAULT_SERVER names, else the default); never starts one and never
  // writes to the console.
  static std::shared_ptr<JackMidiClient> Shared();
  // Begins the connection that the next Shared() would make, on a thread of its own, so that
  // the server's answer and the locking of its shared memory, which libjack does for a
  // real-time server and which takes milliseconds, overlap the program's own start.
  static void ConnectAhead();
  ~JackMidiClient();
  JackMidiClient(const JackMidiClient&) = delete;
  JackMidiClient& operator=(const JackMidiClient&) = delete;

  // False once the server has shut the client out (it quit, was killed or stalled).
  bool Alive() const { return alive_.load(); }

  // Full names ("client:port") of the server's MIDI inputs, in the server's order.
  std::vector<std::string> InputPorts() const;

  // Opens an output port connected to the MIDI input `destination`: the number of the
  // output, or -1 with `result` set (BadDeviceId when the input is gone, NoDriver when the
  // server is, NoMemory when every output is taken, Error when the server refuses).
  int OpenOutput(const std::string& destination, MmResult& result);
  // Whether the output's destination has gone, or someone took its connection away: only
  // opening it again makes a fresh start.
  bool Lost(int output) const { return outputs_[static_cast<std::size_t>(output)].lost.load(); }
  // NotReady once the destination or the server has gone, or when the server has taken
  // nothing for a while; InvalidParam for a message no period can carry.
  MmResult Send(int output, const std::uint8_t* bytes, std::size_t size);
  // Returns once everything sent before has been passed on and the period that carried it
  // is over, so the destination has it; gives up on a stalled server after a tenth of a
  // second beyond two periods.
  void CloseOutput(int output);

  // Connects the input to the MIDI output `source` ("client:port"); what comes goes to
  // `sink` until CloseInput. False when the source is not there or the server refuses.
  bool OpenInput(const std::string& source, InputSink& sink);
  // Returns once the process callback is done with the sink.
  void CloseInput();
  // Whether the open input's source is still among the server's MIDI outputs.
  bool InputSourcePresent() const;
  // Returns once a period begun after the call is over, the server has gone, or it has run
  // no period for two periods and a tenth of a second.
  void AwaitPeriod();

 private:
  // An output's life, moved forward by the user-interface thread (U) and the process
  // callback (P): Free -U-> Open -U-> Closing -P-> Drained -P-> Idle -U-> Free. From Drained
  // on, the callback only keeps the port's buffer empty; at Idle it has let go of the port.
  enum class State : int { Free, Open, Closing, Drained, Idle };

  struct Output {
    std::atomic<State> state{State::Free};
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* ring = nullptr;
    // Set by the process callback once the port has lost its connection.
    std::atomic<bool> lost{false};
    // Closed by the user-interface thread before the callback let go of it.
    bool abandoned = false;
    // The port's buffer in the period being served, for the input's messages; none when the
    // output takes nothing in it.
    void* buffer = nullptr;
  };

  JackMidiClient() = default;
  // What Shared gives, on any thread.
  static std::shared_ptr<JackMidiClient> Current();
  static std::unique_ptr<JackMidiClient> Connect();
  static int OnCycle(std::uint32_t frames, void* self);
  void Serve(Output& output, std::uint32_t frames);
  void ServeInput(std::uint32_t frames);
  bool Activate();
  // Blocks until `done` holds, the server has gone or `deadline` has passed, waking at the
  // end of each period; whether `done` held.
  template <typename Done>
  bool WaitFor(Done done, std::chrono::steady_clock::time_point deadline);
  std::chrono::steady_clock::duration Periods(int count) const;
  void Release(Output& output);
  void ReleaseAbandoned();

  jack_client_t* client_ = nullptr;
  bool active_ = false;
  std::atomic<bool> alive_{true};
  std::atomic<bool> waiting_{false};
  // Periods run so far, and the count at which a send last gave up waiting for room.
  std::atomic<std::uint64_t> cycles_{0};
  std::uint64_t stalledAt_ = ~std::uint64_t{0};
  sem_t cycleEnded_{};
  std::array<Output, kMaxOutputs> outputs_;
  // The output the input's messages are routed to: the one opened last, or -1.
  std::atomic<int> routeTo_{-1};
  jack_port_t* input_ = nullptr;
  std::string inputSource_;
  std::atomic<InputSink*> sink_{nullptr};
};

}  // namespace tonewell
