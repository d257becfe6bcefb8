/*
 * Drives the version dialog with real mouse events and checks its look, its links and its sound.
 * SetUp starts the main window and gives it a dialog; tests open that dialog by clicking Label2 of
 * the main window, or first put another in its place with other links or sound modules.
 * DesktopRecorder stands between the links and the desktop, so a click is judged by the address it
 * hands over. TearDown waits for a sound that is still loading.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "WindowFixture.h"
#include "app/widgets/AboutBox.h"

namespace tonewell::testing {
namespace {

// Sees every address handed to the desktop instead of a browser or mail program.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  // Qt finds the handler by its name at run time, so Open has to stay a slot with a single URL
  // parameter.
  DesktopRecorder() {
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
  }
  // The handlers are global to the program; left in place, they would point to a recorder that is
  // gone.
  ~DesktopRecorder() override {
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }

  std::vector<QString> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url.toString()); }
};

// The main window with the version dialog, made as the program entry makes them, with
// links that all lead somewhere: a file, a mail address and a web address.
class AboutBoxTest : public WindowFixture {
 protected:
  // The README is written before the dialog is made, because a link whose file is missing is shown
  // as plain text.
  void SetUp() override {
    Start();
    readme = SettingsPath().parent_path() / "README.md";
    std::ofstream(readme) << "# Tonewell\n";
    MakeDialog({QString::fromStdString(readme.string()), QStringLiteral("someone@example.org"),
                QStringLiteral("https://icons.example.org/")});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Qt reads the sound in a thread of its own; a test program that ends before that reading
  // is done leaves its objects behind, which the leak checker of the asan build reports.
  void TearDown() override {
    if (auto* sound = aboutBox ? aboutBox->findChild<QSoundEffect*>() : nullptr) {
      EXPECT_TRUE(
          QTest::qWaitFor([sound] { return sound->status() != QSoundEffect::Loading; }, 10000))
          << "the sound was still loading after 10 s";
    }
  }
  // A dialog from an earlier call is destroyed by the assignment, so the form is handed the new
  // one straight away. The form gets a plain pointer; the fixture stays the owner, and its dialog
  // is destroyed before the base class resets the form.
  void MakeDialog(const AboutLinks& links) {
    aboutBox = std::make_unique<TAboutBox>(
        form.get(), links, std::vector<std::filesystem::path>{TONEWELL_ABOUT_SOUND_MODULE});
    form->SetAboutBox(aboutBox.get());
  }

  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // Through the widget's window, so that Qt works out what the mouse entered and left,
  // as it does for a real mouse.
  void MoveMouse(QWidget* widget, QPoint position) {
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), position));
  }
  // A failed assertion here leaves only this helper; the calling test goes on with the dialog not
  // shown.
  void OpenDialog() {
    Click(Find<QLabel>("Label2"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(aboutBox.get()));
  }
  QLabel* DialogLabel(const char* name) {
    auto* label = aboutBox->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
  }

  std::unique_ptr<TAboutBox> aboutBox;
  std::filesystem::path readme;
};

// Counts dialogs among all top-level windows, hidden ones included, so a second dialog made by a
// click would show up.
int AboutBoxesInTheProgram() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) count += qobject_cast<TAboutBox*>(window) != nullptr;
  return count;
}

TEST_F(AboutBoxTest, Label2OpensTheSameDialogEveryTimeWithoutBlockingTheWindow) {
  EXPECT_TRUE(Find<QLabel>("Label2")->text().startsWith(QStringLiteral("Tonewell Version 3.9  (C) ")));
  EXPECT_FALSE(aboutBox->isVisible());
  // Turns null if the dialog is deleted, which the owning pointer would not notice. The comparison
  // at the end therefore proves that the first dialog lived through every closing and opening.
  const QPointer<TAboutBox> dialog(aboutBox.get());

  OpenDialog();
  EXPECT_TRUE(aboutBox->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The main window takes this click while the dialog is still open, as it could not under a modal
  // dialog.
  OpenDialog();
  Click(aboutBox->findChild<QPushButton*>(QStringLiteral("OKButton")));
  EXPECT_FALSE(aboutBox->isVisible());
  OpenDialog();
  EXPECT_TRUE(aboutBox->isVisible());
  // Closing the window is tried as well as the OK button, for neither may destroy the dialog.
  aboutBox->close();
  EXPECT_FALSE(aboutBox->isVisible());
  OpenDialog();

  EXPECT_TRUE(aboutBox->isVisible());
  EXPECT_EQ(dialog.data(), aboutBox.get());
  EXPECT_EQ(AboutBoxesInTheProgram(), 1);
}

TEST_F(AboutBoxTest, ShowsNameVersionAndThePicture) {
  OpenDialog();
  EXPECT_EQ(aboutBox->windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(aboutBox->size(), QSize(298, 251));
  EXPECT_EQ(DialogLabel("ProductName")->text(), QStringLiteral("プロダクト名 Tonewell"));
  EXPECT_EQ(DialogLabel("Version")->text(), QStringLiteral("バージョン番号 3.82"));
  EXPECT_FALSE(DialogLabel("Copyright")->text().isEmpty());
  EXPECT_FALSE(DialogLabel("Label3")->text().isEmpty());
  const QLabel* icon = DialogLabel("ProgramIcon");
  // The picture is 32 x 32 and the label 65 x 57, so the label has to stretch it.
  EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(icon->size(), QSize(65, 57));
  EXPECT_TRUE(icon->hasScaledContents());
}

TEST_F(AboutBoxTest, LinkLabelsTurnBlueUnderTheMouseAndBlackWhenItLeaves) {
  OpenDialog();
  // Before the mouse first comes, a label has the palette's text colour; after it leaves, the
  // colour is plain black. The two need not be equal, so the first and last checks compare with
  // different colours.
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  for (QLabel* label : {Find<QLabel>("Label2"), DialogLabel("Copyright"),
                        DialogLabel("Label1"), DialogLabel("Label2"), DialogLabel("Label4")}) {
    // Both windows have a Label2, so the trace names the window as well.
    SCOPED_TRACE(label->objectName().toStdString() + " of " + label->window()->objectName().toStdString());
    // From a bare corner of the label's window onto the label and back.
    const QPoint corner(1, label->window()->height() - 2);
    MoveMouse(label->window(), corner);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), windowText);
    MoveMouse(label, label->rect().center());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    MoveMouse(label->window(), corner);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
}

TEST_F(AboutBoxTest, LinksOpenTheirAddressesThroughTheDesktop) {
  OpenDialog();
  DesktopRecorder desktop;
  // Built by Qt in the same way as a link to a local file, so the comparison does not depend on
  // how special characters in the folder's path are written.
  const QString readmeAddress = QUrl::fromLocalFile(QString::fromStdString(readme.string())).toString();
  const struct {
    const char* label;
    QString address;
    QString opened;
  } links[] = {
      {"Label1", readmeAddress, readmeAddress},
      {"Label2", QStringLiteral("someone@example.org"), QStringLiteral("mailto:someone@example.org")},
      {"Label4", QStringLiteral("https://icons.example.org/"), QStringLiteral("https://icons.example.org/")},
  };
  std::vector<QString> expected;
  for (const auto& link : links) {
    SCOPED_TRACE(link.label);
    QLabel* label = DialogLabel(link.label);
    // The address is shown, cut in the middle where it would run past the panel.
    EXPECT_EQ(label->toolTip(), link.address);
    // The right edge of a QRect is left + width - 1, so the last column inside the panel is its
    // width less one.
    EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 1);
    const QString shown = label->text();
    // A shortened text is accepted if the part before the ellipsis is the beginning of the
    // address: "abc…xyz" passes for an address that starts with "abc". The tool tip checked above
    // holds the whole address.
    EXPECT_TRUE(shown == link.address || (shown.contains(QChar(0x2026)) &&
                                          link.address.startsWith(shown.section(QChar(0x2026), 0, 0))))
        << shown.toStdString();
    Click(label);
    expected.push_back(link.opened);
  }
  // Compares the whole list, so a link that opened twice or in the wrong order fails too.
  EXPECT_EQ(desktop.opened, expected);
  // The copyright line and the plain texts open nothing.
  Click(DialogLabel("Copyright"));
  Click(DialogLabel("Label3"));
  EXPECT_EQ(desktop.opened.size(), expected.size());
}

TEST_F(AboutBoxTest, APathIsTakenFromTheProgramsFolder) {
  // The file lies in the program's own folder, while the link gives only its name; a path resolved
  // against the working directory could miss it.
  const std::filesystem::path beside =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "about-link.md";
  std::ofstream(beside) << "beside the program\n";
  MakeDialog({QStringLiteral("about-link.md"), QString(), QString()});
  OpenDialog();
  DesktopRecorder desktop;
  Click(DialogLabel("Label1"));
  // This folder is not the fixture's, so nothing else would clear the file away.
  std::filesystem::remove(beside);
  EXPECT_EQ(desktop.opened,
            std::vector<QString>{QUrl::fromLocalFile(QString::fromStdString(beside.string())).toString()});
}

TEST_F(AboutBoxTest, LinksWithNothingBehindThemArePlainText) {
  // Covers three ways to lead nowhere: a relative path to a missing folder, an empty mail address,
  // and a full path to a missing file in an existing folder.
  MakeDialog({QStringLiteral("no-such-folder/README.md"), QString(),
              QString::fromStdString((SettingsPath().parent_path() / "missing.png").string())});
  OpenDialog();
  DesktopRecorder desktop;
  EXPECT_EQ(DialogLabel("Label2")->text(), QStringLiteral("(no mail address)"));
  // A missing file is named where it was looked for.
  EXPECT_EQ(DialogLabel("Label1")->toolTip(),
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/no-such-folder/README.md")));
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  for (const char* name : {"Label1", "Label2", "Label4"}) {
    SCOPED_TRACE(name);
    QLabel* label = DialogLabel(name);
    EXPECT_FALSE(label->text().isEmpty());
    // A plain text must not look like a link: no hand cursor, no blue under the mouse, and no
    // address opened by the click.
    EXPECT_NE(label->cursor().shape(), Qt::PointingHandCursor);
    MoveMouse(label, label->rect().center());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), windowText);
    Click(label);
  }
  EXPECT_TRUE(desktop.opened.empty());
}

TEST_F(AboutBoxTest, PanelHasALoweredOuterAndARaisedInnerBevel) {
  OpenDialog();
  auto* panel = aboutBox->findChild<QWidget*>(QStringLiteral("Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(8, 8, 281, 193));
  const QImage drawn = panel->grab().toImage();
  const QPalette colours = panel->palette();
  const QColor dark = colours.color(QPalette::Dark);
  const QColor light = colours.color(QPalette::Light);
  // If the palette had the same colour for both, the pixel checks below could not tell a raised
  // bevel from a lowered one.
  ASSERT_NE(dark, light);
  // The last column and row of the picture: 280 and 192 for the 281 x 193 panel when the display
  // is not scaled. The other coordinate is 50 in each sample, well away from the corners where two
  // edges meet.
  const int r = drawn.width() - 1;
  const int b = drawn.height() - 1;
  // Outside: shadow at the top and left, light at the bottom and right; inside the reverse.
  const struct {
    QPoint at;
    QColor colour;
  } pixels[] = {
      {{0, 50}, dark},   {{50, 0}, dark},   {{r, 50}, light},     {{50, b}, light},
      {{1, 50}, light},  {{50, 1}, light},  {{r - 1, 50}, dark},  {{50, b - 1}, dark},
  };
  for (const auto& p : pixels) {
    SCOPED_TRACE(::testing::Message() << p.at.x() << "," << p.at.y());
    EXPECT_EQ(drawn.pixelColor(p.at).rgb(), p.colour.rgb());
  }
}

TEST_F(AboutBoxTest, EveryClickOnTheCopyrightStartsTheSoundAndReturnsAtOnce) {
  OpenDialog();
  EXPECT_EQ(aboutBox->findChild<QSoundEffect*>(), nullptr)
      << "the audio set-up waits for the first click";
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(click);
    Click(DialogLabel("Copyright"));
    auto* sound = aboutBox->findChild<QSoundEffect*>(QStringLiteral("AboutSound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->source(), QUrl(QStringLiteral("qrc:/100")));
    // Checked with no wait after the click, so the click itself must have started the sound.
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(aboutBox->isVisible());
    // Without this, the second round could find the first click's sound still playing and prove
    // nothing about its own click.
    sound->stop();
  }
}

TEST_F(AboutBoxTest, WithoutItsModuleTheCopyrightStaysSilentAndSaysWhereItLookedOnce) {
  // Replaces the dialog from SetUp with one whose only sound module does not exist.
  aboutBox = std::make_unique<TAboutBox>(
      form.get(), AboutLinks{}, std::vector<std::filesystem::path>{"/nonexistent/tonewell-about-sound.so"});
  form->SetAboutBox(aboutBox.get());
  OpenDialog();
  ::testing::internal::CaptureStderr();
  // Two clicks must give one line on the error output: the path is reported by the first and not
  // repeated by the second. Capturing starts after the dialog is open, so earlier messages are not
  // counted.
  Click(DialogLabel("Copyright"));
  Click(DialogLabel("Copyright"));
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(aboutBox->findChild<QSoundEffect*>(), nullptr);
  EXPECT_TRUE(aboutBox->isVisible());
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
  EXPECT_NE(console.find("/nonexistent/tonewell-about-sound.so"), std::string::npos) << console;
}

// Qt's cache of sounds, torn down after main, hangs the program's end if a sound is still
// loading then; the dialog goes only with its sound loaded.
TEST_F(AboutBoxTest, ASoundClickedJustBeforeTheDialogGoesHasLoadedWhenItGoes) {
  OpenDialog();
  Click(DialogLabel("Copyright"));
  auto* sound = aboutBox->findChild<QSoundEffect*>(QStringLiteral("AboutSound"));
  ASSERT_NE(sound, nullptr);
  QSoundEffect::Status status = sound->status();
  // The status is copied on each change because destroyed is emitted from the QObject destructor,
  // when the QSoundEffect part is already gone and its status can no longer be asked for.
  QObject::connect(sound, &QSoundEffect::statusChanged, [&status, sound] { status = sound->status(); });
  // Stays empty if the sound outlives the dialog, so the check at the end fails in that case as
  // well as for a sound destroyed while loading.
  std::optional<QSoundEffect::Status> statusWhenGone;
  QObject::connect(sound, &QObject::destroyed, [&] { statusWhenGone = status; });

  // No wait comes before this, so a sound still loading has to be waited for by the dialog's own
  // destruction.
  aboutBox.reset();

  EXPECT_EQ(statusWhenGone, QSoundEffect::Ready);
}

}  // namespace
}  // namespace tonewell::testing

#include "AboutBoxTest.moc"
