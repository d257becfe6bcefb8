#pragma once

namespace tonewell {

// libjack reports a missing server in several lines on the console; the lists say it in one
// line or not at all. Silences libjack's own messages for the whole process, once.
void QuietJackLog();

}  // namespace tonewell
