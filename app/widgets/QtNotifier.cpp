#include "app/widgets/QtNotifier.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace tonewell {
namespace {

// A window manager writes the title on the box's title bar beside its icon and its buttons,
// and cuts it short when the bar is too narrow for all of them; a box as narrow as a short
// text ("ERROR", "error1") would have its title cut. So the box is made at least as wide as
// the title with room for the icon and three buttons, each about a title bar high and
// square, and the margins between them. The window manager's own font is unknown here, so
// the title is measured in this program's bold with a quarter to spare.
int WidthForTitle(const QMessageBox& box) {
  QFont bold = box.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(box.windowTitle()) * 5 / 4 + 10 * metrics.height();
}

}  // namespace

void QtNotifier::Notify(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Tonewell"),
                  QString::fromStdString(text), QMessageBox::Ok, parent_);
  // The box sizes itself to what its layout needs whenever it is shown, so the width is
  // asked for there: a row of the layout that holds nothing but that width.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(WidthForTitle(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
}

}  // namespace tonewell
