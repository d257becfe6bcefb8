#include "app/widgets/AboutBox.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>

#include "app/widgets/LinkLabel.h"

namespace tonewell {
namespace {

// The texts of the dialog's links. The copyright line has no target: a click on it plays
// the jingle.
struct Link {
  const char* name;
  int left;
  int top;
  const char* text;
  const char* target;
};
constexpr Link kLinks[] = {
    {"Copyright", 8, 80, "Copyright (C) 2026 Tonewell developers", nullptr},
    {"Label1", 48, 104, "https://tonewell.example.org/", "https://tonewell.example.org/"},
    {"Label2", 48, 128, "tonewell@example.org", "mailto:tonewell@example.org"},
    {"Label4", 48, 160, "https://tonewell.example.org/icon/", "https://tonewell.example.org/icon/"},
};

struct Text {
  const char* name;
  int left;
  int top;
  const char* text;
};
constexpr Text kTexts[] = {
    {"ProductName", 88, 16, "プロダクト名 Tonewell"},
    {"Version", 88, 40, "バージョン番号 3.82"},
    {"Label3", 8, 144, "Icon: drawn for Tonewell by its developers"},
};

void Place(QLabel* label, const char* name, int left, int top) {
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
}

}  // namespace

TAboutBox::TAboutBox(QWidget* mainWindow)
    : QDialog(mainWindow) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFixedSize(298, 251);

  auto* panel1 = new QFrame(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setGeometry(8, 8, 281, 193);
  panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  auto* programIcon = new QLabel(panel1);
  programIcon->setObjectName(QStringLiteral("ProgramIcon"));
  programIcon->setGeometry(8, 8, 65, 57);
  programIcon->setPixmap(QPixmap(QStringLiteral(":/ProgramIcon")));
  programIcon->setScaledContents(true);

  for (const Text& text : kTexts) {
    Place(new QLabel(QString::fromUtf8(text.text), panel1), text.name, text.left, text.top);
  }
  for (const Link& link : kLinks) {
    auto* label = new LinkLabel(QString::fromUtf8(link.text), panel1);
    Place(label, link.name, link.left, link.top);
    if (link.target == nullptr) {
      connect(label, &LinkLabel::clicked, this, &TAboutBox::CopyrightClick);
    } else {
      const QUrl target(QString::fromUtf8(link.target));
      // A missing browser or mail program leaves the click without effect.
      connect(label, &LinkLabel::clicked, this, [target] { QDesktopServices::openUrl(target); });
    }
  }

  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("OKButton"));
  okButton->setGeometry(111, 212, 75, 25);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TAboutBox::Open() {
  show();
  raise();
  activateWindow();
}

void TAboutBox::CopyrightClick() {
  // The audio set-up waits for the first click: made at start, it would ask the machine for
  // its audio devices on every run and complain on the console where there are none.
  if (sound_ == nullptr) {
    sound_ = new QSoundEffect(this);
    sound_->setObjectName(QStringLiteral("AboutSound"));
    sound_->setSource(QUrl(QStringLiteral("qrc:/100")));
  }
  sound_->play();
}

void TAboutBox::OKButtonClick() { hide(); }

}  // namespace tonewell
