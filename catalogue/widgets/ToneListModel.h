#pragma once

#include <QAbstractListModel>
#include <vector>

#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneCell.h"

namespace tonewell {

// A list of tones for a list view, one row each: "SC-88Pro  26-16  Mandolin". The texts are
// made as the view draws them, so a list of two thousand hits costs nothing to hand over.
class ToneListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  ToneListModel(const ToneCatalogue& catalogue, QObject* parent);

  void SetTones(std::vector<ToneCell> tones);
  const std::vector<ToneCell>& Tones() const { return tones_; }
  // The tone of a row of the view, if the index is one.
  const ToneCell* At(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ToneCatalogue& catalogue_;
  std::vector<ToneCell> tones_;
};

}  // namespace tonewell
