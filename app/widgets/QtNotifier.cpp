#include "app/widgets/QtNotifier.h"

#include <QMessageBox>

namespace tonewell {

void QtNotifier::Notify(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Tonewell"), QString::fromStdString(text));
}

}  // namespace tonewell
