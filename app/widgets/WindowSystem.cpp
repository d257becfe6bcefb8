#include "app/widgets/WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tonewell {
namespace {

// What Qt says while it starts, kept back until it is known whether it started: on a
// failure its warnings only repeat the one line, on success they are passed on as usual.
struct HeldMessage {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

QtMessageHandler passOn = nullptr;
std::vector<HeldMessage>* held = nullptr;
std::string unknownOptionText;

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string NoDisplayLine() {
  std::string shown;
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"}) {
    const std::string value = EnvironmentValue(name);
    if (value.empty()) continue;
    shown += (shown.empty() ? "" : ", ") + std::string(name) + "=" + value;
  }
  if (EnvironmentValue("WAYLAND_DISPLAY").empty() && EnvironmentValue("DISPLAY").empty()) {
    return "Tonewell: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set" +
           (shown.empty() ? std::string() : "; " + shown) + ")\n";
  }
  return "Tonewell: cannot open the display (" + shown + ")\n";
}

void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt aborts once this returns; the program ends here instead, before any setting is
    // read or written.
    const bool unknownOption = !unknownOptionText.empty();
    std::fputs(unknownOption ? unknownOptionText.c_str() : NoDisplayLine().c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(unknownOption ? 2 : 1);
  }
  held->push_back({type, context.file != nullptr ? context.file : "", context.line,
                   context.function != nullptr ? context.function : "",
                   context.category != nullptr ? context.category : "", text});
}

}  // namespace

std::unique_ptr<QApplication> StartWindowSystem(int& argc, char* argv[], std::string unknownOption) {
  unknownOptionText = std::move(unknownOption);
  std::vector<HeldMessage> messages;
  held = &messages;
  // Qt hands back its own default handler when none was installed before.
  passOn = qInstallMessageHandler(HoldWhileStarting);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(passOn);
  held = nullptr;
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                     m.category.c_str());
    passOn(m.type, context, m.text);
  }
  return app;
}

}  // namespace tonewell
