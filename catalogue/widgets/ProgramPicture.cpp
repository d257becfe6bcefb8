#include "catalogue/widgets/ProgramPicture.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace tonewell {

QPixmap LoadProgramPicture(int program) {
  if (program < 1 || program > 128) return {};
  // The first three pictures are PNG data, the rest icons; naming the format keeps the
  // reader from guessing, as the resource names carry no suffix.
  const QString name = QStringLiteral(":/P%1").arg(program, 3, 10, QLatin1Char('0'));
  QImageReader reader(name, program <= 3 ? QByteArrayLiteral("png") : QByteArrayLiteral("ico"));
  return QPixmap::fromImage(reader.read());
}

}  // namespace tonewell
