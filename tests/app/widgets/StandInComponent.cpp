// A stand-in for the outside advertising library: it records every call with its
// arguments, so that the shell's tests can see what the program handed it. Built once with
// every export and once without SA_Initialize.
#include <cstdint>
#include <string>

#ifdef _WIN32
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#define STANDIN_CALL __stdcall
#else
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#define STANDIN_CALL
#endif

namespace {

std::string calls;
void (*initializeHook)(void*) = nullptr;
void* initializeContext = nullptr;

std::string Number(const void* pointer) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

}  // namespace

#ifndef STANDIN_WITHOUT_INITIALIZE
STANDIN_EXPORT void STANDIN_CALL SA_Initialize(void* window, void* menu, std::int32_t reserved,
                                               std::uint32_t applicationId) {
  calls += "SA_Initialize(" + Number(window) + "," + Number(menu) + "," + std::to_string(reserved) +
         "," + std::to_string(applicationId) + ")\n";
  if (initializeHook != nullptr) initializeHook(initializeContext);
}
#endif

STANDIN_EXPORT void STANDIN_CALL SA_DrawMenuItem(void* item) {
  calls += "SA_DrawMenuItem(" + Number(item) + ")\n";
}

STANDIN_EXPORT void STANDIN_CALL SA_InitMenuItem(void* item) {
  calls += "SA_InitMenuItem(" + Number(item) + ")\n";
}

STANDIN_EXPORT void STANDIN_CALL SA_Cleanup() { calls += "SA_Cleanup()\n"; }

// For the tests: the calls so far, one a line; forgetting them; and a function to run
// inside SA_Initialize, to see what the program had done by the time it was called.
STANDIN_EXPORT const char* StandIn_Log() { return calls.c_str(); }

STANDIN_EXPORT void StandIn_Reset() {
  calls.clear();
  initializeHook = nullptr;
  initializeContext = nullptr;
}

STANDIN_EXPORT void StandIn_OnInitialize(void (*hook)(void*), void* context) {
  initializeHook = hook;
  initializeContext = context;
}
