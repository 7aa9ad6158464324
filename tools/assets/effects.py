"""The effect palette: one entry per effect group, each a list of variations (a group's clip
is picked at random per play, so repeats in a cascade do not tire). Pitched effects keep
to C major pentatonic, the key of both music tracks, so they never clash with the music.
Each builder takes a seeded random source and returns samples; each group has one loudness
(the loudest 50 ms of every variation is brought to it), so a family sounds even.
"""
import math

from synth import (bandpass, bell, decay_env, epiano, glide, hump, lowpass, mallet, midi, mix, noise,
                   pluck, shape, woodblock)

RATE = 22050


def tick_noise(rng, seconds=0.012, cutoff=3000.0):
    """The soft 'tock' of a mallet or finger meeting something."""
    burst = lowpass(noise(seconds, RATE, rng), RATE, lambda f: cutoff)
    return shape(burst, RATE, decay_env(300.0, attack=0.0005))


def whoosh(rng, seconds, f0, f1, rise):
    air = bandpass(noise(seconds, RATE, rng), RATE, lambda f: f0 * (f1 / f0) ** f, q=1.2)
    return shape(air, RATE, hump(seconds, rise))


def thump(freq, seconds=0.45, decay=7.0):
    return glide(freq, freq * 0.38, seconds, RATE, decay=decay, harmonic=0.15, attack=0.004)


def pop(f0=900.0, f1=260.0, seconds=0.06):
    return glide(f0, f1, seconds, RATE, decay=40.0, attack=0.002)


def grains(rng, count, span, seconds, cutoff, decay):
    """Little noise bursts scattered over `span` seconds: crunches, cracks, rustles."""
    out = []
    for _ in range(count):
        g = lowpass(noise(seconds, RATE, rng), RATE, lambda f: cutoff * (1 - 0.6 * f))
        mix(out, shape(g, RATE, decay_env(decay, attack=0.001)), rng.uniform(0, span), RATE, rng.uniform(0.5, 1))
    return out


# --- the board's everyday sounds ---------------------------------------------------------

def chip_crush(note):
    def build(rng):
        out = mallet(midi(note), 0.34, RATE, decay=11, bright=0.25)
        mix(out, tick_noise(rng), 0, RATE, 0.25)
        mix(out, mallet(midi(note + 12), 0.2, RATE, decay=20, bright=0.1), 0.018, RATE, 0.18)
        return out
    return build


def chip_hit(note):
    def build(rng):
        out = mallet(midi(note), 0.13, RATE, decay=28, bright=0.2)
        mix(out, tick_noise(rng, cutoff=2200), 0, RATE, 0.3)
        return out
    return build


def swap_success(f0, f1):
    def build(rng):
        out = whoosh(rng, 0.17, f0, f1 * 3, 0.06)
        mix(out, glide(f0, f1, 0.15, RATE, decay=14, attack=0.01), 0.01, RATE, 0.3)
        return out
    return build


def swap_failed(first, second):
    def build(rng):
        out = glide(midi(first), midi(first - 1), 0.15, RATE, decay=9, harmonic=0.2, attack=0.006)
        mix(out, glide(midi(second), midi(second - 1), 0.24, RATE, decay=8, harmonic=0.2, attack=0.006), 0.12, RATE)
        return out
    return build


# --- pieces being made ---------------------------------------------------------------

def create(notes, spacing, ring=0.5, sparkle=False):
    def build(rng):
        out = pop()
        for i, n in enumerate(notes):
            mix(out, bell(midi(n), ring, RATE, decay=5), 0.04 + i * spacing, RATE, 0.6)
        if sparkle:
            mix(out, bell(midi(notes[-1] + 12), ring, RATE, decay=7), 0.04 + len(notes) * spacing, RATE, 0.25)
        return out
    return build


def ladybird_create(base):
    def build(rng):
        out = glide(base, base * 1.5, 0.06, RATE, decay=10, harmonic=0.15)
        mix(out, glide(base * 1.12, base * 1.7, 0.08, RATE, decay=12, harmonic=0.15), 0.085, RATE)
        return out
    return build


def rainbow_create(notes, spacing):
    def build(rng):
        out = []
        for i, n in enumerate(notes):
            mix(out, pluck(midi(n), 0.5, RATE, rng, damping=0.996), i * spacing, RATE, 0.5)
        return out
    return build


def sugar_create(notes):
    def build(rng):
        out = []
        for i, n in enumerate(notes):
            mix(out, bell(midi(n), 0.45, RATE, decay=6), i * 0.07, RATE, 0.7)
        return out
    return build


def weed_create(note):
    def build(rng):
        rustle = bandpass(noise(0.38, RATE, rng), RATE, lambda f: 2200 + 1800 * f, q=2.0)
        flutter = [0.6 + 0.4 * math.sin(math.tau * 37 * i / RATE) for i in range(len(rustle))]
        out = shape([v * a for v, a in zip(rustle, flutter)], RATE, hump(0.38, 0.15))
        mix(out, pluck(midi(note), 0.3, RATE, rng), 0.12, RATE, 0.5)
        return out
    return build


# --- pieces and blockers breaking ------------------------------------------------------

def bomb_crush(freq, rise):
    def build(rng):
        out = whoosh(rng, rise + 0.04, 300, 2400, rise)
        boom = thump(freq, 0.55, 6.5)
        rumble = lowpass(noise(0.4, RATE, rng), RATE, lambda f: 900 - 700 * f)
        mix(boom, shape(rumble, RATE, decay_env(9)), 0, RATE, 0.35)
        mix(out, boom, rise, RATE, 1.2)
        return out
    return build


def cross_crush(f0, f1):
    def build(rng):
        zip_ = glide(f0, f1, 0.16, RATE, decay=9, harmonic=0.2, vibrato=(35, 0.03))
        out = list(zip_)
        mix(out, glide(f0 * 0.8, f1 * 0.8, 0.16, RATE, decay=9, harmonic=0.2, vibrato=(30, 0.03)), 0.07, RATE, 0.9)
        mix(out, thump(100, 0.35, 9), 0.03, RATE, 0.7)
        return out
    return build


def color_crush(top, bottom):
    def build(rng):
        out = []
        for detune in (1.0, 1.013, 0.987):
            mix(out, glide(top * detune, bottom, 0.55, RATE, decay=4.5, vibrato=(23, 0.02)), 0, RATE, 0.4)
        crackle = bandpass(grains(rng, 18, 0.55, 0.012, 4000, 250), RATE, lambda f: 2500, q=1.0)
        mix(out, crackle, 0.02, RATE, 0.6)
        for i, n in enumerate((96, 91, 88)):
            mix(out, bell(midi(n), 0.35, RATE, decay=8), 0.25 + 0.07 * i, RATE, 0.2)
        mix(out, thump(90, 0.4, 8), 0, RATE, 0.6)
        return out
    return build


def ladybird_crush(base):
    def build(rng):
        out = glide(base, base * 2, 0.3, RATE, decay=5, harmonic=0.1)
        out = [v * (0.55 + 0.45 * math.sin(math.tau * 28 * i / RATE)) for i, v in enumerate(out)]
        mix(out, pop(1100, 400, 0.07), 0.28, RATE, 0.8)
        return out
    return build


def rainbow_crush(notes):
    def build(rng):
        out = whoosh(rng, 0.5, 1500, 5000, 0.2)
        out = [0.3 * v for v in out]
        for i, n in enumerate(notes):
            mix(out, bell(midi(n), 0.45, RATE, decay=6), i * 0.045, RATE, 0.5)
        return out
    return build


def sugar_crush(notes):
    def build(rng):
        out = bandpass(grains(rng, 4, 0.06, 0.015, 5000, 200), RATE, lambda f: 2600, q=1.2)
        out = [0.5 * v for v in out]
        for n in notes:
            mix(out, mallet(midi(n), 0.3, RATE, decay=12, bright=0.3), 0.02, RATE, 0.5)
        return out
    return build


def stone_crush(freq, count):
    def build(rng):
        out = grains(rng, count, 0.12, 0.05, 1400, 45)
        mix(out, thump(freq, 0.4, 9), 0, RATE, 0.7)
        return out
    return build


def block_crush(notes):
    def build(rng):
        out = []
        for i, f in enumerate(notes):
            mix(out, woodblock(f, 0.18, RATE, decay=30), i * rng.uniform(0.035, 0.05), RATE, 0.8)
        mix(out, grains(rng, 5, 0.12, 0.03, 2200, 90), 0, RATE, 0.5)
        return out
    return build


def block_hit(freq):
    def build(rng):
        out = woodblock(freq, 0.13, RATE, decay=38)
        mix(out, tick_noise(rng, cutoff=2500), 0, RATE, 0.2)
        return out
    return build


def jelly_crush(f0, f1):
    def build(rng):
        out = glide(f0, f1, 0.12, RATE, decay=4, harmonic=0.1)
        mix(out, glide(f1, f1 * 0.9, 0.22, RATE, decay=10, harmonic=0.1, vibrato=(9, 0.08)), 0.12, RATE)
        mix(out, shape(lowpass(noise(0.04, RATE, rng), RATE, lambda f: 1200), RATE, decay_env(70)), 0, RATE, 0.5)
        return out
    return build


def jelly_hit(freq):
    def build(rng):
        return glide(freq, freq * 1.15, 0.16, RATE, decay=14, harmonic=0.1, vibrato=(13, 0.1))
    return build


def weed_crush(gap):
    def build(rng):
        out = []
        for i in range(2):
            snip = bandpass(noise(0.02, RATE, rng), RATE, lambda f: 4500, q=3.0)
            mix(out, shape(snip, RATE, decay_env(160, attack=0.001)), i * gap, RATE)
        rustle = bandpass(noise(0.22, RATE, rng), RATE, lambda f: 3000 - 1200 * f, q=2.0)
        mix(out, shape(rustle, RATE, hump(0.22, 0.03)), gap, RATE, 0.4)
        return out
    return build


# --- boosters and the session --------------------------------------------------------------

def magic_finger(notes):
    def build(rng):
        out = whoosh(rng, 0.6, 800, 5000, 0.35)
        out = [0.2 * v for v in out]
        for i, n in enumerate(notes):
            mix(out, bell(midi(n), 0.4, RATE, decay=7), i * 0.038, RATE, 0.45)
        return out
    return build


def shuffle(count, spacing):
    def build(rng):
        out = []
        for i in range(count):
            flick = bandpass(noise(0.03, RATE, rng), RATE, lambda f: 1800 + 1500 * f, q=1.5)
            at = i * spacing + rng.uniform(0, spacing * 0.3)
            level = math.sin(math.pi * (i + 0.5) / count)
            mix(out, shape(flick, RATE, decay_env(120, attack=0.002)), at, RATE, level)
        return out
    return build


def no_more_moves(rng):
    out = epiano(midi(74), 0.5, RATE, decay=3)
    mix(out, epiano(midi(69), 0.7, RATE, decay=2.5), 0.25, RATE)
    mix(out, epiano(midi(57), 0.7, RATE, decay=2.5), 0.25, RATE, 0.5)
    return out


def time_warning(freq):
    def build(rng):
        return woodblock(freq, 0.07, RATE, decay=60)
    return build


def ui_button(f0):
    def build(rng):
        out = pop(f0, f0 / 2, 0.06)
        mix(out, tick_noise(rng, 0.004, 4000), 0, RATE, 0.2)
        return out
    return build


def buy(coins):
    def build(rng):
        out = []
        for i in range(coins):
            at = i * 0.09
            mix(out, bell(midi(93), 0.08, RATE, decay=12), at, RATE, 0.6)
            mix(out, bell(midi(100), 0.45, RATE, decay=6), at + 0.07, RATE, 0.7)
        return out
    return build


def arpeggio(notes, spacing, hold, chord=(), bass=None):
    """Rising phrase in mallet and bell, optionally landing on a held chord."""
    def build(rng):
        out = []
        for i, n in enumerate(notes):
            at = i * spacing
            mix(out, mallet(midi(n), 0.4, RATE, decay=7, bright=0.2), at, RATE, 0.6)
            mix(out, bell(midi(n + 12), 0.3, RATE, decay=8), at, RATE, 0.15)
        land = len(notes) * spacing
        for n in chord:
            mix(out, epiano(midi(n), hold, RATE, decay=2.2), land, RATE, 0.35)
        if bass:
            mix(out, epiano(midi(bass), hold, RATE, decay=2), land, RATE, 0.4)
        if chord:
            mix(out, bell(midi(chord[-1] + 12), 0.5, RATE, decay=5), land + 0.05, RATE, 0.2)
        return out
    return build


def you_lose(rng):
    out = []
    for i, (n, length) in enumerate(((76, 0.3), (74, 0.3), (72, 0.3), (69, 0.4))):
        mix(out, epiano(midi(n), length + 0.2, RATE, decay=2.6), i * 0.19, RATE, 0.6)
    mix(out, epiano(midi(45), 0.6, RATE, decay=2.4), 0.57, RATE, 0.45)
    return out


# --- what only shows: combo words, the result page, the welcome ----------------------------

def combo(note):
    """A bright chime for a combo word; the chain climbs the pentatonic scale one note a word."""
    def build(rng):
        out = whoosh(rng, 0.22, 1200, 6000, 0.05)
        out = [0.18 * v for v in out]
        mix(out, mallet(midi(note), 0.5, RATE, decay=6, bright=0.35), 0.02, RATE, 0.7)
        mix(out, bell(midi(note + 12), 0.6, RATE, decay=5), 0.03, RATE, 0.35)
        mix(out, bell(midi(note + 24), 0.3, RATE, decay=9), 0.07, RATE, 0.12)
        return out
    return build


def star_pop(note):
    """A star landing on the result page: a pop and a bell, each star a step higher."""
    def build(rng):
        out = pop(1200, 420, 0.07)
        mix(out, tick_noise(rng, 0.01, 5000), 0, RATE, 0.3)
        mix(out, bell(midi(note), 0.7, RATE, decay=4.5), 0.02, RATE, 0.8)
        mix(out, bell(midi(note + 12), 0.5, RATE, decay=6), 0.05, RATE, 0.3)
        return out
    return build


def confetti(rng):
    """Two party poppers and the paper crackling down, a sparkle over it."""
    out = []
    for at in (0.0, 0.07):
        burst = bandpass(noise(0.09, RATE, rng), RATE, lambda f: 2500 - 1500 * f, q=0.9)
        mix(out, shape(burst, RATE, decay_env(35.0, attack=0.001)), at, RATE, 0.9)
    mix(out, grains(rng, 26, 0.9, 0.02, 6000, 160.0), 0.1, RATE, 0.35)
    for i, n in enumerate((96, 100, 103, 108)):
        mix(out, bell(midi(n), 0.35, RATE, decay=8), 0.12 + i * 0.06, RATE, 0.25)
    return out


def rumble(freq):
    """The low jolt under a big blast, felt as much as heard."""
    def build(rng):
        out = thump(freq, 0.6, 5.0)
        low = lowpass(noise(0.5, RATE, rng), RATE, lambda f: 300 - 200 * f)
        mix(out, shape(low, RATE, decay_env(7.0, attack=0.005)), 0, RATE, 0.6)
        return out
    return build


def booster_ready(rng):
    """A booster in hand: a soft rise, then two notes asking for a tap."""
    out = whoosh(rng, 0.25, 600, 2400, 0.18)
    out = [0.3 * v for v in out]
    mix(out, mallet(midi(79), 0.25, RATE, decay=12, bright=0.2), 0.12, RATE, 0.5)
    mix(out, mallet(midi(84), 0.35, RATE, decay=10, bright=0.2), 0.21, RATE, 0.55)
    return out


def card_show(rng):
    """A welcome card opening: a warm, unhurried chime."""
    out = []
    for i, n in enumerate((72, 76, 79, 84)):
        mix(out, epiano(midi(n), 0.7, RATE, decay=2.6), i * 0.06, RATE, 0.4)
    mix(out, bell(midi(96), 0.6, RATE, decay=5), 0.2, RATE, 0.15)
    return out


# Group name → (loudness, variations). Every name the game plays is here.
GROUPS = {
    "ChipCrush": (0.2, [chip_crush(n) for n in (84, 86, 88, 91, 93)]),
    "ChipHit": (0.14, [chip_hit(n) for n in (67, 69, 72)]),
    "SwapSuccess": (0.14, [swap_success(500, 900), swap_success(560, 1000)]),
    "SwapFailed": (0.17, [swap_failed(76, 72), swap_failed(74, 69)]),
    "CreateBomb": (0.2, [create((91,), 0), create((93,), 0)]),
    "CreateCrossBomb": (0.2, [create((84, 91), 0.06), create((86, 93), 0.06)]),
    "CreateColorBomb": (0.2, [create((84, 88, 91, 96), 0.055, 0.6, True), create((88, 91, 96, 100), 0.055, 0.6, True)]),
    "BombCrush": (0.28, [bomb_crush(115, 0.2), bomb_crush(130, 0.17), bomb_crush(100, 0.22)]),
    "CrossBombCrush": (0.25, [cross_crush(1500, 400), cross_crush(1300, 350)]),
    "ColorBombCrush": (0.26, [color_crush(2000, 160), color_crush(1800, 140)]),
    "LadybirdCreate": (0.17, [ladybird_create(1200), ladybird_create(1350)]),
    "LadybirdCrush": (0.18, [ladybird_crush(700), ladybird_crush(780)]),
    "RainbowHeartCreate": (0.17, [rainbow_create((72, 74, 76, 77, 79, 81, 83, 84), 0.045),
                                   rainbow_create((72, 76, 79, 81, 84, 88, 91, 93, 96), 0.035)]),
    "RainbowHeartCrush": (0.19, [rainbow_crush((96, 93, 91, 88, 86, 84)), rainbow_crush((100, 96, 93, 91, 88, 84))]),
    "SugarCreate": (0.16, [sugar_create((100, 103)), sugar_create((98, 103))]),
    "SugarCrush": (0.16, [sugar_crush((84, 88)), sugar_crush((86, 91))]),
    "StoneCrush": (0.2, [stone_crush(95, 5), stone_crush(85, 6), stone_crush(105, 4)]),
    "BlockCrush": (0.18, [block_crush((420, 350, 300)), block_crush((460, 380, 330)), block_crush((400, 320, 360))]),
    "BlockHit": (0.13, [block_hit(f) for f in (360, 420, 480)]),
    "JellyCrush": (0.2, [jelly_crush(250, 700), jelly_crush(280, 760), jelly_crush(230, 640)]),
    "JellyHit": (0.15, [jelly_hit(f) for f in (380, 440, 500)]),
    "WeedCreate": (0.12, [weed_create(79), weed_create(81)]),
    "WeedCrush": (0.12, [weed_crush(0.07), weed_crush(0.055)]),
    "MagicFinger": (0.18, [magic_finger((84, 86, 88, 91, 93, 96)), magic_finger((86, 88, 91, 93, 96, 98))]),
    "Shuffle": (0.12, [shuffle(12, 0.045), shuffle(10, 0.055)]),
    "NoMoreMoves": (0.19, [no_more_moves]),
    "TimeWarning": (0.12, [time_warning(1800), time_warning(1450)]),
    "UIButton": (0.14, [ui_button(1400), ui_button(1200)]),
    "Buy": (0.2, [buy(1), buy(2)]),
    "TargetIsReached": (0.22, [arpeggio((84, 88, 91, 96), 0.07, 0.6)]),
    "YouWin": (0.22, [arpeggio((72, 76, 79, 84), 0.09, 0.8, chord=(72, 76, 79, 84), bass=48),
                       arpeggio((79, 84, 88, 91), 0.09, 0.8, chord=(76, 79, 84, 88), bass=48)]),
    "YouLose": (0.2, [you_lose]),
    "Combo1": (0.2, [combo(84)]),
    "Combo2": (0.2, [combo(86)]),
    "Combo3": (0.2, [combo(88)]),
    "Combo4": (0.2, [combo(91)]),
    "Combo5": (0.2, [combo(93)]),
    "Combo6": (0.2, [combo(96)]),
    "StarPop1": (0.22, [star_pop(79)]),
    "StarPop2": (0.22, [star_pop(84)]),
    "StarPop3": (0.22, [star_pop(88)]),
    "Confetti": (0.2, [confetti]),
    "Rumble": (0.26, [rumble(55), rumble(62)]),
    "BoosterReady": (0.14, [booster_ready]),
    "CardShow": (0.16, [card_show]),
}
