find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(RTMIDI REQUIRED IMPORTED_TARGET rtmidi)
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia Test)

# SimpleIni is a single header.
find_path(SIMPLEINI_INCLUDE_DIR SimpleIni.h REQUIRED)
add_library(SimpleIni::SimpleIni INTERFACE IMPORTED)
target_include_directories(SimpleIni::SimpleIni SYSTEM INTERFACE ${SIMPLEINI_INCLUDE_DIR})

if(TONEWELL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TONEWELL_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
