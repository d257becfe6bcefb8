#include "app/widgets/TForm1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

#include "app/StoredSettings.h"
#include "app/widgets/AboutBox.h"
#include "app/widgets/DeviceComboBox.h"
#include "app/widgets/ElidedLabel.h"
#include "app/widgets/WindowFrame.h"
#include "app/widgets/LinkLabel.h"
#include "app/widgets/MidiInputChoice.h"
#include "app/widgets/Translucency.h"
#include "catalogue/DrumNotes.h"
#include "catalogue/widgets/DrumSetPage.h"
#include "catalogue/widgets/MapButtons.h"
#include "catalogue/widgets/ProgramPages.h"
#include "catalogue/widgets/ToneSearchPage.h"
#include "midi/widgets/SendLogPage.h"
#include "shaping/EffectPresets.h"
#include "shaping/Temperaments.h"
#include "shaping/widgets/ControllerPanel.h"
#include "shaping/widgets/PresetButtons.h"
#include "surfaces/widgets/AutoRepeat.h"
#include "surfaces/widgets/ComputerKeyboard.h"
#include "surfaces/widgets/Keyboard.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tonewell {
namespace {

constexpr int kClientWidth = 797;
constexpr int kClientHeight = 628;
constexpr int kStatusBarHeight = 21;
constexpr int kToneNameLeft = 280;
constexpr int kProgramPictureLeft = 370;
constexpr int kTranslucencyButtonLeft = 432;

struct OctaveLabel {
  const char* name;
  const char* caption;
  int top;
};
constexpr OctaveLabel kOctaveLabels[] = {
    {"Label4", "C6", 36}, {"Label3", "C5", 148}, {"Label1", "C4", 260},
    {"Label5", "C3", 372}, {"Label6", "C2", 484},
};

}  // namespace

TForm1::TForm1(const FormDependencies& dependencies)
    : deps_(dependencies),
      port_(deps_.driver, stampingSleeper_),
      engine_(port_, state_, catalogue_, *this, *this),
      inputPlayer_(deps_.input, port_, engine_) {
  port_.LogTo(&sendLog_);
  // The messages sent while the window handled what came get their time once it has, off
  // the way of the notes.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { sendLog_.Stamp(); });
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { sendLog_.Stamp(); });
  }
  // What a MIDI keyboard sends straight to a JACK output is logged as the window learns of it.
  inputPlayer_.WatchRouted([this](const ShortMessage& sent) {
    port_.LogSentAside(PackShort(sent.status, sent.data1, sent.data2));
  });
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Tonewell"));
  BuildLayout();
  // The letter keys and the page buttons' Space sound once per hold.
  RequestDetectableAutoRepeat();
  clockTimer_.setInterval(100);
  connect(&clockTimer_, &QTimer::timeout, this, &TForm1::Timer1Timer);
  clockTimer_.start();
}

TForm1::~TForm1() {
  // The keys go before the port: what is still sent at the end lights nothing.
  port_.soundingKeys().OnChange(nullptr);
  FormDestroy();
}

QLabel* TForm1::AddLabel(const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, client_);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

void TForm1::BuildLayout() {
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client_);
  // The designed client area, status bar included.
  resize(kClientWidth, kClientHeight);
  setMaximumSize(kMaxWindowWidth, kMaxWindowHeight);
  frameWatch_ = new FrameWatch(this);

  pageControl_ = new QTabWidget(client_);
  pageControl_->setObjectName(QStringLiteral("PageControl1"));
  pageControl_->setGeometry(8, 0, 649, 547);
  const char* const pageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3"};
  const QString pageCaptions[] = {tr("プログラムナンバー"), tr("バンクセレクト"), tr("エフェクト")};
  for (int i = 0; i < 3; ++i) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(pageNames[i]));
    pageControl_->addTab(sheet, pageCaptions[i]);
  }
  // Beyond the three designed pages: the drum sets of a GS module's rhythm part.
  auto* drumSheet = new QWidget;
  drumSheet->setObjectName(QStringLiteral("DrumSetSheet"));
  pageControl_->addTab(drumSheet, tr("ドラムセット"));
  pageControl_->setCurrentIndex(0);

  keyboard_ = std::make_unique<Keyboard>(
      client_,
      [this](int note) {
        state_.Note = note;
        engine_.StartNote();
      },
      [this] { engine_.StopNote(); },
      // In drum mode a key tells the instrument it plays.
      [this](int note) {
        const std::string_view name = DrumNoteName(note);
        if (state_.DrumSet == 0 || name.empty()) return QString();
        return QString::number(note) + QLatin1Char(' ') +
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
      });
  port_.soundingKeys().OnChange([this](int note, bool sounding) { keyboard_->SetSounding(note, sounding); });
  // Each mark is as large as its text in the window's font, so none is cut.
  for (const OctaveLabel& octave : kOctaveLabels) {
    AddLabel(octave.name, QString::fromLatin1(octave.caption), 744, octave.top);
  }

  AddLabel("Label7", tr("音源="), 16, 556);
  deviceList_ = new DeviceComboBox(client_, [this] { RefreshDeviceList(); });
  deviceList_->setObjectName(QStringLiteral("ComboBox1"));
  deviceList_->setGeometry(48, 552, 185, 20);
  deviceList_->setEditable(false);
  connect(deviceList_, &QComboBox::activated, this, &TForm1::ComboBox1Change);

  AddLabel("Label24", tr("音名="), 240, 554);
  // The read-outs have fixed sizes, so a note-on does not pay for a layout pass before it
  // is sent.
  // The tone name ends where the program picture begins; a longer name is cut short with
  // "…" and shown whole as its tooltip.
  toneName_ = new ElidedLabel(client_);
  toneName_->setObjectName(QStringLiteral("Label25"));
  toneName_->setGeometry(kToneNameLeft, 554, kProgramPictureLeft - kToneNameLeft,
                         toneName_->fontMetrics().height());
  AddLabel("Label9", tr("プログラムナンバー="), 16, 576);
  programNumber_ = AddLabel("Label12", QString(), 128, 576);
  programNumber_->resize(60, 12);
  AddLabel("Label11", tr("バンクセレクト="), 192, 576);
  bankNumber_ = AddLabel("Label10", QString(), 276, 576);
  bankNumber_->resize(90, 12);

  programPicture_ = new QLabel(client_);
  programPicture_->setObjectName(QStringLiteral("Image1"));
  programPicture_->setGeometry(kProgramPictureLeft, 549, 51, 42);
  programPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The version is the build's own, from project(VERSION) in the top CMakeLists.
  versionLink_ = new LinkLabel(
      QStringLiteral("Tonewell Version " TONEWELL_VERSION "  (C) 2026 Tonewell developers"), client_);
  versionLink_->setObjectName(QStringLiteral("Label2"));
  versionLink_->setGeometry(403, 575, 354, 12);
  connect(versionLink_, &LinkLabel::clicked, this, &TForm1::Label2Click);

  translucencyButton_ = new QPushButton(client_);
  translucencyButton_->setObjectName(QStringLiteral("Button258"));
  translucencyButton_->setGeometry(kTranslucencyButtonLeft, 553, 110, 18);
  allSoundOffButton_ = new QPushButton(QStringLiteral("All Sound Off"), client_);
  allSoundOffButton_->setObjectName(QStringLiteral("Button257"));
  allSoundOffButton_->setGeometry(548, 553, 105, 18);
  connect(allSoundOffButton_, &QPushButton::clicked, this, &TForm1::Button257Click);

  // The designed focus order: pages, device list, "All Sound Off", translucency.
  setTabOrder(pageControl_, deviceList_);
  setTabOrder(deviceList_, allSoundOffButton_);
  setTabOrder(allSoundOffButton_, translucencyButton_);

  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(kStatusBarHeight);
  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("StatusPanel0"));
  statusText_->setFixedWidth(400);
  clock_ = new QLabel(bar);
  clock_->setObjectName(QStringLiteral("StatusPanel1"));
  // The clock is the last panel: like the platform's status bars it reaches to the right
  // edge, so a long locale format is not cut off at its nominal 100 pixels.
  clock_->setMinimumWidth(100);
  bar->addWidget(statusText_);
  bar->addWidget(clock_, 1);
  setStatusBar(bar);

  QWidget* effectPage = page(2);
  inputChoice_ = std::make_unique<MidiInputChoice>(effectPage, deps_.input, inputPlayer_, *this);
  pages_ = std::make_unique<ProgramPages>(page(0), page(1), programPicture_, state_, engine_, catalogue_, port_);
  drumSetPage_ = std::make_unique<DrumSetPage>(page(3), state_, engine_, catalogue_, port_);
  mapButtons_ = std::make_unique<MapButtons>(effectPage, state_, [this] {
    RefreshButtonCaptions();
    drumSetPage_->RefreshCaptions();
  });
  computerKeyboard_ = std::make_unique<ComputerKeyboard>(
      this, std::vector<const QComboBox*>{deviceList_, inputChoice_->list()}, state_, engine_,
      [this](const QWidget* focused) {
        pages_->TakeSelection(focused);
        drumSetPage_->TakeSelection(focused);
      });
  controllerPanel_ = std::make_unique<ControllerPanel>(effectPage, port_, state_);
  effectButtons_ = std::make_unique<PresetButtons>(
      effectPage, kEffectButtonLeft, kEffectPresets, "EffectPresets",
      [this](const EffectPreset& preset) { SendEffectPreset(preset, port_, state_, *this); });
  temperamentButtons_ = std::make_unique<PresetButtons>(
      effectPage, kTemperamentButtonLeft, kTemperaments, "Temperaments", [this](const Temperament& temperament) {
        SendTemperament(temperament, port_, state_, *this, deps_.notifier);
      });
  translucency_ = std::make_unique<Translucency>(this, translucencyButton_, effectPage);

  // The pages after the three of the window's design come at the end of the page control.
  searchPage_ = new ToneSearchPage(
      catalogue_, state_, engine_, port_, favoriteSection_,
      {[this](const ToneCell& cell) { ChooseTone(cell); },
       [this](int map) { mapButtons_->CheckMap(map); }});
  pageControl_->addTab(searchPage_, ToneSearchPage::Caption());
  pageControl_->addTab(new SendLogPage(sendLog_), SendLogPage::Caption());
  auto* addFavorite = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), this);
  connect(addFavorite, &QShortcut::activated, searchPage_, &ToneSearchPage::AddCurrentFavorite);
}

void TForm1::ChooseTone(const ToneCell& cell) {
  // A tone found is a melodic one, as a program or bank button's: drum mode ends.
  state_.DrumSet = 0;
  state_.Program = cell.program;
  state_.Bank = cell.bank;
  // Checking another map's button refreshes the captions itself; the same map's does not.
  if (cell.map == state_.Map) {
    RefreshButtonCaptions();
  } else {
    mapButtons_->CheckMap(cell.map);
  }
  pages_->ShowProgramPicture(cell.program);
}

QWidget* TForm1::page(int index) const { return pageControl_->widget(index); }

void TForm1::SetStatusText(const std::string& text) {
  const QString q = QString::fromStdString(text);
  statusText_->setText(q);
  emit statusTextChanged(q);
}

void TForm1::ProcessPendingMessages() {
  QCoreApplication::processEvents(starting_ ? QEventLoop::ExcludeUserInputEvents
                                            : QEventLoop::AllEvents);
}

void TForm1::ShowDeviceList(const std::vector<std::string>& names, int chosen) {
  ShowDeviceNames(names);
  deviceList_->setCurrentIndex(chosen);
}

void TForm1::ClearHeldKeys() { computerKeyboard_->ClearHeldKeys(); }

void TForm1::ShowTone(std::string_view toneName, int program, int bank) {
  // A drum set has no program picture: its label, set and instrument, takes the picture's place
  // up to the translucency button.
  const bool drums = state_.DrumSet != 0;
  if (programPicture_->isHidden() != drums) {
    programPicture_->setHidden(drums);
    toneName_->resize((drums ? kTranslucencyButtonLeft - 4 : kProgramPictureLeft) - kToneNameLeft,
                      toneName_->height());
  }
  toneName_->SetText(QString::fromUtf8(toneName.data(), static_cast<qsizetype>(toneName.size())));
  programNumber_->setText(QString::number(program));
  bankNumber_->setText(QString::number(bank));
}

void TForm1::RefreshButtonCaptions() { pages_->RefreshButtonCaptions(); }

int TForm1::SoundControllerPosition(int scrollBar) const {
  return controllerPanel_->Position(scrollBar);
}

void TForm1::Timer1Timer() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  clock_->setText(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(now.time(), QLocale::LongFormat));
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Start-up runs to its end before the window can close.
  if (starting_) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::Label2Click() {
  if (aboutBox_ != nullptr) aboutBox_->Open();
}

// "All Sound Off": the notes held at the MIDI input end first.
void TForm1::Button257Click() { inputPlayer_.AllSoundOff(); }

#ifdef Q_OS_WIN
bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  const auto* msg = static_cast<const MSG*>(message);
  adComponent_.WindowMessage(msg->message, msg->lParam);
  // The window's own handling follows in every case.
  return QMainWindow::nativeEvent(eventType, message, result);
}
#endif

}  // namespace tonewell
