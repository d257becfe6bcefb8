// Start-up, device switching and shutdown of the main window.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/StoredSettings.h"
#include "app/widgets/MidiInputChoice.h"
#include "app/widgets/TForm1.h"
#include "app/widgets/WindowFrame.h"
#include "app/widgets/Translucency.h"
#include "catalogue/widgets/DrumSetPage.h"
#include "catalogue/widgets/MapButtons.h"
#include "catalogue/widgets/ProgramPages.h"
#include "midi/DeviceChoice.h"
#include "midi/DeviceStartup.h"
#include "midi/DeviceSwitch.h"
#include "midi/UserText.h"

namespace tonewell {

void TForm1::FormCreate() {
  starting_ = true;
  adComponent_.Load(deps_.componentFolder, deps_.applicationId);
  // The window takes its saved place and size before it is shown, so it does not jump.
  const StoredSettings saved = ReadStoredSettings(settings_, adComponent_.Active());
  ApplyWindowGeometry(saved);
  ShowForStartup();

  if (deps_.driver.GetNumDevs() == 0) deps_.notifier.Notify(Translated("Startup", "ＭＩＤＩ音源がないのでこのソフトは利用できません"));
  SetStatusText(Translated("Startup", "起動中"));
  ProcessPendingMessages();
  catalogue_.BuildToneCatalogue();
  translucency_->Reset();
  state_.Map = saved.map;

  StartDevice(port_, {saved.deviceNumber, saved.deviceName}, state_, *this, deps_.notifier);
  mapButtons_->CheckMap(state_.Map);
  RefreshButtonCaptions();
  drumSetPage_->RefreshCaptions();
  // Once the output is ready, so that the first note from the keyboard finds it.
  inputChoice_->Restore(saved.inputName);
  SetStatusText(Translated("Startup", "起動完了"));
  ProcessPendingMessages();
  starting_ = false;
  if (!adComponent_.Active()) SetStatusText(Translated("AdComponent", kComponentMissing));
  if (endAsked_) QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::EndOnSignal() {
  // A box waits for the user, who may be gone: its step goes on as if it were dismissed.
  const auto closeBox = [this] {
    if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box != this) box->close();
  };
  closeBox();
  if (!starting_) {
    // From the event loop, once whatever handler the signal came in has returned.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // Start-up goes on to its end, past the boxes it has still to show, and the window
  // closes then.
  if (endAsked_) return;
  endAsked_ = true;
  auto* boxes = new QTimer(this);
  connect(boxes, &QTimer::timeout, this, [this, boxes, closeBox] {
    if (starting_) {
      closeBox();
    } else {
      boxes->deleteLater();
    }
  });
  boxes->start(50);
}

void TForm1::ShowForStartup() {
  show();
  // The stages paint only once the window system has put the window on screen; that takes
  // a round trip or two, and a window manager may take longer. One that never shows it
  // (no window system at all) holds start-up back a second at most.
  QElapsedTimer waited;
  waited.start();
  while (windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 1000) {
    ProcessPendingMessages();
    if (!windowHandle()->isExposed()) QThread::msleep(1);
  }
}

void TForm1::FormDestroy() { adComponent_.Deactivate(); }

void TForm1::ApplyWindowGeometry(const StoredSettings& saved) {
  QRect outer(saved.left, saved.top, saved.width, saved.height);
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect available = primary != nullptr ? primary->availableGeometry() : outer;
  // The default size and place are meant for a screen of ordinary size; on a small screen,
  // or one scaled up, the window starts inside what the screen shows.
  if (!saved.sizeSaved) outer.setSize(outer.size().boundedTo(available.size()));
  if (!saved.placeSaved) {
    outer.moveTopLeft({std::clamp(outer.left(), available.left(),
                                  std::max(available.left(), available.right() + 1 - outer.width())),
                       std::clamp(outer.top(), available.top(),
                                  std::max(available.top(), available.bottom() + 1 - outer.height()))});
  }
  // A place saved on a monitor that is gone would open the window where nobody can see
  // it; such a window comes back to the primary screen. A partly visible one stays.
  bool visible = false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    visible = visible || screen->availableGeometry().intersects(outer);
  }
  if (!visible) outer.moveTopLeft(available.topLeft());

  // The stored size and place are the window's outer ones, frame included, and so is the
  // largest size: once the window system says how large the frame is, it is taken off the
  // client area.
  frameWatch_->Place([this, outer, available](const QMargins& frame) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    setMaximumSize(QSize(kMaxWindowWidth, kMaxWindowHeight) - frameSize);
    const QWidget* menu = menuWidget();
    const int menuHeight = menu != nullptr && !menu->isHidden() ? menu->sizeHint().height() : 0;
    setMinimumSize(QSize(kMinWindowWidth, kMinWindowHeight + menuHeight).boundedTo(available.size() - frameSize));
    SetOuterGeometry(this, outer, frame);
  });
}

void TForm1::ShowDeviceNames(const std::vector<std::string>& names) {
  deviceList_->clear();
  for (const std::string& name : names) deviceList_->addItem(QString::fromStdString(name));
}

void TForm1::ComboBox1Change(int position) {
  inputPlayer_.SwitchOutput(position, state_, *this, deps_.notifier);
  pages_->RefreshSounding();
  drumSetPage_->RefreshSounding();
}

QString TForm1::OpenDeviceName() const {
  return deviceList_->currentIndex() >= 0 ? deviceList_->currentText()
                                          : deviceList_->placeholderText();
}

void TForm1::RefreshDeviceList() {
  const QString open = OpenDeviceName();
  const std::vector<std::string> names = port_.RefreshDeviceList();
  ShowDeviceNames(names);
  const int position = FollowOpenDevice(names, port_, open.toStdString());
  deviceList_->setCurrentIndex(position);
  // An open device that has left the list is still named, greyed, until another is chosen.
  deviceList_->setPlaceholderText(position >= 0 ? QString() : open);
}

void TForm1::FormClose() {
  SetStatusText(Translated("Startup", "終了します"));
  // The keyboard's last notes, and those of the keys still held, end on the device that
  // sounded them, before it closes; the close returns once they have reached it.
  const std::string inputName = inputChoice_->ChosenName();
  inputPlayer_.Shutdown();
  engine_.EndSoundingNotes();
  port_.Close();
  StoredSettings current;
  const QRect outer = frameGeometry();
  current.height = outer.height();
  current.width = outer.width();
  current.top = outer.top();
  current.left = outer.left();
  current.deviceNumber = port_.CurrentDevice;
  current.deviceName = OpenDeviceName().toStdString();
  current.map = state_.Map;
  current.inputName = inputName;
  WriteStoredSettings(settings_, current);
  if (auto failure = settings_.Save()) {
    deps_.notifier.Notify(Translated("Startup", "設定ファイルを書き込めませんでした。") + "\n" + settings_.Path().string() +
                          "\n" + *failure);
  }
}

}  // namespace tonewell
