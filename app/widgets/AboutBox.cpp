#include "app/widgets/AboutBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "app/widgets/LinkLabel.h"
#include "app/widgets/WindowFrame.h"

namespace tonewell {
namespace {

constexpr int kPanelWidth = 281;
constexpr int kPanelMargin = 8;

// A place for a label on the panel.
struct Spot {
  const char* name;
  int left;
  int top;
};
constexpr Spot kCopyright{"Copyright", 8, 80};
constexpr Spot kWebLink{"Label1", 48, 104};
constexpr Spot kMailLink{"Label2", 48, 128};
constexpr Spot kIconLink{"Label4", 48, 160};

struct Text {
  const char* name;
  int left;
  int top;
  const char* text;
};
constexpr Text kTexts[] = {
    {"ProductName", 88, 16, QT_TRANSLATE_NOOP("tonewell::TAboutBox", "プロダクト名 Tonewell")},
    {"Version", 88, 40, QT_TRANSLATE_NOOP("tonewell::TAboutBox", "バージョン番号 3.82")},
    {"Label3", 8, 144, QT_TRANSLATE_NOOP("tonewell::TAboutBox", "Icon: drawn for Tonewell by its developers")},
};

void Place(QLabel* label, const char* name, int left, int top) {
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
}

// A link setting as the dialog takes it: an address as it is, a file's path (relative to the
// program's folder) as the file's address, and what is shown for it.
struct Resolved {
  QUrl target;  // invalid when there is nothing behind the link
  QString shown;
};

Resolved ResolveLink(const QString& setting) {
  if (setting.isEmpty()) return {};
  const QUrl address(setting);
  const bool isPath = address.isRelative() || QDir::isAbsolutePath(setting);
  if (!isPath && !address.isLocalFile()) return {address, setting};
  const QString path = QDir::cleanPath(
      isPath ? QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(setting) : address.toLocalFile());
  // A file that is not there, as for a program run from its build folder, is named where it
  // was looked for.
  if (!QFileInfo(path).isFile()) return {QUrl(), QDir::toNativeSeparators(path)};
  const QUrl file = QUrl::fromLocalFile(path);
  return {file, file.toString()};
}

void AddLink(QWidget* panel, const Spot& spot, const QUrl& target, const QString& text) {
  QLabel* label = nullptr;
  if (target.isValid()) {
    auto* link = new LinkLabel(QString(), panel);
    // A missing browser or mail program leaves the click without effect.
    QObject::connect(link, &LinkLabel::clicked, link, [target] { QDesktopServices::openUrl(target); });
    label = link;
  } else {
    label = new QLabel(panel);
  }
  // A long address is cut in the middle at the panel's edge; the whole of it is the tooltip.
  const int room = kPanelWidth - kPanelMargin - spot.left;
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
  label->setToolTip(text);
  label->setAccessibleName(text);
  Place(label, spot.name, spot.left, spot.top);
}

}  // namespace

AboutLinks BuildAboutLinks() {
  return {QStringLiteral(TONEWELL_WEB_LINK), QStringLiteral(TONEWELL_MAIL_ADDRESS),
          QStringLiteral(TONEWELL_ICON_LINK)};
}

TAboutBox::TAboutBox(QWidget* mainWindow, const AboutLinks& links,
                     std::vector<std::filesystem::path> soundModules)
    : QDialog(mainWindow), soundModules_(std::move(soundModules)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("バージョン情報"));
  // A dialog border: a title with the close box, no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(298, 251);

  auto* panel1 = new QFrame(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setGeometry(8, 8, kPanelWidth, 193);
  // A sunken box is drawn as two bevels, a lowered one outside and a raised one inside it,
  // so that the panel stands in a groove of the dialog.
  panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

  auto* programIcon = new QLabel(panel1);
  programIcon->setObjectName(QStringLiteral("ProgramIcon"));
  programIcon->setGeometry(8, 8, 65, 57);
  programIcon->setPixmap(QPixmap(QStringLiteral(":/ProgramIcon")));
  programIcon->setScaledContents(true);

  for (const Text& text : kTexts) {
    Place(new QLabel(tr(text.text), panel1), text.name, text.left, text.top);
  }
  auto* copyright = new LinkLabel(QStringLiteral("Copyright (C) 2026 Tonewell developers"), panel1);
  Place(copyright, kCopyright.name, kCopyright.left, kCopyright.top);
  connect(copyright, &LinkLabel::clicked, this, &TAboutBox::CopyrightClick);

  const Resolved web = ResolveLink(links.web);
  const Resolved icon = ResolveLink(links.icon);
  AddLink(panel1, kWebLink, web.target, web.shown);
  if (links.mail.isEmpty()) {
    AddLink(panel1, kMailLink, QUrl(), QStringLiteral("(no mail address)"));
  } else {
    AddLink(panel1, kMailLink, QUrl(QStringLiteral("mailto:") + links.mail), links.mail);
  }
  AddLink(panel1, kIconLink, icon.target, icon.shown);

  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("OKButton"));
  okButton->setGeometry(111, 212, 75, 25);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  // Centred on the screen with its frame, once the window system has put one around it.
  (new FrameWatch(this))->Place([this](const QMargins& frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    SetOuterGeometry(this, outer, frame);
  });
}

// The sound goes first, before the dialog's children, among which is its Qt object.
TAboutBox::~TAboutBox() { sound_.reset(); }

void TAboutBox::Open() {
  show();
  raise();
  activateWindow();
}

void TAboutBox::CopyrightClick() {
  // The audio set-up waits for the first click: made at start, it would ask the machine for
  // its audio devices on every run and complain on the console where there are none.
  if (!soundTried_) {
    soundTried_ = true;
    sound_ = LoadAboutSound(soundModules_, this);
  }
  if (sound_ != nullptr) sound_->Play();
}

void TAboutBox::OKButtonClick() { hide(); }

}  // namespace tonewell
