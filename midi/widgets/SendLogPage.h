#pragma once

#include <QAbstractListModel>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "midi/SendLog.h"

class QLabel;
class QListView;

namespace tonewell {

// The log's messages as rows of a list, with a row naming the device before the messages
// that went to another device than those before them. The texts are made as the view draws
// the rows it shows.
class SendLogModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  SendLogModel(const SendLog& log, QObject* parent);

  // Takes in what the log holds now; false when nothing changed since the last time.
  bool Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  // A message of the log, and whether the row is the device line before it.
  struct Row {
    std::uint32_t message;
    bool device;
  };
  const SendLog& log_;
  std::vector<Row> rows_;
  std::uint64_t seen_ = ~std::uint64_t{0};
};

// The page "送信ログ": every message sent to the output, newest last, drawn at most every
// 50 ms while the page shows and never on the way of a note.
class SendLogPage final : public QWidget {
  Q_OBJECT

 public:
  explicit SendLogPage(SendLog& log);

  static QString Caption() { return tr("送信ログ"); }
  // Every row as text, one a line, as the copy button puts it on the clipboard.
  QString AllText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Draw();

  SendLog& log_;
  SendLogModel* model_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* count_ = nullptr;
  QTimer draw_;
};

}  // namespace tonewell
