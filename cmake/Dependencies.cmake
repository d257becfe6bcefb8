# What every configuration needs. Qt is found in app/widgets, FluidSynth and lilv in synth,
# RtMidi and JACK in midi/ports, each only when its part is built.

if(TONEWELL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TONEWELL_BUILD_BENCH AND TONEWELL_BUILD_UI)
  find_package(benchmark REQUIRED)
endif()
