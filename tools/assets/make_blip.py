#!/usr/bin/env python3
"""Writes the demo's click sound: a short sine blip gliding up an octave, with a soft attack
and an exponential fade, as 16-bit mono WAV. Same output every run.

usage: tools/assets/make_blip.py [OUT.wav]   (default: content/sounds/demo/DemoBlip.wav)
"""
import math
import os
import struct
import sys
import wave

RATE = 44100
SECONDS = 0.16
START_HZ, END_HZ = 660.0, 1320.0
ATTACK = 0.005  # seconds: no click at the start


def samples():
    count = int(RATE * SECONDS)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        glide = t / SECONDS
        hz = START_HZ * (END_HZ / START_HZ) ** glide
        phase += 2 * math.pi * hz / RATE
        envelope = min(1.0, t / ATTACK) * math.exp(-5.0 * glide) * (1 - glide)
        yield int(0.6 * 32767 * envelope * math.sin(phase))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds", "demo", "DemoBlip.wav")
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", s) for s in samples()))


if __name__ == "__main__":
    main()
