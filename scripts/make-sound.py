#!/usr/bin/env python3
"""Composes the About box's sound: resources/sound/about.wav, 4 seconds of 16-bit
PCM, mono, 22,050 samples per second.

Needs only Python 3 and its standard library. Run it from anywhere:
    python3 scripts/make-sound.py
and commit the file it writes; the build uses it as it is.

The jingle is a rising Cmaj9 arpeggio in a soft FM electric-piano voice that
lands on an open C chord, with a light echo. The result is normalised to a peak
of about -1 dBFS and faded to silence at the very end, so it never clips and
never ends in a click.
"""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
SECONDS = 4.0
PEAK = 0.89  # about -1 dBFS
OUT = Path(__file__).resolve().parent.parent / "resources" / "sound" / "about.wav"

# (start in seconds, MIDI note, loudness, decay time constant in seconds)
ARPEGGIO = [(0.00, 72, 0.8, 0.5), (0.15, 76, 0.75, 0.5), (0.30, 79, 0.75, 0.5),
            (0.45, 83, 0.7, 0.5), (0.60, 86, 0.7, 0.6)]
FINAL_CHORD = [(0.95, note, 0.55, 1.3) for note in (60, 67, 72, 76, 79)]


def frequency(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def add_note(buffer, start, note, loudness, decay):
    """A two-operator FM voice: the modulation index fades faster than the tone,
    so each note starts bright and mellows, like a struck tine."""
    f = frequency(note)
    first = int(start * RATE)
    attack = 0.004
    for i in range(first, len(buffer)):
        t = (i - first) / RATE
        envelope = min(1.0, t / attack) * math.exp(-t / decay)
        if envelope < 1e-4 and t > attack:
            break
        index = 1.6 * math.exp(-t / (decay * 0.35))
        phase = 2 * math.pi * f * t
        buffer[i] += loudness * envelope * math.sin(phase + index * math.sin(phase))


def add_echo(buffer, delay, gain):
    lag = int(delay * RATE)
    for i in range(lag, len(buffer)):
        buffer[i] += gain * buffer[i - lag]


def compose():
    buffer = [0.0] * int(SECONDS * RATE)
    for start, note, loudness, decay in ARPEGGIO + FINAL_CHORD:
        add_note(buffer, start, note, loudness, decay)
    add_echo(buffer, 0.21, 0.28)
    fade = int(0.35 * RATE)
    for k in range(fade):
        buffer[len(buffer) - fade + k] *= 0.5 * (1 + math.cos(math.pi * (k + 1) / fade))
    scale = PEAK / max(abs(v) for v in buffer)
    return [int(round(v * scale * 32767)) for v in buffer]


def main():
    samples = compose()
    OUT.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    print(f"wrote {OUT} ({len(samples)} samples)")


if __name__ == "__main__":
    main()
