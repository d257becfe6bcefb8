find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET rtmidi)
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia Test)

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
if(TONEWELL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
