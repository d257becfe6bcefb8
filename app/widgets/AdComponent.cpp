#include "app/widgets/AdComponent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <charconv>

#include "app/SettingsFile.h"
#include "midi/StatusSink.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include "midi/UserText.h"
// Libraries of this kind export with the system's calling convention.
#define TONEWELL_COMPONENT_CALL __stdcall
#else
#define TONEWELL_COMPONENT_CALL
#endif

namespace tonewell {
namespace {

using InitializeFn = void(TONEWELL_COMPONENT_CALL*)(void* window, void* menu, std::int32_t reserved,
                                                    std::uint32_t applicationId);
using MenuItemFn = void(TONEWELL_COMPONENT_CALL*)(void* itemRecord);
using CleanupFn = void(TONEWELL_COMPONENT_CALL*)();

constexpr std::uint32_t kDrawItem = 0x2B;
constexpr std::uint32_t kMeasureItem = 0x2C;

}  // namespace

std::uint32_t ReadApplicationId(const SettingsFile& file) {
  const std::string text = file.ReadString("component", "app_id", "");
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return kDefaultApplicationId;
  }
  return value;
}

std::filesystem::path ProgramFolder() {
  // Already absolute; empty (and so never searched) when there is no application object.
  return QFileInfo(QCoreApplication::applicationDirPath()).filesystemFilePath();
}

AdComponent::AdComponent(QMainWindow* window, StatusSink& status)
    : window_(window), status_(status) {}

void AdComponent::Load(const std::filesystem::path& folder, std::uint32_t applicationId) {
  active_ = false;
  const std::optional<Module> library = LoadFrom(folder);
  if (!library) {
    status_.SetStatusText(Translated("AdComponent", kComponentMissing));
    status_.ProcessPendingMessages();
    return;
  }
  if (const auto initialize = reinterpret_cast<InitializeFn>(library->Find("SA_Initialize"))) {
    // Set first: the component may already send menu messages while it sets itself up.
    active_ = true;
    initialize(reinterpret_cast<void*>(window_->winId()), MenuHandle(), 0, applicationId);
  } else {
    status_.SetStatusText(Translated("AdComponent", "関数アドレスの取得に失敗しました"));
  }
  drawMenuItem_ = library->Find("SA_DrawMenuItem");
  initMenuItem_ = library->Find("SA_InitMenuItem");
  cleanup_ = library->Find("SA_Cleanup");
}

std::optional<Module> AdComponent::LoadFrom(const std::filesystem::path& folder) {
  // Only the file in the program's own folder is ever loaded, by its full path.
  const std::filesystem::path path = ComponentPath(folder);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::string reason;
  return Module::Load(path, reason);
}

void* AdComponent::MenuHandle() {
#ifdef Q_OS_WIN
  // A native menu bar of the window's own, which the component fills and draws itself.
  HMENU menu = ::CreateMenu();
  ::SetMenu(reinterpret_cast<HWND>(window_->winId()), menu);
  return menu;
#else
  auto* mainMenu1 = new QMenuBar(window_);
  mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  window_->setMenuBar(mainMenu1);
  return mainMenu1;
#endif
}

void AdComponent::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (cleanup_ != nullptr) reinterpret_cast<CleanupFn>(cleanup_)();
}

void AdComponent::WindowMessage(std::uint32_t message, std::intptr_t lParam) {
  if (!active_) return;
  void* handler = nullptr;
  if (message == kDrawItem) handler = drawMenuItem_;
  if (message == kMeasureItem) handler = initMenuItem_;
  if (handler != nullptr) reinterpret_cast<MenuItemFn>(handler)(reinterpret_cast<void*>(lParam));
}

}  // namespace tonewell
