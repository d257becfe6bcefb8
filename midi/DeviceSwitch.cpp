#include "midi/DeviceSwitch.h"

#include "midi/Controllers.h"
#include "midi/ResultMessages.h"
#include "midi/ShortMessage.h"

namespace tonewell {

void SwitchDevice(MidiPort& port, int position, PlayerState& state, StatusSink& status,
                  Notifier& notifier) {
  status.SetStatusText("音源変更処理中");
  status.ProcessPendingMessages();
  // All Sound Off goes to channel 10 of the old device.
  port.SendShort(kControlChange + 9, cc::kAllSoundOff, 0);
  port.Close();
  if (const std::int32_t device = port.DeviceNumberAt(position); device >= 0) {
    port.CurrentDevice = device;
  }
  const MmResult opened = port.OpenDevice(port.CurrentDevice);
  if (auto report = OpenReport(opened, kCannotOpenDevice, port.OpenNote())) notifier.Notify(*report);
  status.SetStatusText("音源初期化中");
  status.ProcessPendingMessages();
  port.Reset();
  port.SendGsReset();
  port.sleeper().Sleep(200);
  if (auto message = TuningSendMessage(port.SendScaleTuning())) notifier.Notify(*message);
  status.SetStatusText("音源変更処理終了");
  state.SoundingNotes = 0;
}

}  // namespace tonewell
