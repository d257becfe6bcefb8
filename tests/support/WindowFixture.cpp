/*
 * Runs the real main window inside a test, over a recording driver, a scripted input and a
 * settings file in a folder of the test's own. Start builds the window and has to come before any
 * helper that looks up, presses or focuses a widget. Mouse and key helpers send their events to
 * the window's handle, so Qt itself picks the widget that gets them. What the window then sends is
 * kept by the driver, and Played turns it back into notes.
 */
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <unistd.h>

#include <fstream>
#include <sstream>

// These macros put the declaration into Qt's namespace where Qt is built with one. It must match
// the exported function exactly, or the program does not link.
QT_BEGIN_NAMESPACE
// Qt's own entry for synthetic key events, the one QTest uses; it also takes the repeat flag.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k,
                                    Qt::KeyboardModifiers mods, const QString& text,
                                    bool autorep, ushort count);
QT_END_NAMESPACE

namespace tonewell::testing {

// The process id and test name keep test programs that run at the same time apart. The folder is
// emptied first, as an earlier process with the same id may have left one behind. The test name is
// there only while a test is running.
WindowFixture::WindowFixture()
    : folder_(std::filesystem::temp_directory_path() /
              ("tonewell-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

WindowFixture::~WindowFixture() {
  // The window goes first, while its settings folder still exists.
  form.reset();
  std::filesystem::remove_all(folder_);
}

void WindowFixture::WriteSettings(const std::string& text) const {
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // following Start reads all of it.
  std::ofstream(SettingsPath(), std::ios::binary) << text;
}

std::string WindowFixture::ReadSettings() const {
  std::ifstream in(SettingsPath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TForm1& WindowFixture::Start() {
  // The old window is gone before the new one loads the settings, so a restart never has two
  // windows on one driver and file.
  form.reset();
  MidiDriver& output = system_ != nullptr ? *system_ : driver;
  form = std::make_unique<TForm1>(FormDependencies{output, midiInput, driver.sleeper(), notifier, SettingsFile::Loaded(SettingsPath())});
  // Connected before FormCreate, so status texts from the start are caught as well. Unlike the
  // log, statusTexts is not cleared here.
  QObject::connect(form.get(), &TForm1::statusTextChanged,
                   [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
  form->FormCreate();
  form->show();
  form->activateWindow();
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns a reference.
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Done last, so a test sees only the calls made after the start.
  driver.ClearLog();
  return *form;
}

void WindowFixture::Start(std::optional<int> savedMap) {
  std::filesystem::remove(SettingsPath());
  // The block ends before Start, which closes the file and so flushes it. A saved map of 3 gives
  // "[dev]" and "map=3"; without a value there is no file.
  if (savedMap) {
    QFile file(QString::fromStdString(SettingsPath().string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[dev]\nmap=" + QByteArray::number(*savedMap) + "\n");
  }
  Start();
}

QPushButton* WindowFixture::Button(int n) const {
  // Button(5) looks for "Button5". When there is none, Find records a failure and the result is
  // null.
  return qobject_cast<QPushButton*>(Find(QStringLiteral("Button%1").arg(n)));
}

QString WindowFixture::StatusText() const { return Find<QLabel>(QStringLiteral("StatusPanel0"))->text(); }

// A widget that lies on none of the pages, such as one beside them, leaves the current page as it
// is.
void WindowFixture::Reveal(QWidget* widget) const {
  auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->widget(i)->isAncestorOf(widget)) pages->setCurrentIndex(i);
  }
}

namespace {

QPoint CentreInWindow(QWidget* widget) {
  // In window coordinates, because the events go to the window and Qt finds the child under the
  // point. The widget must therefore be visible and uncovered.
  return widget->mapTo(widget->window(), widget->rect().center());
}

}  // namespace

void WindowFixture::MouseDown(QWidget* widget, Qt::MouseButton button) {
  Reveal(widget);
  QTest::mousePress(form->windowHandle(), button, {}, CentreInWindow(widget));
}

void WindowFixture::MouseUp(QWidget* widget, Qt::MouseButton button) {
  // Does not turn the page, as the press before it has already shown the widget.
  QTest::mouseRelease(form->windowHandle(), button, {}, CentreInWindow(widget));
}

void WindowFixture::Click(QWidget* widget, Qt::MouseButton button) {
  MouseDown(widget, button);
  MouseUp(widget, button);
}

void WindowFixture::DropDownDeviceList() {
  auto* list = Find<QComboBox>(QStringLiteral("ComboBox1"));
  Click(list);
  ASSERT_TRUE(list->view()->isVisible());
  list->hidePopup();
}

void WindowFixture::ChooseDevice(const QString& name) {
  auto* list = Find<QComboBox>(QStringLiteral("ComboBox1"));
  Click(list);
  const int row = list->findText(name);
  // A missing name gives row -1. The ASSERT leaves only this method, with the list still open, and
  // the calling test runs on.
  ASSERT_GE(row, 0) << name.toStdString() << " is not listed";
  QAbstractItemView* view = list->view();
  // The open list is a window of its own, so its events go to the view's viewport, in that
  // viewport's coordinates.
  const QPoint entry = view->visualRect(list->model()->index(row, 0)).center();
  QTest::mouseMove(view->viewport(), entry);
  // The list ignores a release that comes within a double-click time of its opening, so
  // that the click which opened it does not also choose; that timer may fire late.
  QTest::qWait(QApplication::doubleClickInterval() * 3 / 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry);
  ASSERT_EQ(list->currentText(), name);
}

void WindowFixture::DoubleClick(QWidget* widget) {
  Reveal(widget);
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, CentreInWindow(widget));
  MouseUp(widget);
}

void WindowFixture::Focus(QWidget* widget) {
  // A widget on a hidden page does not take the focus. The check below also needs the window to be
  // active, which Start waits for.
  Reveal(widget);
  widget->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), widget);
}

void WindowFixture::KeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                           const QString& text) {
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyPress, key, modifiers, text, autoRepeat, 1);
  // Lets events that the key queued be handled, so that a test can look at the result straight
  // away.
  QCoreApplication::processEvents();
}

void WindowFixture::KeyUp(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat,
                         const QString& text) {
  qt_handleKeyEvent(form->windowHandle(), QEvent::KeyRelease, key, modifiers, text, autoRepeat, 1);
  QCoreApplication::processEvents();
}

// Replays the messages and remembers the last program, bank and map for each note-on. 0x0420B0
// sets map 4 (controller 32), 0x04C0 sets program 4 + 1 = 5, and 0x7F3C90 then gives "on 60 p5 b0
// m4". The status byte is compared whole, so only the first channel counts. Values sent before the
// last ClearLog are unknown here and show as 0.
std::vector<std::string> WindowFixture::Played() const {
  std::vector<std::string> played;
  unsigned program = 0;
  unsigned bank = 0;
  unsigned map = 0;
  for (std::uint32_t m : driver.ShortMessages()) {
    const unsigned status = m & 0xFF;
    const unsigned d1 = (m >> 8) & 0xFF;
    const unsigned d2 = (m >> 16) & 0xFF;
    if (status == 0xB0 && d1 == 0) bank = d2;
    if (status == 0xB0 && d1 == 32) map = d2;
    if (status == 0xC0) program = d1 + 1;
    if (status == 0x90) {
      played.push_back("on " + std::to_string(d1) + " p" + std::to_string(program) + " b" +
                       std::to_string(bank) + " m" + std::to_string(map));
    }
    if (status == 0x80) {
      // Every note-off is expected to carry release velocity 127; another value fails the test but
      // the list is still completed.
      EXPECT_EQ(d2, 127u);
      played.push_back("off " + std::to_string(d1));
    }
  }
  return played;
}

QString WindowFixture::DrawnText(const QAbstractButton* button) {
  // "A&&B &C" becomes "A&B C". An ampersand that ends the text has nothing after it and is kept.
  const QString text = button->text();
  QString drawn;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An ampersand is never drawn itself: it stands for the character after it.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

QImage WindowFixture::ShownPicture() const {
  return qobject_cast<QLabel*>(Find(QStringLiteral("Image1")))->pixmap().toImage();
}

QImage WindowFixture::ResourcePicture(int program) {
  // Three digits padded with zeros: program 5 is ":/P005".
  QImageReader reader(QStringLiteral(":/P%1").arg(program, 3, 10, QLatin1Char('0')));
  // Passed through a pixmap as the shown picture was, since images with equal pixels but different
  // formats do not compare equal.
  return QPixmap::fromImage(reader.read()).toImage();
}

}  // namespace tonewell::testing
