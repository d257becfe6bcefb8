#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/Modules.h"

#include "midi/UserText.h"

class QMainWindow;

namespace tonewell {

class SettingsFile;
class StatusSink;

// The number the advertising component knows this program by, unless the settings file
// gives another one.
inline constexpr std::uint32_t kDefaultApplicationId = 0x54574C31;
// The status text of a start without the component.
inline constexpr const char* kComponentMissing = Untranslated("AdComponent", "DLLが見つかりません");

// Section "component", key "app_id": a whole number from 0 to 4294967295, else the default.
std::uint32_t ReadApplicationId(const SettingsFile& file);

// The folder the running program lies in: the only place the component is looked for.
std::filesystem::path ProgramFolder();

// The outside advertising library that owns the main window's menu bar. Without it the
// program works the same, with no menu bar.
class AdComponent {
 public:
  AdComponent(QMainWindow* window, StatusSink& status);

  // Start-up: loads the library from the folder, hands it the window and a menu bar of its
  // own, and keeps the addresses of its exports. The library stays loaded for good.
  void Load(const std::filesystem::path& folder, std::uint32_t applicationId);

  // Set while the component owns the menu bar; menu messages reach it only then.
  bool Active() const { return active_; }

  // The window is being torn down: no more menu messages, and the component lets go of
  // the window.
  void Deactivate();

  // A message that reached the main window: the menu drawing and measuring ones go to the
  // component while it is active, each only if the library has the export for it.
  void WindowMessage(std::uint32_t message, std::intptr_t lParam);

 private:
  static std::optional<Module> LoadFrom(const std::filesystem::path& folder);
  void* MenuHandle();

  QMainWindow* window_;
  StatusSink& status_;
  bool active_ = false;
  void* drawMenuItem_ = nullptr;
  void* initMenuItem_ = nullptr;
  void* cleanup_ = nullptr;
};

}  // namespace tonewell
