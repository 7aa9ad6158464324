#!/usr/bin/env python3
"""Writes the start screen's jingle: four plucked notes rising through a major chord, each
a sine with a soft second harmonic and a fast decay, as 16-bit mono WAV. Same output every run.

usage: tools/assets/make_start_jingle.py [OUT.wav]   (default: content/sounds/start/StartJingle.wav)
"""
import math
import os
import struct
import sys
import wave

RATE = 44100
NOTES = [(523.25, 0.00), (659.25, 0.11), (783.99, 0.22), (1046.50, 0.33)]  # Hz, start in seconds
NOTE_SECONDS = 0.45
ATTACK = 0.004  # seconds: no click at the start
TOTAL = NOTES[-1][1] + NOTE_SECONDS


def note(t, hz):
    if t < 0 or t > NOTE_SECONDS:
        return 0.0
    envelope = min(1.0, t / ATTACK) * math.exp(-7.0 * t) * (1 - t / NOTE_SECONDS)
    return envelope * (math.sin(2 * math.pi * hz * t) + 0.3 * math.sin(4 * math.pi * hz * t))


def samples():
    for i in range(int(RATE * TOTAL)):
        t = i / RATE
        mix = sum(note(t - start, hz) for hz, start in NOTES)
        yield int(max(-1.0, min(1.0, 0.3 * mix)) * 32767)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds", "start", "StartJingle.wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main()
