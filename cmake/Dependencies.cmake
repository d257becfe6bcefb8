# What every configuration needs. Qt is found in app/widgets, FluidSynth and lilv in synth,
# RtMidi and JACK in midi/ports, each only when its part is built.

if(TONEWELL_BUILD_TESTS)
  if(CMAKE_CROSSCOMPILING AND WIN32)
    # No GoogleTest is packaged for the cross compiler: it is built from Debian's sources.
    set(TONEWELL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TONEWELL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
if(TONEWELL_BUILD_BENCH AND TONEWELL_BUILD_UI)
  find_package(benchmark REQUIRED)
endif()
