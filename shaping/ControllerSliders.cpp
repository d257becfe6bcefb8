/*
 * Carries out one slider move as its table row directs: slider 2 at 50 stores Chorus and sends
 * controller 93.
 */
#include "shaping/ControllerSliders.h"

#include "midi/ShortMessage.h"

namespace tonewell {

void ApplySliderPosition(const ControllerSlider& slider, int position, MidiPort& port,
                         PlayerState& state) {
  if (slider.field != nullptr) state.*slider.field = position;
  // Velocity has no controller, so it is only stored.
  if (slider.controller) port.SendShort(kControlChange, *slider.controller, position);
}

}  // namespace tonewell
