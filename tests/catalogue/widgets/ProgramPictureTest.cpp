/*
 * Checks the pictures of programs 1 to 128 in two ways: as LoadProgramPicture returns them, and as
 * raw resource bytes whose file format is read by hand. The helpers reduce an image to a tile
 * colour and a glyph mask, by which the last two tests compare families of eight programs.
 */
#include "catalogue/widgets/ProgramPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>

namespace tonewell {
namespace {

QString PictureName(int program) {
  // Pads the number with zeros to three digits: program 7 gives ":/P007".
  return QStringLiteral(":/P%1").arg(program, 3, 10, QLatin1Char('0'));
}

QByteArray ResourceBytes(const QString& name) {
  QFile file(name);
  // A resource that cannot be opened gives no bytes, which the format checks then report as a
  // failure.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int OpaqueColourCount(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

// Where the glyph is drawn in white, above the number in the lower right corner.
QList<bool> GlyphMask(const QImage& image) {
  QList<bool> mask;
  // Stops at row 22, because the number below differs between programs whose glyphs have to
  // compare equal.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb p = image.pixel(x, y);
      mask.append(qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230);
    }
  return mask;
}

// A point on the tile's left edge that no glyph reaches.
QRgb TileColour(const QImage& image) { return image.pixel(1, 12); }

TEST(ProgramPicture, EveryProgramHasAThirtyTwoPixelTileWithTransparentCorners) {
  for (int program = 1; program <= 128; ++program) {
    SCOPED_TRACE(program);
    const QPixmap picture = LoadProgramPicture(program);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(32, 32));
    const QImage image = picture.toImage();
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
  }
}

TEST(ProgramPicture, NoPictureOutsideTheProgramRange) {
  for (int program : {0, -1, 129, 1000}) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(LoadProgramPicture(program).isNull());
  }
}

TEST(ProgramPicture, FirstThreeArePngTheRestIconsOf256Colours) {
  for (int program = 1; program <= 128; ++program) {
    SCOPED_TRACE(program);
    const QByteArray bytes = ResourceBytes(PictureName(program));
    if (program <= 3) {
      // None of the signature's eight bytes is zero, so the C string compares it whole.
      EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
      continue;
    }
    // The least an icon file needs: a 6-byte header, one 16-byte directory entry and a 40-byte
    // bitmap header. The reads below do not check bounds, so this has to stop the test first.
    ASSERT_GE(bytes.size(), 6 + 16 + 40);
    const auto word = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto dword = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    EXPECT_EQ(word(0), 0);  // reserved
    EXPECT_EQ(word(2), 1);  // an icon, not a cursor
    EXPECT_EQ(word(4), 1);  // one image
    EXPECT_EQ(static_cast<quint8>(bytes[6]), 32);
    EXPECT_EQ(static_cast<quint8>(bytes[7]), 32);
    // The directory entry starts at byte 6 and holds the image's offset in its bytes 12 to 15, so
    // it is read at 18.
    const quint32 image_at = dword(6 + 12);
    ASSERT_LE(image_at + 40, static_cast<quint32>(bytes.size()));
    EXPECT_EQ(dword(image_at), 40u);        // a bitmap, not an embedded PNG
    EXPECT_EQ(word(image_at + 14), 8);      // bits per pixel: a 256-colour palette
    EXPECT_LE(OpaqueColourCount(LoadProgramPicture(program).toImage()), 256);
  }
}

TEST(ProgramPicture, EachFamilyHasItsOwnColourAndGlyph) {
  QSet<QRgb> colours;
  QList<QList<bool>> glyphs;
  for (int family = 0; family < 16; ++family) {
    // Families are runs of eight, shown here by their first program: family 0 by 1, family 15 by
    // 121.
    const QImage image = LoadProgramPicture(family * 8 + 1).toImage();
    colours.insert(TileColour(image));
    glyphs.append(GlyphMask(image));
  }
  // A set drops duplicates, so two families of one colour would leave fewer than 16.
  EXPECT_EQ(colours.size(), 16);
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) EXPECT_NE(glyphs[a], glyphs[b]) << "families " << a << " and " << b;
}

TEST(ProgramPicture, ProgramsOfOneFamilyShareTheLookButStayDistinct) {
  for (int first = 1; first <= 121; first += 8) {
    const QImage leader = LoadProgramPicture(first).toImage();
    for (int program = first + 1; program < first + 8; ++program) {
      SCOPED_TRACE(program);
      const QImage image = LoadProgramPicture(program).toImage();
      EXPECT_EQ(TileColour(image), TileColour(leader));
      EXPECT_EQ(GlyphMask(image), GlyphMask(leader));
      // Equal masks say nothing of the rows from 23 down, so the whole images are compared to tell
      // the programs apart.
      EXPECT_NE(image, leader);
    }
  }
}

}  // namespace
}  // namespace tonewell
