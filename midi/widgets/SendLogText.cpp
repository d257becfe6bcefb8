/*
 * Turns one sent message into one line of the log: its time, its bytes in hex, what they mean, and
 * a note when the device refused it. MessageRow builds the line and calls Meaning, which decodes
 * the bytes once and passes the result to GsMeaning or ChannelMeaning according to its kind.
 * DeviceRow makes the separator line with the same time column. Fixed wording goes through tr, so
 * the rows follow the installed translation.
 */
#include "midi/widgets/SendLogText.h"

#include <array>
#include <chrono>

#include "midi/Controllers.h"

namespace tonewell {
namespace {

// The name is kept as the source text, which QT_TRANSLATE_NOOP only marks for the translation
// tools; ControllerName translates it at each lookup. The context in the table must stay the one
// tr uses there, or the translation is not found.
struct NamedController {
  int number;
  const char* name;
};

// The controllers Tonewell sends and those a keyboard's wheels and pedals send through it,
// and the channel mode messages.
constexpr std::array<NamedController, 28> kControllerNames = {{
    {cc::kBankSelect, QT_TRANSLATE_NOOP("tonewell::SendLogText", "バンクセレクト MSB")},
    {cc::kModulation, QT_TRANSLATE_NOOP("tonewell::SendLogText", "モジュレーション")},
    {5, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ポルタメントタイム")},
    {6, QT_TRANSLATE_NOOP("tonewell::SendLogText", "データエントリー MSB")},
    {7, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ボリューム")},
    {cc::kPan, QT_TRANSLATE_NOOP("tonewell::SendLogText", "パン")},
    {cc::kExpression, QT_TRANSLATE_NOOP("tonewell::SendLogText", "エクスプレッション")},
    {cc::kBankSelectLsb, QT_TRANSLATE_NOOP("tonewell::SendLogText", "バンクセレクト LSB")},
    {38, QT_TRANSLATE_NOOP("tonewell::SendLogText", "データエントリー LSB")},
    {cc::kSustainPedal, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ホールド")},
    {65, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ポルタメント")},
    {cc::kSostenutoPedal, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ソステヌート")},
    {cc::kSoftPedal, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ソフト")},
    {cc::kResonance, QT_TRANSLATE_NOOP("tonewell::SendLogText", "レゾナンス")},
    {cc::kReleaseTime, QT_TRANSLATE_NOOP("tonewell::SendLogText", "リリースタイム")},
    {cc::kAttackTime, QT_TRANSLATE_NOOP("tonewell::SendLogText", "アタックタイム")},
    {cc::kCutoff, QT_TRANSLATE_NOOP("tonewell::SendLogText", "カットオフ")},
    {cc::kDecayTime, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ディケイタイム")},
    {cc::kVibratoRate, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ビブラートレイト")},
    {cc::kVibratoDepth, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ビブラートデプス")},
    {cc::kVibratoDelay, QT_TRANSLATE_NOOP("tonewell::SendLogText", "ビブラートディレイ")},
    {cc::kReverbSend, QT_TRANSLATE_NOOP("tonewell::SendLogText", "リバーブ")},
    {cc::kChorusSend, QT_TRANSLATE_NOOP("tonewell::SendLogText", "コーラス")},
    {100, QT_TRANSLATE_NOOP("tonewell::SendLogText", "RPN LSB")},
    {101, QT_TRANSLATE_NOOP("tonewell::SendLogText", "RPN MSB")},
    {cc::kAllSoundOff, QT_TRANSLATE_NOOP("tonewell::SendLogText", "オールサウンドオフ")},
    {cc::kResetAllControllers, QT_TRANSLATE_NOOP("tonewell::SendLogText", "リセットオールコントローラー")},
    {123, QT_TRANSLATE_NOOP("tonewell::SendLogText", "オールノートオフ")},
}};

QString Latin(const std::string& text) { return QString::fromStdString(text); }

// Pads to at least two digits and raises the lower case that arg writes: 10 gives "0A" and 247
// gives "F7".
QString HexByte(unsigned value) {
  return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString SendLogText::Hex(std::span<const std::uint8_t> bytes) {
  QString hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The space goes before each byte but the first, so the bytes 0x90 0x3C 0x64 give "90 3C 64"
    // with nothing trailing, and an empty span gives an empty string.
    if (i != 0) hex += QLatin1Char(' ');
    hex += HexByte(bytes[i]);
  }
  return hex;
}

QString SendLogText::Time(const SentMessage& message) {
  // The cast cuts off the fraction: 1234.9 ms shows as 1234, padded with three spaces to seven
  // characters. From 10,000,000 ms on, a little under three hours, the number outgrows the field
  // and shifts the rest of its row to the right.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(message.sinceStart).count();
  return tr("%1 ms").arg(static_cast<qlonglong>(ms), 7);
}

QString SendLogText::MessageRow(const SentMessage& message) {
  QString row = Time(message) + QStringLiteral("  ");
  // A reset is a call to the device and not a message with bytes, so it has a text of its own in
  // place of hex and meaning.
  if (message.kind == SentMessage::Kind::Reset) {
    row += tr("リセット（全チャンネルの発音を止める）");
  } else {
    row += Hex(message.Bytes()) + QStringLiteral("  ") + Meaning(message.Bytes());
  }
  // Applies to both branches above, so a refused reset is marked as well.
  if (message.result != MmResult::NoError) {
    row += QStringLiteral("  ") + tr("× 音源が受け付けませんでした（%1）").arg(Code(message.result));
  }
  return row;
}

QString SendLogText::DeviceRow(const SentMessage& message, const QString& deviceName) {
  return Time(message) + QStringLiteral("  ") + tr("―― 送信先: %1 ――").arg(deviceName);
}

// Returns an empty string for a controller that is not in the table; ChannelMeaning relies on that
// to choose the form without a name.
QString SendLogText::ControllerName(int controller) {
  for (const NamedController& named : kControllerNames) {
    if (named.number == controller) return tr(named.name);
  }
  return {};
}

QString SendLogText::ChannelMeaning(const MessageMeaning& m) {
  using Kind = MessageMeaning::Kind;
  QString text;
  switch (m.kind) {
    case Kind::NoteOn:
      text = tr("Note On %1 %2").arg(Latin(NoteName(m.data1))).arg(m.data2);
      break;
    case Kind::NoteOff:
      text = tr("Note Off %1 %2").arg(Latin(NoteName(m.data1))).arg(m.data2);
      break;
    case Kind::KeyPressure:
      text = tr("Key Pressure %1 %2").arg(Latin(NoteName(m.data1))).arg(m.data2);
      break;
    case Kind::Controller: {
      const QString name = ControllerName(m.data1);
      // Controller 7 with value 100 reads "CC 7 ボリューム = 100" before translation; one without a
      // name leaves out the middle part.
      text = name.isEmpty() ? tr("CC %1 = %2").arg(m.data1).arg(m.data2)
                            : tr("CC %1 %2 = %3").arg(m.data1).arg(name).arg(m.data2);
      break;
    }
    case Kind::ProgramChange:
      // Shows the number as sent, which counts from 0, and the program number, which counts from
      // 1: a data byte of 0 gives 0 and 1.
      text = tr("Program Change %1（プログラムナンバー %2）").arg(m.data1).arg(m.data1 + 1);
      break;
    case Kind::ChannelPressure: text = tr("Channel Pressure %1").arg(m.data1); break;
    // The bend is taken from data2 alone; data1 plays no part in this text.
    case Kind::PitchBend: text = tr("Pitch Bend %1").arg(m.data2); break;
    // Returns at once, so a message that could not be interpreted gets no channel suffix.
    default: return tr("解釈できないメッセージ");
  }
  // Everything goes to channel 1 but the All Sound Off of a device switch.
  if (m.channel != 1) text += QStringLiteral(" ") + tr("(ch %1)").arg(m.channel);
  return text;
}

QString SendLogText::GsMeaning(const MessageMeaning& m) {
  const GsDataSet& set = m.frame.set;
  const std::span<const std::uint8_t> data = set.data;
  QString text;
  // There is no default case: a new GsParameter needs a case here, or its row shows only the
  // checksum verdict.
  switch (m.parameter) {
    case GsParameter::Reset: text = tr("GS reset"); break;
    case GsParameter::EfxType: {
      // The name is a string_view, so its length is passed on rather than counting on a
      // terminating NUL. An empty name stands for an unknown type, whose two data bytes are still
      // shown; first(2) requires that the data holds at least two.
      const std::string_view name = EfxTypeName(m.efxType);
      text = tr("GS EFX type = %1 (%2)")
                 .arg(name.empty() ? tr("不明") : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))
                 .arg(Hex(data.first(2)));
      break;
    }
    case GsParameter::EfxAssign:
      text = tr("GS EFX assign part %1 = %2").arg(m.part).arg(m.on ? tr("on") : tr("off"));
      break;
    case GsParameter::PartScaleTuning: text = tr("GS scale tuning part %1").arg(m.part); break;
    case GsParameter::RhythmPart:
      text = tr("GS part %1 = %2").arg(m.part).arg(m.on ? tr("ドラム") : tr("ノーマル"));
      break;
    case GsParameter::Other:
      // The address is split into three bytes, highest first, so 0x40007F reads "40 00 7F" as it
      // does in the message.
      text = tr("GS %1 = %2")
                 .arg(Hex(std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(set.address >> 16),
                                                       static_cast<std::uint8_t>(set.address >> 8),
                                                       static_cast<std::uint8_t>(set.address)}))
                 .arg(Hex(data));
      break;
  }
  text += QStringLiteral("  ");
  // The verdict follows the meaning instead of replacing it, so a message with a wrong checksum
  // still shows what it was meant to set.
  if (m.frame.checksumHolds) return text + tr("チェックサム OK");
  return text + tr("チェックサム誤り（%1）").arg(HexByte(m.frame.checksum));
}

// An exclusive message that is not a GS data set is described by its length alone. Every remaining
// kind goes to ChannelMeaning, including those it has no case for, which its default answers.
QString SendLogText::Meaning(std::span<const std::uint8_t> bytes) {
  const MessageMeaning m = DecodeMessage(bytes);
  switch (m.kind) {
    case MessageMeaning::Kind::GsDataSet: return GsMeaning(m);
    case MessageMeaning::Kind::Exclusive:
      return tr("システムエクスクルーシブ（%n バイト）", nullptr, static_cast<int>(bytes.size()));
    default: return ChannelMeaning(m);
  }
}

}  // namespace tonewell
