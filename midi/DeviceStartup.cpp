/*
 * Runs start-up as one fixed sequence: the entry chosen from the list sets CurrentDevice, the open
 * uses that number, and the reset follows even when the open failed.
 */
#include "midi/DeviceStartup.h"

#include "midi/DeviceChoice.h"
#include "midi/ResultMessages.h"
#include "midi/UserText.h"

namespace tonewell {

void StartDevice(MidiPort& port, const SavedDevice& saved, PlayerState& state,
                 StartupView& view, Notifier& notifier) {
  const std::vector<std::string> names = port.FillDeviceList();
  const int chosen = ChooseSavedDevice(names, port, saved.number, saved.name);
  view.ShowDeviceList(names, chosen);
  // An empty list gives -1, which is no position to look up, so device number 0 is tried instead.
  port.CurrentDevice = chosen >= 0 ? port.DeviceNumberAt(chosen) : 0;

  view.SetStatusText(Translated("Startup", "音源の確保中"));
  view.ProcessPendingMessages();
  const MmResult opened = port.OpenDevice(port.CurrentDevice);
  if (auto report = OpenReport(opened, StartupOpenMessage(opened), port.OpenNote())) {
    notifier.Notify(*report);
  }

  view.ClearHeldKeys();
  view.SetStatusText(Translated("Startup", "音源の初期化中"));
  view.ProcessPendingMessages();
  port.SendGsReset();
  port.sleeper().Sleep(100);
  state.ResetToStartValues();
}

}  // namespace tonewell
