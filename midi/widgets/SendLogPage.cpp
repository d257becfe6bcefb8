/*
 * Shows the log of sent messages as a scrolling list with a count, a copy button and a clear
 * button. While the page is visible a timer calls Draw, which has the model compare the log's
 * change counter with the one it last saw and rebuild its rows only when they differ. The rows
 * hold indexes, not texts, so the log is read again whenever the view asks for a row.
 */
#include "midi/widgets/SendLogPage.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include "midi/widgets/SendLogText.h"

namespace tonewell {
namespace {

constexpr int kDrawInterval = 50;  // ms
constexpr int kRowWidth = 1100;    // pixels

}  // namespace

SendLogModel::SendLogModel(const SendLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log) {}

// Messages to devices A, A, B become five rows: device A, message 0, message 1, device B, message
// 2. A reset makes the view drop its selection, so returning early when nothing changed also keeps
// what the user has selected.
bool SendLogModel::Refresh() {
  if (log_.Changes() == seen_) return false;
  seen_ = log_.Changes();
  beginResetModel();
  rows_.clear();
  for (std::size_t i = 0; i < log_.Size(); ++i) {
    const auto message = static_cast<std::uint32_t>(i);
    if (i == 0 || log_.At(i).device != log_.At(i - 1).device) rows_.push_back({message, true});
    rows_.push_back({message, false});
  }
  endResetModel();
  return true;
}

int SendLogModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a row has no children, so only the invisible root has a count.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SendLogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  const SentMessage& message = log_.At(row.message);
  if (row.device) {
    return SendLogText::DeviceRow(message, QString::fromStdString(log_.DeviceName(message.device)));
  }
  return SendLogText::MessageRow(message);
}

SendLogPage::SendLogPage(SendLog& log) : log_(log) {
  setObjectName(QStringLiteral("SendLogSheet"));
  model_ = new SendLogModel(log_, this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("SendLogList"));
  list_->setGeometry(8, 8, 625, 462);
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Bytes and times line up in columns.
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Every row is as wide as the longest a message makes (a scale tuning with its checksum),
  // so the list scrolls sideways instead of cutting rows short; with rows of one size the
  // view never measures the thousands of rows it holds.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setGridSize({kRowWidth, list_->fontMetrics().height() + 2});

  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("SendLogCount"));
  count_->setGeometry(8, 480, 300, 20);
  auto* copy = new QPushButton(tr("コピー"), this);
  copy->setObjectName(QStringLiteral("SendLogCopyButton"));
  copy->setGeometry(416, 478, 105, 24);
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(AllText()); });
  auto* clear = new QPushButton(tr("クリア"), this);
  clear->setObjectName(QStringLiteral("SendLogClearButton"));
  clear->setGeometry(528, 478, 105, 24);
  connect(clear, &QPushButton::clicked, this, [this] {
    // The rows still index the log as it was before, so they are redrawn now and not at the next
    // tick.
    log_.Clear();
    Draw();
  });

  draw_.setInterval(kDrawInterval);
  connect(&draw_, &QTimer::timeout, this, &SendLogPage::Draw);
}

QString SendLogPage::AllText() const {
  QStringList lines;
  // Read through the model, so the text has the rows as last refreshed, device rows included,
  // whatever is selected.
  for (int row = 0; row < model_->rowCount(); ++row) {
    lines << model_->index(row).data().toString();
  }
  return lines.join(QLatin1Char('\n'));
}

void SendLogPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Takes in what was logged while the page was hidden, without waiting out the first interval.
  Draw();
  draw_.start();
}

void SendLogPage::hideEvent(QHideEvent* event) {
  draw_.stop();
  QWidget::hideEvent(event);
}

void SendLogPage::Draw() {
  // The position is read before the refresh because a reset can change the scroll range. A list
  // that fits whole counts as following, its value and maximum being equal.
  QScrollBar* bar = list_->verticalScrollBar();
  // The list follows the newest message unless the user has scrolled back to read.
  const bool following = bar->value() == bar->maximum();
  log_.Stamp();
  if (!model_->Refresh()) return;
  count_->setText(tr("%n 件（最新 %1 件まで）", nullptr, static_cast<int>(log_.Size()))
                      .arg(SendLog::kCapacity));
  if (following) list_->scrollToBottom();
}

}  // namespace tonewell
