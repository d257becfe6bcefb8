#include "synth/SynthAudioOutput.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "midi/JackServerName.h"

#if defined(TONEWELL_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

namespace tonewell {
namespace {

#if defined(TONEWELL_HAVE_ALSA)
// alsa-lib prints its own complaints for every device it fails to open, several lines per
// attempt on a machine without a sound card. Whether the output opened is told by the result
// code and the message the user sees, so its chatter is dropped.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAudioLibraries() {
#if defined(TONEWELL_HAVE_ALSA)
  snd_lib_error_set_handler(IgnoreAlsaMessage);
#endif
}

// The audio drivers this FluidSynth was built with.
std::set<std::string> OfferedDrivers(fluid_settings_t* settings) {
  std::set<std::string> offered;
  fluid_settings_foreach_option(
      settings, "audio.driver", &offered, [](void* data, const char*, const char* option) {
        static_cast<std::set<std::string>*>(data)->insert(option);
      });
  return offered;
}

}  // namespace

MmResult SynthAudioOutput::Start(SynthEngine& engine, std::unique_ptr<SynthAudioOutput>& output) {
  output.reset();
  // Opening the synthesizer must never start a JACK server of its own: only one that the
  // user runs is used. A value the user set is left alone.
  setenv("JACK_NO_START_SERVER", "1", 0);
  QuietAudioLibraries();
  fluid_settings_t* s = engine.settings();
  fluid_settings_setint(s, "audio.period-size", kPeriodFrames);
  fluid_settings_setint(s, "audio.periods", kPeriods);
  fluid_settings_setstr(s, "audio.jack.id", "Tonewell");
  fluid_settings_setint(s, "audio.jack.autoconnect", 1);
  const std::set<std::string> offered = OfferedDrivers(s);
  // PipeWire's own driver where FluidSynth has one; a PipeWire session answers as PulseAudio
  // too, so the PulseAudio driver serves it where it has not.
  for (const char* name : {"pipewire", "pulseaudio", "alsa", "jack"}) {
    if (offered.count(name) == 0) continue;
    // Nor a JACK server whose name libjack cannot take: the list of the system's ports, read
    // at every start, says so on the console.
    if (std::string(name) == "jack" && JackServerNameRefusal(std::getenv("JACK_DEFAULT_SERVER"))) {
      continue;
    }
    fluid_settings_setstr(s, "audio.driver", name);
    // The driver renders through the engine, not straight from FluidSynth, so that the
    // insertion effect is heard.
    if (fluid_audio_driver_t* driver = new_fluid_audio_driver2(s, &RenderPeriod, &engine)) {
      output.reset(new SynthAudioOutput(driver, engine, std::string(name) == "jack"));
      return MmResult::NoError;
    }
  }
  return MmResult::NoDriver;
}

int SynthAudioOutput::RenderPeriod(void* engine, int frames, int, float*[], int nout,
                                   float* out[]) {
  if (nout < 2 || frames < 0) return FLUID_FAILED;
  const auto length = static_cast<std::size_t>(frames);
  static_cast<SynthEngine*>(engine)->Render({out[0], length}, {out[1], length});
  return FLUID_OK;
}

bool SynthAudioOutput::Stopped() const {
  // Counted from the open too, so that a server slow to ask for its first period is given
  // the same time.
  const auto heard = std::max(opened_, engine_.LastRender());
  return jack_ && std::chrono::steady_clock::now() - heard > kStoppedAfter;
}

SynthAudioOutput::~SynthAudioOutput() {
  // The client of a JACK server that stopped may be gone already: libjack frees a stopped
  // server's clients itself once another client fails to open, and closing one again would
  // free it twice. Such a driver is kept, reachable and never called again.
  if (Stopped()) {
    static auto* const kept = new std::vector<fluid_audio_driver_t*>;
    kept->push_back(driver_);
    return;
  }
  delete_fluid_audio_driver(driver_);
}

}  // namespace tonewell
