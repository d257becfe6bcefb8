#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

#include "WindowFixture.h"
#include "app/widgets/AboutBox.h"

namespace tonewell::testing {
namespace {

// Sees every address handed to the desktop instead of a browser or mail program.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  DesktopRecorder() {
    for (const char* scheme : {"http", "https", "mailto"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
  }
  ~DesktopRecorder() override {
    for (const char* scheme : {"http", "https", "mailto"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }

  std::vector<QString> opened;

 public slots:
  void Open(const QUrl& url) { opened.push_back(url.toString()); }
};

// The main window with the version dialog, made as the program entry makes them.
class AboutBoxTest : public WindowFixture {
 protected:
  void SetUp() override {
    Start();
    aboutBox = std::make_unique<TAboutBox>(form.get());
    form->SetAboutBox(aboutBox.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // Through the widget's window, so that Qt works out what the mouse entered and left,
  // as it does for a real mouse.
  void MoveMouse(QWidget* widget, QPoint position) {
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), position));
  }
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
};

int AboutBoxesInTheProgram() {
  int count = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) count += qobject_cast<TAboutBox*>(window) != nullptr;
  return count;
}

TEST_F(AboutBoxTest, Label2OpensTheSameDialogEveryTimeWithoutBlockingTheWindow) {
  EXPECT_TRUE(Find<QLabel>("Label2")->text().startsWith(QStringLiteral("Tonewell Version 3.9  (C) ")));
  EXPECT_FALSE(aboutBox->isVisible());
  const QPointer<TAboutBox> dialog(aboutBox.get());

  OpenDialog();
  EXPECT_TRUE(aboutBox->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  OpenDialog();
  Click(aboutBox->findChild<QPushButton*>(QStringLiteral("OKButton")));
  EXPECT_FALSE(aboutBox->isVisible());
  OpenDialog();
  EXPECT_TRUE(aboutBox->isVisible());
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
  EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(icon->size(), QSize(65, 57));
  EXPECT_TRUE(icon->hasScaledContents());
}

TEST_F(AboutBoxTest, LinkLabelsTurnBlueUnderTheMouseAndBlackWhenItLeaves) {
  OpenDialog();
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  for (QLabel* label : {Find<QLabel>("Label2"), DialogLabel("Copyright"),
                        DialogLabel("Label1"), DialogLabel("Label2"), DialogLabel("Label4")}) {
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
  const struct {
    const char* label;
    const char* prefix;
  } links[] = {{"Label1", ""}, {"Label2", "mailto:"}, {"Label4", ""}};
  std::vector<QString> expected;
  for (const auto& link : links) {
    QLabel* label = DialogLabel(link.label);
    Click(label);
    expected.push_back(QString::fromLatin1(link.prefix) + label->text());
  }
  EXPECT_EQ(desktop.opened, expected);
  EXPECT_EQ(expected, (std::vector<QString>{QStringLiteral("https://tonewell.example.org/"),
                                            QStringLiteral("mailto:tonewell@example.org"),
                                            QStringLiteral("https://tonewell.example.org/icon/")}));
  // The copyright line and the plain texts open nothing.
  Click(DialogLabel("Copyright"));
  Click(DialogLabel("Label3"));
  EXPECT_EQ(desktop.opened.size(), expected.size());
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
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(aboutBox->isVisible());
    sound->stop();
  }
}

}  // namespace
}  // namespace tonewell::testing

#include "AboutBoxTest.moc"
