/*
 * Serves a vector of tones to list views, row i being element i; SetTones replaces the whole list
 * at once.
 */
#include "catalogue/widgets/ToneListModel.h"

namespace tonewell {

ToneListModel::ToneListModel(const ToneCatalogue& catalogue, QObject* parent)
    : QAbstractListModel(parent), catalogue_(catalogue) {}

void ToneListModel::SetTones(std::vector<ToneCell> tones) {
  // The reset makes attached views drop their current index and selection, so a caller chooses a
  // row again afterwards.
  beginResetModel();
  tones_ = std::move(tones);
  endResetModel();
}

const ToneCell* ToneListModel::At(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return nullptr;
  return &tones_[static_cast<std::size_t>(index.row())];
}

// A row has no children, so a valid parent gives 0.
int ToneListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(tones_.size());
}

QVariant ToneListModel::data(const QModelIndex& index, int role) const {
  const ToneCell* cell = At(index);
  if (cell == nullptr || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  return QString::fromStdString(DescribeTone(*cell, catalogue_));
}

}  // namespace tonewell
