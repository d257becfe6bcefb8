#pragma once

#include <QObject>
#include <QString>
#include <span>

#include "midi/MessageMeaning.h"
#include "midi/SendLog.h"

namespace tonewell {

// The texts of the send log, in the window's language.
class SendLogText final : public QObject {
  Q_OBJECT

 public:
  // "   12345 ms  B0 00 10  CC 0 バンクセレクト MSB = 16", marked when the device refused it.
  static QString MessageRow(const SentMessage& message);
  // The line before the messages that went to another device than the ones before them.
  static QString DeviceRow(const SentMessage& message, const QString& deviceName);
  // What a message means: "Note On C4 100", "GS reset  チェックサム OK".
  static QString Meaning(std::span<const std::uint8_t> bytes);
  // "F0 41 10 42"
  static QString Hex(std::span<const std::uint8_t> bytes);

 private:
  static QString Time(const SentMessage& message);
  static QString ChannelMeaning(const MessageMeaning& m);
  static QString GsMeaning(const MessageMeaning& m);
  static QString ControllerName(int controller);
};

}  // namespace tonewell
