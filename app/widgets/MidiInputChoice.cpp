#include "app/widgets/MidiInputChoice.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QLabel>
#include <algorithm>

#include "app/widgets/DeviceComboBox.h"

namespace tonewell {
namespace {

// Below the vibrato sliders, in their column, the caption above the list as the sliders
// have theirs; the list reaches to just before the map frame.
constexpr int kLeft = 192;
constexpr int kCaptionTop = 312;
constexpr int kListTop = 336;
constexpr int kListWidth = 200;
constexpr int kListHeight = 20;

}  // namespace

MidiInputChoice::MidiInputChoice(QWidget* effectPage, MidiInput& input, InputPlayer& player,
                                 StatusSink& status)
    : input_(input), player_(player), status_(status) {
  auto* caption = new QLabel(tr("MIDI入力="), effectPage);
  caption->setObjectName(QStringLiteral("Label44"));
  caption->move(kLeft, kCaptionTop);
  caption->adjustSize();

  list_ = new DeviceComboBox(effectPage, [this] { Refresh(); });
  list_->setObjectName(QStringLiteral("ComboBox2"));
  list_->setGeometry(kLeft, kListTop, kListWidth, kListHeight);
  list_->setEditable(false);
  list_->addItem(tr("なし"));
  connect(list_, &QComboBox::activated, this, &MidiInputChoice::Choose);

  if (input_.Wake().valid()) {
    wake_ = std::make_unique<QSocketNotifier>(input_.Wake().native(), QSocketNotifier::Read);
    connect(wake_.get(), &QSocketNotifier::activated, this, &MidiInputChoice::PlayWaiting);
  }
  // Every change of the tone, the map and the sliders is made by an event handler: once the
  // loop has handled its events, the input's thread is given the settings as they now are.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { player_.PublishSettings(); });
  }
  goneCheck_.setInterval(kGoneCheckInterval);
  connect(&goneCheck_, &QTimer::timeout, this, &MidiInputChoice::CheckGone);
}

void MidiInputChoice::Restore(const std::string& savedName) {
  // Without a saved input the system is asked only when the list is first opened, so the
  // start-up does not wait for it.
  if (savedName.empty()) return;
  Refresh();
  const int position = list_->findText(QString::fromStdString(savedName));
  if (position > 0) {
    Choose(position);
  } else {
    missing_ = savedName;
    ShowOpenInput();
  }
}

std::string MidiInputChoice::ChosenName() const {
  return player_.InputName().empty() ? missing_ : player_.InputName();
}

void MidiInputChoice::Refresh() {
  // An input that went away since the last look ends its notes before the list shows it
  // gone.
  player_.CheckInputGone();
  list_->clear();
  list_->addItem(tr("なし"));
  for (const std::string& name : input_.InputNames()) {
    const QString shown = QString::fromStdString(name);
    list_->addItem(shown);
    list_->setItemData(list_->count() - 1, shown, Qt::ToolTipRole);
  }
  // The list is no wider than its place on the page; the names drop down whole.
  list_->view()->setMinimumWidth(list_->view()->sizeHintForColumn(0));
  ShowOpenInput();
}

void MidiInputChoice::Choose(int index) {
  const std::string name = index > 0 ? list_->itemText(index).toStdString() : std::string();
  // An input that does not open leaves none open, and the list says so.
  missing_.clear();
  player_.ChooseInput(name);
  ShowOpenInput();
}

void MidiInputChoice::ShowOpenInput() {
  const QString open = QString::fromStdString(player_.InputName());
  const int position = open.isEmpty() ? 0 : list_->findText(open);
  list_->setCurrentIndex(position > 0 ? position : 0);
  list_->setToolTip(position > 0 ? open : QString());
  if (player_.InputName().empty() && missing_.empty()) {
    goneCheck_.stop();
  } else {
    goneCheck_.start();
  }
}

void MidiInputChoice::PlayWaiting() {
  input_.Wake().Clear();
  player_.PlayWaiting();
}

void MidiInputChoice::CheckGone() {
  const std::string open = player_.InputName();
  if (player_.CheckInputGone()) {
    missing_ = open;
    // A device gone with it is the greater loss, and its text stays.
    if (!player_.OutputLost()) {
      status_.SetStatusText(tr("MIDI入力 %1 が見つかりません").arg(QString::fromStdString(open)).toStdString());
    }
    ShowOpenInput();
    return;
  }
  if (missing_.empty()) return;
  const std::vector<std::string> names = input_.InputNames();
  if (std::find(names.begin(), names.end(), missing_) == names.end() || !player_.ChooseInput(missing_)) return;
  status_.SetStatusText(tr("MIDI入力 %1 につなぎ直しました").arg(QString::fromStdString(missing_)).toStdString());
  missing_.clear();
  ShowOpenInput();
}

}  // namespace tonewell
