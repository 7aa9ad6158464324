"""Small synthesis kit for the game's sounds: voices (mallets, bells, plucks, glides,
noise through filters), mixing and the finishing every clip gets (no DC, no clicks, a set
peak). Plain float lists, standard library only, so every run writes the same bytes.
"""
import array
import math
import sys
import wave

TAU = 2 * math.pi


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def frames(seconds, rate):
    return max(1, int(round(seconds * rate)))


def mix(dst, src, at, rate, gain=1.0, wrap=False):
    """Adds src into dst from `at` seconds on; grows dst, or wraps round it for loops."""
    start = int(round(at * rate))
    if wrap:
        n = len(dst)
        start %= n
        while src:
            part, src = src[:n - start], src[n - start:]
            dst[start:start + len(part)] = [a + gain * b for a, b in zip(dst[start:start + len(part)], part)]
            start = 0
        return dst
    need = start + len(src)
    if len(dst) < need:
        dst.extend([0.0] * (need - len(dst)))
    dst[start:need] = [a + gain * b for a, b in zip(dst[start:need], src)]
    return dst


def ramp_in(samples, seconds, rate):
    n = min(len(samples), frames(seconds, rate))
    for i in range(n):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


def ramp_out(samples, seconds, rate):
    n = min(len(samples), frames(seconds, rate))
    total = len(samples)
    for i in range(n):
        samples[total - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return samples


def partials(freq, seconds, rate, parts, attack=0.003, release=0.02):
    """Additive tone: parts are (frequency ratio, amplitude, decay per second)."""
    n = frames(seconds, rate)
    out = [0.0] * n
    for ratio, amp, decay in parts:
        f = freq * ratio
        if f >= 0.45 * rate:
            continue  # above what the rate can carry: it would fold back as a whine
        w = TAU * f / rate
        k = math.exp(-decay / rate)
        e = amp
        for i in range(n):
            out[i] += e * math.sin(w * i)
            e *= k
    ramp_in(out, attack, rate)
    return ramp_out(out, release, rate)


def mallet(freq, seconds, rate, decay=9.0, bright=0.3):
    """Marimba-like: a round fundamental over the bar's quick inharmonic overtones."""
    return partials(freq, seconds, rate, [(1, 1, decay), (3.93, bright, decay * 3.5), (9.2, bright * 0.2, decay * 7)])


def bell(freq, seconds, rate, decay=4.0):
    """Glockenspiel-like chime with slightly stretched partials."""
    return partials(freq, seconds, rate,
                    [(1, 1, decay), (2.76, 0.35, decay * 1.6), (5.4, 0.15, decay * 2.5), (8.93, 0.06, decay * 4)],
                    attack=0.002)


def epiano(freq, seconds, rate, decay=1.8):
    """Soft electric-piano voice for chords and gentle phrases."""
    return partials(freq, seconds, rate, [(1, 1, decay), (2, 0.3, decay * 2), (3, 0.07, decay * 3.5)],
                    attack=0.008, release=0.05)


def woodblock(freq, seconds, rate, decay=35.0):
    return partials(freq, seconds, rate, [(1, 1, decay), (2.42, 0.45, decay * 1.4), (4.1, 0.15, decay * 2)],
                    attack=0.001, release=0.01)


def pluck(freq, seconds, rate, rng, damping=0.996, softness=0.5):
    """Karplus-Strong string: a softened noise burst circulating in a delay line."""
    period = max(2, int(round(rate / freq)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    for _ in range(2):  # pre-soften the burst so the attack is round, not scratchy
        line = [(1 - softness) * line[i] + softness * line[i - 1] for i in range(period)]
    mean = sum(line) / period
    line = [v - mean for v in line]
    n = frames(seconds, rate)
    out = [0.0] * n
    prev = line[-1]
    for i in range(n):
        j = i % period
        v = line[j]
        out[i] = v
        line[j] = damping * 0.5 * (v + prev)
        prev = v
    ramp_in(out, 0.002, rate)
    return ramp_out(out, 0.03, rate)


def glide(f0, f1, seconds, rate, decay=0.0, harmonic=0.0, vibrato=(0.0, 0.0), attack=0.003):
    """A sine sliding exponentially from f0 to f1, with optional vibrato (Hz, depth)."""
    n = frames(seconds, rate)
    out = [0.0] * n
    phase = 0.0
    vib_hz, vib_depth = vibrato
    for i in range(n):
        t = i / rate
        f = f0 * (f1 / f0) ** (i / n)
        if vib_depth:
            f *= 1 + vib_depth * math.sin(TAU * vib_hz * t)
        phase += TAU * f / rate
        out[i] = math.exp(-decay * t) * (math.sin(phase) + harmonic * math.sin(2 * phase))
    ramp_in(out, attack, rate)
    return ramp_out(out, 0.01, rate)


def noise(seconds, rate, rng):
    return [rng.uniform(-1, 1) for _ in range(frames(seconds, rate))]


def bandpass(samples, rate, cutoff, q=1.5):
    """State-variable band-pass; cutoff is a function of the fraction of the clip played."""
    low = band = 0.0
    n = len(samples)
    out = [0.0] * n
    damp = 1.0 / q
    for i, x in enumerate(samples):
        f = 2 * math.sin(math.pi * min(cutoff(i / n), 0.2 * rate) / rate)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out[i] = band
    return out


def lowpass(samples, rate, cutoff):
    """One-pole low-pass; cutoff is a function of the fraction of the clip played."""
    y = 0.0
    n = len(samples)
    out = [0.0] * n
    for i, x in enumerate(samples):
        a = 1 - math.exp(-TAU * cutoff(i / n) / rate)
        y += a * (x - y)
        out[i] = y
    return out


def shape(samples, rate, envelope):
    """Multiplies by envelope(t in seconds)."""
    return [v * envelope(i / rate) for i, v in enumerate(samples)]


def decay_env(rate_per_second, attack=0.003):
    return lambda t: min(1.0, t / attack) * math.exp(-rate_per_second * t)


def hump(length, rise):
    """Swells over `rise` seconds, then falls away to zero at `length`."""
    def env(t):
        if t < rise:
            return math.sin(0.5 * math.pi * t / rise) ** 2
        return max(0.0, 1 - (t - rise) / (length - rise)) ** 2
    return env


def dc_block(samples, rate, cutoff=25.0):
    r = math.exp(-TAU * cutoff / rate)
    out = [0.0] * len(samples)
    prev_x = prev_y = 0.0
    for i, x in enumerate(samples):
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out[i] = prev_y
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def loudest(samples, rate, window=0.05):
    """RMS of the loudest stretch: closer to how loud a short sound seems than its peak."""
    n = max(1, min(len(samples), frames(window, rate)))
    best = 0.0
    for start in range(0, len(samples) - n + 1, max(1, n // 4)):
        best = max(best, sum(v * v for v in samples[start:start + n]) / n)
    return math.sqrt(best)


MAX_PEAK = 0.85  # headroom for effects that overlap in a cascade


def finish_effect(samples, rate, loudness):
    """Every effect: no DC, silent first and last samples, the group's loudness, a peak
    well below full scale."""
    out = dc_block(samples, rate)
    mean = sum(out) / len(out)
    out = [v - mean for v in out]
    ramp_in(out, 0.002, rate)
    ramp_out(out, 0.015, rate)
    top = max(abs(v) for v in out) or 1.0
    gain = min(loudness / (loudest(out, rate) or 1.0), MAX_PEAK / top)
    return [v * gain for v in out]


def finish_loop(samples, peak):
    """Music loops: a constant shift keeps the seam continuous where a filter would not."""
    mean = sum(samples) / len(samples)
    return normalise([v - mean for v in samples], peak)


def write_wav(path, samples, rate):
    pcm = array.array("h", [max(-32767, min(32767, int(round(v * 32767)))) for v in samples])
    if sys.byteorder == "big":
        pcm.byteswap()  # WAV is little-endian
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
