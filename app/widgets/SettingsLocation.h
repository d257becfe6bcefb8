#pragma once

#include "app/SettingsPaths.h"

namespace tonewell {

// Where this program's settings live: the rule of ChooseSettingsPaths applied to the running
// executable, the folder the install puts it in, and the per-user configuration folder.
SettingsPaths SettingsLocation();

}  // namespace tonewell
