# What every configuration needs. Qt is found in app/widgets, FluidSynth, RtMidi and JACK in
# midi/drivers, each only when its part is built.

# Debian's SimpleIni keeps the template members in a library beside the header.
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
find_library(SIMPLEINI_LIBRARY simpleini REQUIRED)
add_library(SimpleIni::SimpleIni INTERFACE IMPORTED)
target_link_libraries(SimpleIni::SimpleIni INTERFACE ${SIMPLEINI_LIBRARY})
target_include_directories(SimpleIni::SimpleIni SYSTEM INTERFACE ${SIMPLEINI_INCLUDE_DIR})
# Names and values are kept as the UTF-8 bytes they are; no wide-character conversion.
target_compile_definitions(SimpleIni::SimpleIni INTERFACE SI_NO_CONVERSION)

if(TONEWELL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TONEWELL_BUILD_BENCH AND TONEWELL_BUILD_UI)
  find_package(benchmark REQUIRED)
endif()
