#include "app/widgets/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tonewell {

QFont WindowFont() {
  const QStringList preferred = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("IPAGothic")};
  const QStringList installed = QFontDatabase::families();
  QFont font;
  for (const QString& family : preferred) {
    if (installed.contains(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setPixelSize(12);
  return font;
}

}  // namespace tonewell
