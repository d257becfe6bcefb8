// A module for the loader's tests, with one entry.
#ifdef _WIN32
#define TONEWELL_TEST_EXPORT __declspec(dllexport)
#else
#define TONEWELL_TEST_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TONEWELL_TEST_EXPORT int tonewell_test_entry() { return 42; }
