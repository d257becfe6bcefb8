#include "midi/DeviceSwitch.h"

#include "midi/Controllers.h"
#include "midi/ResultMessages.h"
#include "midi/ShortMessage.h"
#include "midi/UserText.h"

namespace tonewell {

void SwitchDevice(MidiPort& port, NoteEngine& engine, int position, PlayerState& state,
                  StatusSink& status, Notifier& notifier) {
  status.SetStatusText(Translated("DeviceSwitch", "音源変更処理中"));
  status.ProcessPendingMessages();
  // All Sound Off goes to channel 10 of the old device. Tonewell plays on channel 1, so
  // the notes still held there (a letter key, a key pressed while the window processed its
  // messages just now) get their note-offs: they end on the old device as they would have,
  // and only what Tonewell started is touched on a port others may play into too.
  port.SendShort(kControlChange + 9, cc::kAllSoundOff, 0);
  engine.EndSoundingNotes();
  port.Close();
  if (const std::int32_t device = port.DeviceNumberAt(position); device >= 0) {
    port.CurrentDevice = device;
  }
  const MmResult opened = port.OpenDevice(port.CurrentDevice);
  if (auto report = OpenReport(opened, Translated("Messages", kCannotOpenDevice), port.OpenNote())) notifier.Notify(*report);
  status.SetStatusText(Translated("DeviceSwitch", "音源初期化中"));
  status.ProcessPendingMessages();
  port.Reset();
  port.SendGsReset();
  port.sleeper().Sleep(200);
  if (auto message = TuningSendMessage(port.SendScaleTuning())) notifier.Notify(*message);
  status.SetStatusText(Translated("DeviceSwitch", "音源変更処理終了"));
  state.SoundingNotes = 0;
}

}  // namespace tonewell
