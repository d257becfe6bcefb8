#include "app/widgets/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <future>

#if defined(TONEWELL_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace tonewell {
namespace {

// Fontconfig reads its configuration and its caches once per process, at the first call that
// needs them: Qt's first look for a font, which otherwise pays for it on the way to the first
// painted window. The window font waits for the reading begun ahead, so that Qt never starts
// a second one of its own beside it.
std::future<void>& FontsRead() {
  static std::future<void> read;
  return read;
}

}  // namespace

void StartReadingFonts() {
#if defined(TONEWELL_HAVE_FONTCONFIG)
  FontsRead() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

QFont WindowFont() {
  if (FontsRead().valid()) FontsRead().wait();
  const QStringList preferred = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                 QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                 QStringLiteral("IPAGothic")};
  QFont font;
  for (const QString& family : preferred) {
    // By any of the family's names: the list of families names each one in the language of
    // the locale where fontconfig has a name in it ("IPA Pゴシック" under a Japanese locale),
    // which a look-up by the Latin name would miss, leaving the window in a fallback face.
    if (QFontDatabase::hasFamily(family)) {
      font.setFamily(family);
      break;
    }
  }
  font.setPixelSize(12);
  return font;
}

}  // namespace tonewell
