/*
 * Lets the user find a tone by name, keep favourites and compare the current program and bank
 * across the maps. Both lists and the map buttons hand a choice to the window's callbacks and then
 * call FollowCurrentTone, which reads the shared player state back and redraws the map group if
 * something changed. A timer calls the same method while the page is visible, which picks up
 * changes made elsewhere. Key presses in the field and the lists pass through eventFilter first,
 * where Space on a row plays its tone.
 */
#include "catalogue/widgets/ToneSearchPage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "catalogue/widgets/ToneListModel.h"

namespace tonewell {
namespace {

constexpr int kFollowInterval = 50;  // ms

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

QListView* AddList(QWidget* parent, const char* name, ToneListModel* model, QRect geometry) {
  auto* view = new QListView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setGeometry(geometry);
  view->setModel(model);
  // With equal row heights the view measures one row instead of asking the model for the text of
  // each.
  view->setUniformItemSizes(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return view;
}

bool IsCtrlD(const QKeyEvent& key) {
  return key.key() == Qt::Key_D && (key.modifiers() & Qt::ControlModifier) != 0;
}

}  // namespace

ToneSearchPage::ToneSearchPage(const ToneCatalogue& catalogue, PlayerState& state,
                               NoteEngine& engine, const MidiPort& port, FavoriteLines& favorites,
                               ToneChoice choice)
    : catalogue_(catalogue),
      state_(state),
      engine_(engine),
      port_(port),
      choice_(std::move(choice)),
      search_(catalogue),
      favorites_(favorites) {
  setObjectName(QStringLiteral("ToneSearchSheet"));
  BuildSearch();
  BuildFavorites();
  BuildAcrossMaps();
  // The timer is only set up here; showEvent starts it and hideEvent stops it, so a hidden page
  // does no polling.
  follow_.setInterval(kFollowInterval);
  connect(&follow_, &QTimer::timeout, this, &ToneSearchPage::FollowCurrentTone);
}

ToneSearchPage::~ToneSearchPage() = default;

void ToneSearchPage::BuildSearch() {
  AddLabel(this, "ToneSearchLabel", tr("音色名="), 8, 12);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("ToneSearchEdit"));
  edit_->setGeometry(64, 8, 260, 20);
  edit_->setPlaceholderText(tr("例: epiano, mandolin, 808"));
  edit_->setClearButtonEnabled(true);
  edit_->installEventFilter(this);
  count_ = AddLabel(this, "ToneSearchCount", QString(), 332, 12);
  // The label starts empty, so adjustSize cannot leave room for the later count. 76 pixels bring
  // its right edge to 332 + 76 = 408, level with the list below (8 + 400).
  count_->resize(76, count_->height());
  resultModel_ = new ToneListModel(catalogue_, this);
  results_ = AddList(this, "ToneSearchResults", resultModel_, {8, 34, 400, 300});
  results_->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, &ToneSearchPage::Search);
  // Return in the field chooses the first hit, or the one chosen in the list.
  connect(edit_, &QLineEdit::returnPressed, this,
          [this] { Choose(results_, results_->currentIndex()); });
  connect(results_, &QListView::activated, this,
          [this](const QModelIndex& index) { Choose(results_, index); });
}

void ToneSearchPage::BuildFavorites() {
  AddLabel(this, "FavoritesLabel", tr("お気に入り"), 416, 12);
  favoriteModel_ = new ToneListModel(catalogue_, this);
  favoriteModel_->SetTones(favorites_.Tones());
  favoritesView_ = AddList(this, "FavoritesList", favoriteModel_, {416, 34, 217, 270});
  favoritesView_->installEventFilter(this);
  connect(favoritesView_, &QListView::activated, this,
          [this](const QModelIndex& index) { Choose(favoritesView_, index); });
  auto* add = new QPushButton(tr("追加 (Ctrl+D)"), this);
  add->setObjectName(QStringLiteral("FavoriteAddButton"));
  add->setGeometry(416, 310, 105, 24);
  connect(add, &QPushButton::clicked, this, &ToneSearchPage::AddCurrentFavorite);
  auto* remove = new QPushButton(tr("削除"), this);
  remove->setObjectName(QStringLiteral("FavoriteRemoveButton"));
  remove->setGeometry(528, 310, 105, 24);
  connect(remove, &QPushButton::clicked, this, &ToneSearchPage::RemoveChosenFavorite);
}

void ToneSearchPage::BuildAcrossMaps() {
  acrossMaps_ = new QGroupBox(this);
  acrossMaps_->setObjectName(QStringLiteral("AcrossMapsGroup"));
  acrossMaps_->setGeometry(8, 344, 625, 110);
  // The group is exclusive by default, so checking one map button unchecks the one before.
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < kMapsInButtonOrder.size(); ++i) {
    const int map = kMapsInButtonOrder[i];
    auto* button = new QPushButton(acrossMaps_);
    button->setObjectName(QStringLiteral("AcrossMap%1").arg(map));
    // The left edges run 8, 130, 252, 374, 496; the fifth button ends at 614, inside the 625
    // pixels of the frame.
    button->setGeometry(8 + static_cast<int>(i) * 122, 22, 118, 44);
    button->setCheckable(true);
    group->addButton(button);
    mapButtons_[i] = button;
    connect(button, &QPushButton::clicked, this, [this, map] {
      choice_.chooseMap(map);
      // Redraws at once instead of waiting for the next timer tick.
      FollowCurrentTone();
    });
  }
  sounding_ = AddLabel(acrossMaps_, "SoundingPreset", QString(), 8, 78);
  sounding_->resize(609, sounding_->height());
}

void ToneSearchPage::Search(const QString& query) {
  // Find gets a view into these bytes, so they need a named variable that lives through the call.
  const QByteArray utf8 = query.toUtf8();
  resultModel_->SetTones(search_.Find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), state_.Map));
  count_->setText(query.isEmpty() ? QString() : tr("%n 件", nullptr, resultModel_->rowCount()));
  // The reset left no current row. Making the first hit current lets Return choose it straight
  // from the field; it does not activate the row, so typing alone never changes the tone.
  if (resultModel_->rowCount() > 0) results_->setCurrentIndex(resultModel_->index(0));
}

void ToneSearchPage::Choose(QListView* view, const QModelIndex& index) {
  const auto* model = static_cast<const ToneListModel*>(view->model());
  const ToneCell* cell = model->At(index);
  // An index without a row, as with Return after a search that found nothing, changes nothing.
  if (cell == nullptr) return;
  choice_.chooseTone(*cell);
  FollowCurrentTone();
}

void ToneSearchPage::AddCurrentFavorite() {
  const ToneCell current{state_.Map, state_.Program, state_.Bank};
  // When Add refuses the tone, the list and its chosen row stay as they are.
  if (!favorites_.Add(current, catalogue_)) return;
  favoriteModel_->SetTones(favorites_.Tones());
  favoritesView_->setCurrentIndex(favoriteModel_->index(favoriteModel_->rowCount() - 1));
}

void ToneSearchPage::RemoveChosenFavorite() {
  const QModelIndex index = favoritesView_->currentIndex();
  const ToneCell* cell = favoriteModel_->At(index);
  if (cell == nullptr) return;
  // The row is saved because SetTones makes the index stale. The cell points into the model's own
  // copy of the list, so it stays valid through Remove, but not past SetTones.
  const int row = index.row();
  favorites_.Remove(*cell);
  favoriteModel_->SetTones(favorites_.Tones());
  const int rows = favoriteModel_->rowCount();
  // The tone that moved up into the gap becomes current, or the new last one: removing row 2 of 3
  // leaves 2 rows, and min(2, 1) chooses row 1.
  if (rows > 0) favoritesView_->setCurrentIndex(favoriteModel_->index(std::min(row, rows - 1)));
}

bool ToneSearchPage::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (watched == edit_ && event->type() == QEvent::ShortcutOverride) {
    // The field would take Ctrl+D as "delete forward"; here it adds a favourite everywhere.
    if (IsCtrlD(static_cast<const QKeyEvent&>(*event))) {
      // Both steps are needed: returning true keeps the event from the field, which would claim
      // the key, and the ignored event leaves Qt free to run the shortcut.
      event->ignore();
      return true;
    }
    return false;
  }
  if (watched == edit_ && event->type() == QEvent::KeyPress &&
      static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Down) {
    // The first hit is already current after a search, so the next Down in the list goes on from
    // there.
    results_->setFocus();
    return true;
  }
  if (!key || (watched != results_ && watched != favoritesView_)) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  if (keyEvent.key() != Qt::Key_Space) return false;
  // Space on a row sounds its tone while held, as Space on a page button does: one note
  // however often the key repeats.
  auto* view = static_cast<QListView*>(watched);
  if (event->type() == QEvent::KeyPress) {
    // The tone is chosen before the note is asked for, and only on the first press, not on
    // repeats. With no current row Choose does nothing, and the note starts with the tone as it
    // was.
    if (!keyEvent.isAutoRepeat()) Choose(view, view->currentIndex());
    engine_.GuardedStartNote();
  } else if (!keyEvent.isAutoRepeat()) {
    engine_.GuardedStopNote();
  }
  // Press and release are both consumed, so the view does not also use Space for its own
  // selection.
  return true;
}

void ToneSearchPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The tone may have changed while the page was hidden; this brings the names up to date before
  // the first tick.
  FollowCurrentTone();
  follow_.start();
}

void ToneSearchPage::hideEvent(QHideEvent* event) {
  follow_.stop();
  QWidget::hideEvent(event);
}

void ToneSearchPage::FollowCurrentTone() {
  const Shown now{state_.Program, state_.Bank, state_.Map, port_.Sounding()};
  // shown_ is empty at first and then equals nothing, so the first call always fills the group.
  // The sounding table is compared by address, so a switch to a device with another table redraws
  // too.
  if (shown_ == now) return;
  shown_ = now;
  acrossMaps_->setTitle(tr("%1-%2 のマップ別の音色").arg(now.program).arg(now.bank));
  for (std::size_t i = 0; i < kMapsInButtonOrder.size(); ++i) {
    const int map = kMapsInButtonOrder[i];
    QString name = Text(catalogue_.ToneName(now.program, now.bank, map));
    // "&&" draws one ampersand and gives the button no shortcut.
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    mapButtons_[i]->setText(Text(MapName(map)) + QLatin1Char('\n') + name);
    // Qt ignores setChecked(false) on the checked button of an exclusive group; that button goes
    // off when the loop checks the one for the new map.
    mapButtons_[i]->setChecked(map == now.map);
  }
  // At is called only with a table present and both numbers inside it; otherwise the line below
  // the buttons is left blank.
  const bool known = now.sounding != nullptr && now.program >= 1 &&
                     now.program <= SoundingTones::kPrograms && now.bank >= 0 &&
                     now.bank < SoundingTones::kBanks;
  if (!known) {
    sounding_->clear();
    return;
  }
  const SoundingTone& tone = now.sounding->At(now.program, now.bank);
  sounding_->setText((tone.capitalTone ? tr("内蔵シンセサイザー: %1（キャピタルトーン）")
                                       : tr("内蔵シンセサイザー: %1"))
                         .arg(QString::fromStdString(tone.preset)));
}

}  // namespace tonewell
