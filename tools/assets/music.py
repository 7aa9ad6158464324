"""The two music loops, written out note by note: e-piano chords, a mallet melody and a round
bass, with soft percussion on the board. Notes that ring past the loop's end are wrapped to
its start, so the file loops without a seam. Both are in C major, like the effects.
"""
from synth import decay_env, epiano, finish_loop, frames, glide, lowpass, mallet, midi, mix, noise, partials, shape

RATE = 22050

# Chords as (bass note, voicing).
C = (48, (60, 64, 67))
AM = (45, (57, 60, 64))
F = (41, (57, 60, 65))
G = (43, (59, 62, 67))
EM = (40, (59, 64, 67))
DM7 = (38, (57, 60, 62, 65))
G7 = (43, (59, 62, 65, 67))

# Melodies: one list per bar of (beat, note, beats).
MENU_CHORDS = [C, AM, F, G, C, EM, F, G, AM, F, DM7, G7]
MENU_MELODY = [
    [(0, 76, 1.5), (1.5, 74, 0.5), (2, 72, 1), (3, 79, 1)],
    [(0, 81, 1.5), (1.5, 79, 0.5), (2, 76, 2)],
    [(0, 77, 1), (1, 81, 1), (2, 84, 1.5), (3.5, 81, 0.5)],
    [(0, 79, 1.5), (1.5, 81, 0.5), (2, 79, 1), (3, 74, 1)],
    [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 83, 0.5)],
    [(0, 83, 1), (1, 79, 1), (2, 76, 2)],
    [(0, 81, 1), (1, 84, 1), (2, 81, 1), (3, 77, 1)],
    [(0, 79, 3)],
    [(0, 84, 1.5), (1.5, 83, 0.5), (2, 81, 1), (3, 76, 1)],
    [(0, 77, 1), (1, 81, 1), (2, 84, 2)],
    [(0, 86, 1), (1, 84, 1), (2, 81, 1), (3, 77, 1)],
    [(0, 79, 1.5), (1.5, 77, 0.5), (2, 74, 1), (3, 71, 1)],
]

GAME_CHORDS = [F, G, EM, AM, F, G, C, C] * 2
GAME_MELODY = [
    [(0, 81, .5), (.5, 84, .5), (1, 81, .5), (1.5, 79, .5), (2, 77, 1.5), (3.5, 79, .5)],
    [(0, 81, .5), (.5, 83, .5), (1, 86, 1), (2, 83, 1), (3, 79, 1)],
    [(0, 79, .5), (.5, 83, .5), (1, 88, 1.5), (2.5, 86, .5), (3, 83, 1)],
    [(0, 84, 1), (1, 81, 1), (2, 76, 2)],
    [(0, 77, .5), (.5, 81, .5), (1, 84, 1), (2, 81, .5), (2.5, 84, .5), (3, 86, 1)],
    [(0, 86, 1), (1, 83, .5), (1.5, 79, .5), (2, 86, 1), (3, 83, 1)],
    [(0, 84, 1.5), (1.5, 79, .5), (2, 76, 1), (3, 79, 1)],
    [(0, 84, 2)],
    [(0, 84, 1), (1, 81, .5), (1.5, 84, .5), (2, 89, 1), (3, 88, .5), (3.5, 86, .5)],
    [(0, 86, 1), (1, 83, 1), (2, 79, 1), (3, 83, 1)],
    [(0, 88, 1), (1, 86, .5), (1.5, 83, .5), (2, 79, 1), (3, 83, 1)],
    [(0, 81, 1.5), (1.5, 79, .5), (2, 76, 1), (3, 81, 1)],
    [(0, 81, .5), (.5, 79, .5), (1, 77, .5), (1.5, 81, .5), (2, 84, 1), (3, 81, 1)],
    [(0, 83, .5), (.5, 81, .5), (1, 79, .5), (1.5, 83, .5), (2, 86, 1), (3, 83, 1)],
    [(0, 84, 1), (1, 88, 1), (2, 91, 1), (3, 88, 1)],
    [(0, 84, 1.5), (3, 79, 1)],
]


class Track:
    """A loop of whole bars; voices are cached by pitch and length, since songs repeat."""

    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.samples = [0.0] * frames(bars * 4 * self.beat, RATE)
        self.cache = {}

    def voice(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]

    def add(self, bar, beat, sound, gain):
        mix(self.samples, sound, (bar * 4 + beat) * self.beat, RATE, gain, wrap=True)

    def note(self, kind, bar, beat, note, beats, gain, ring=0.4):
        seconds = beats * self.beat + ring
        makers = {
            "epiano": lambda: epiano(midi(note), seconds, RATE, decay=1.2),
            "mallet": lambda: mallet(midi(note), seconds, RATE, decay=3.2, bright=0.12),
            "bass": lambda: partials(midi(note), seconds, RATE, [(1, 1, 2.5), (2, 0.3, 5), (3, 0.05, 8)],
                                     attack=0.01, release=0.06),
            "harp": lambda: partials(midi(note), seconds, RATE, [(1, 1, 5), (2, 0.4, 8), (3, 0.15, 12), (4, 0.05, 16)],
                                     attack=0.004, release=0.04),
        }
        self.add(bar, beat, self.voice((kind, note, beats, ring), makers[kind]), gain)


def kick():
    return glide(110, 42, 0.22, RATE, decay=14, attack=0.003)


def hat(rng):
    hiss = noise(0.035, RATE, rng)
    bright = [x - y for x, y in zip(hiss, lowpass(hiss, RATE, lambda f: 5000))]
    return shape(bright, RATE, decay_env(110, attack=0.001))


def menu_theme(_rng):
    track = Track(92, len(MENU_CHORDS))
    for bar, (bass, chord) in enumerate(MENU_CHORDS):
        for n in chord:
            track.note("epiano", bar, 0, n, 2, 0.16)
            track.note("epiano", bar, 2, n, 2, 0.11)
        for step in range(8):  # a quiet harp walking the chord in eighths
            track.note("harp", bar, step * 0.5, chord[(0, 1, 2, 1)[step % 4]] + 12, 0.5, 0.05 if step % 2 else 0.07)
        track.note("bass", bar, 0, bass, 2.5, 0.42)
        track.note("bass", bar, 3, bass + 7, 1, 0.3)
        for beat, n, beats in MENU_MELODY[bar]:
            track.note("mallet", bar, beat, n, beats, 0.3, ring=0.6)
    return finish_loop(track.samples, 0.7)


def game_theme(rng):
    track = Track(120, len(GAME_CHORDS))
    hats = [hat(rng) for _ in range(4)]
    for bar, (bass, chord) in enumerate(GAME_CHORDS):
        for n in chord:
            track.note("epiano", bar, 0, n, 4, 0.08)
            for beat in (0.5, 1.5, 2.5, 3.5):
                track.note("epiano", bar, beat, n, 0.35, 0.1, ring=0.15)
        for beat, offset, beats in ((0, 0, 1.5), (1.5, 0, 0.5), (2, 7, 1), (3, 0, 0.5), (3.5, 12, 0.5)):
            track.note("bass", bar, beat, bass + offset, beats, 0.4, ring=0.12)
        for beat in (0, 2):
            track.add(bar, beat, kick(), 0.35)
        for step in range(8):
            track.add(bar, step * 0.5, hats[(bar + step) % 4], 0.09 if step % 2 else 0.05)
        for beat, n, beats in GAME_MELODY[bar]:
            track.note("mallet", bar, beat, n, beats, 0.28, ring=0.35)
    return finish_loop(track.samples, 0.7)


TRACKS = {"MenuTheme": menu_theme, "GameTheme": game_theme}
