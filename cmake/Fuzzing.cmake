# A fuzz build: every target gets libFuzzer's coverage and the address and undefined-behaviour
# sanitizers, so that the fuzz targets are guided through the core's code and any fault in it
# stops them; the targets add libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TONEWELL_BUILD_FUZZ needs Clang (-fsanitize=fuzzer); use the preset \"fuzz\"")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
