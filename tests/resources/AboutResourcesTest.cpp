/*
 * Checks the sound and the picture built into the program as Qt resources. ResourceBytes loads the
 * raw bytes, ReadWave takes a RIFF file apart into a Wave, and Samples turns its data into numbers
 * whose loudness and ending can be measured. The picture is examined twice, first in its PNG
 * header and then as decoded pixels.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

QByteArray ResourceBytes(const QString& name) {
  // A resource that is absent yields no bytes, so the tests fail at their first check on the
  // content.
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// valid stays false until both a format and a data chunk were read; the other fields mean nothing
// before that.
struct Wave {
  bool valid = false;
  quint16 format = 0, channels = 0, bits = 0, block_align = 0;
  quint32 rate = 0, byte_rate = 0;
  QByteArray data;
};

// Walks the RIFF chunks; chunks other than "fmt " and "data" are skipped, as players do.
Wave ReadWave(const QByteArray& bytes) {
  Wave wave;
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return wave;
  // The RIFF size field does not count its own first 8 bytes, the tag and the field itself.
  if (qFromLittleEndian<quint32>(bytes.constData() + 4) != static_cast<quint32>(bytes.size() - 8)) return wave;
  bool have_format = false, have_data = false;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    const char* body = bytes.constData() + at + 8;
    // Compared in 64 bits, since a chunk size near 4 GiB could wrap a 32-bit sum and pass as
    // fitting.
    if (static_cast<quint64>(at) + 8 + size > static_cast<quint64>(bytes.size())) return wave;
    if (id == "fmt " && size >= 16) {
      wave.format = qFromLittleEndian<quint16>(body);
      wave.channels = qFromLittleEndian<quint16>(body + 2);
      wave.rate = qFromLittleEndian<quint32>(body + 4);
      wave.byte_rate = qFromLittleEndian<quint32>(body + 8);
      wave.block_align = qFromLittleEndian<quint16>(body + 12);
      wave.bits = qFromLittleEndian<quint16>(body + 14);
      have_format = true;
    } else if (id == "data") {
      wave.data = QByteArray(body, size);
      have_data = true;
    }
    // Chunks start at even offsets, and the pad byte is not part of the size: a chunk of 5 bytes
    // advances by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  wave.valid = have_format && have_data;
  return wave;
}

std::vector<int> Samples(const Wave& wave) {
  std::vector<int> samples;
  // An odd last byte is left out rather than read past the end.
  for (qsizetype at = 0; at + 2 <= wave.data.size(); at += 2)
    samples.push_back(qFromLittleEndian<qint16>(wave.data.constData() + at));
  return samples;
}

TEST(AboutSound, IsFourSecondsOfMonoSixteenBitPcmAt22050Hz) {
  const Wave wave = ReadWave(ResourceBytes(QStringLiteral(":/100")));
  ASSERT_TRUE(wave.valid);
  EXPECT_EQ(wave.format, 1);  // PCM
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.rate, 22050u);
  EXPECT_EQ(wave.bits, 16);
  EXPECT_EQ(wave.block_align, 2);
  EXPECT_EQ(wave.byte_rate, 44100u);
  // 4 s x 22050 samples x 2 bytes = 176,400 bytes.
  EXPECT_EQ(wave.data.size(), 4 * 22050 * 2);
}

TEST(AboutSound, IsClearlyAudibleNeverClipsAndEndsWithoutAClick) {
  const std::vector<int> samples = Samples(ReadWave(ResourceBytes(QStringLiteral(":/100"))));
  // Must hold before going on: the peak search needs at least one sample and the tail needs 100.
  ASSERT_EQ(samples.size(), 4u * 22050u);
  // Compares magnitudes, so a deep negative swing counts as the peak. As int, even -32768 has a
  // valid absolute value, 32768, which then fails the upper limit.
  const int peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                              [](int a, int b) { return std::abs(a) < std::abs(b); }));
  EXPECT_GT(peak, 16384);  // louder than -6 dBFS
  EXPECT_LT(peak, 32767);  // no sample at full scale
  // The last 100 samples are about 4.5 ms; a sound cut off at a higher level would click.
  const auto tail = samples.end() - 100;
  EXPECT_TRUE(std::all_of(tail, samples.end(), [](int s) { return std::abs(s) < 100; }));
}

TEST(AboutPicture, IsThirtyTwoPixelsInSixteenColours) {
  const QByteArray bytes = ResourceBytes(QStringLiteral(":/ProgramIcon"));
  ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
  // IHDR follows the signature: bit depth at 24, colour type at 25 (3 is a palette).
  EXPECT_EQ(static_cast<quint8>(bytes[25]), 3);
  // At most 4 bits per pixel means at most 2^4 = 16 palette entries.
  EXPECT_LE(static_cast<quint8>(bytes[24]), 4);

  const QImage image = QImage::fromData(bytes);
  EXPECT_EQ(image.size(), QSize(32, 32));
  // Counts the colours really used, as a palette may hold entries that no pixel refers to.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  EXPECT_LE(colours.size(), 16);
  EXPECT_GE(colours.size(), 4);  // a picture, not a blank square
}

}  // namespace
