/*
 * Chooses the text shown for a device result: at start-up, after opening a device, or after a
 * scale-tuning send. Each function depends on its arguments alone, apart from the installed
 * translator that the start-up message goes through.
 */
#include "midi/ResultMessages.h"

#include <array>
#include <utility>

namespace tonewell {

std::string StartupOpenMessage(MmResult result) {
  static const std::array<std::pair<MmResult, const char*>, 14> kTexts = {{
      {MmResult::Error, "ERROR"},
      {MmResult::BadDeviceId, "BADDEVICEID"},
      {MmResult::NotEnabled, "NOTENABLED"},
      {MmResult::Allocated, "ALLOCATED"},
      {MmResult::InvalidHandle, Untranslated("Messages", "指定されたデバイス ハンドルが無効です。")},
      {MmResult::NoDriver, "NODRIVER"},
      {MmResult::NoMemory, Untranslated("Messages", "メモリの割り当てまたはロックができません。")},
      {MmResult::NotSupported, "NOTSUPPORTED"},
      {MmResult::BadErrorNumber, "BADERRNUM"},
      {MmResult::InvalidFlag, "INVALFLAG"},
      {MmResult::InvalidParam, "INVALPARAM"},
      {MmResult::HandleBusy, "HANDLEBUSY"},
      {MmResult::InvalidAlias, "INVALIDALIAS"},
      {MmResult::LastError, "LASTERROR"},
  }};
  // A code that the table lacks, NoError included, falls through to the general text below.
  for (const auto& [code, text] : kTexts) {
    if (code == result) return Translated("Messages", text);
  }
  return Translated("Messages", kCannotOpenDevice);
}

std::optional<std::string> OpenReport(MmResult result, const std::string& failureText,
                                      const std::string& note) {
  // The line break is added only with a note, so a failure without one does not end in an empty
  // line.
  if (result != MmResult::NoError) return note.empty() ? failureText : failureText + "\n" + note;
  if (note.empty()) return std::nullopt;
  return note;
}

std::optional<std::string> TuningSendMessage(MmResult result) {
  switch (result) {
    case MmResult::NotReady: return "error1";
    case MmResult::Unprepared: return "error2";
    case MmResult::InvalidHandle: return "error3";
    case MmResult::InvalidParam: return "error4";
    // Success ends here as well, so an empty result means that there is nothing to show, not that
    // the send worked.
    default: return std::nullopt;
  }
}

}  // namespace tonewell
