#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "catalogue/Favorites.h"
#include "catalogue/ToneCatalogue.h"
#include "catalogue/ToneSearch.h"
#include "midi/MidiPort.h"
#include "midi/NoteEngine.h"
#include "midi/PlayerState.h"

class QLabel;
class QLineEdit;
class QListView;
class QGroupBox;
class QPushButton;

namespace tonewell {

class ToneListModel;

// What the page asks of the window: a tone made the current one (its map's radio button,
// program, bank, captions and picture), or only another map chosen.
struct ToneChoice {
  std::function<void(const ToneCell&)> chooseTone;
  std::function<void(int map)> chooseMap;
};

// The page "音色検索": a search over the names of all five maps that follows every
// keystroke, the favourites, and the current program and bank in each map side by side.
class ToneSearchPage final : public QWidget {
  Q_OBJECT

 public:
  ToneSearchPage(const ToneCatalogue& catalogue, PlayerState& state, NoteEngine& engine,
                 const MidiPort& port, FavoriteLines& favorites, ToneChoice choice);
  ~ToneSearchPage() override;

  // The page's caption in the page control.
  static QString Caption() { return tr("音色検索"); }

  // The current tone goes to the end of the favourites, once.
  void AddCurrentFavorite();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildSearch();
  void BuildFavorites();
  void BuildAcrossMaps();
  void Search(const QString& query);
  void Choose(QListView* view, const QModelIndex& index);
  void RemoveChosenFavorite();
  // The names across the maps, when program, bank, map or device have changed since.
  void FollowCurrentTone();

  const ToneCatalogue& catalogue_;
  PlayerState& state_;
  NoteEngine& engine_;
  const MidiPort& port_;
  ToneChoice choice_;
  ToneSearch search_;
  Favorites favorites_;

  QLineEdit* edit_ = nullptr;
  QLabel* count_ = nullptr;
  QListView* results_ = nullptr;
  ToneListModel* resultModel_ = nullptr;
  QListView* favoritesView_ = nullptr;
  ToneListModel* favoriteModel_ = nullptr;
  QGroupBox* acrossMaps_ = nullptr;
  std::array<QPushButton*, 5> mapButtons_{};  // in the order of the map radio buttons
  QLabel* sounding_ = nullptr;
  // Drawn at most every 50 ms while the page shows, off the path of the notes.
  QTimer follow_;
  struct Shown {
    int program, bank, map;
    const SoundingTones* sounding;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace tonewell
