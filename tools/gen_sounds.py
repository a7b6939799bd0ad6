#!/usr/bin/env python3
"""Synthesises the interface sounds into data/sounds/ as mono 16-bit 44100 Hz WAV.

Python 3 standard library only. Every clip starts and ends at zero with a smooth envelope
(no clicks), the noise is seeded so the files come out the same on every run, and all clips
are scaled to one RMS over their sounding part (the tick's trailing silence is left out)
with every peak below -1 dBFS.

Usage: python3 tools/gen_sounds.py [output root, default: the repository]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TARGET_RMS_DB = -20.0      # common loudness; lowered for all if a clip would peak too high
PEAK_MAX_DB = -1.5         # a little under -1 dBFS so 16-bit rounding cannot cross it


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def samples(dur):
    return int(round(dur * RATE))


# ---------------------------------------------------------------- building blocks

def envelope(n, attack, tau, release=0.012):
    """Raised-cosine attack, exponential decay with time constant tau, and a cosine
    release over the last samples so the clip ends at exactly zero."""
    na, nr = max(1, samples(attack)), max(1, samples(release))
    out = []
    for i in range(n):
        t = i / RATE
        a = 0.5 - 0.5 * math.cos(math.pi * min(1.0, i / na))
        d = math.exp(-max(0.0, t - attack) / tau) if tau else 1.0
        r = 0.5 - 0.5 * math.cos(math.pi * min(1.0, (n - 1 - i) / nr))
        out.append(a * d * r)
    return out


def tone(n, freq, shape="sine", harmonics=()):
    """Oscillator; freq is a number or a function of time (a glide). harmonics adds
    (multiple, level) partials over a sine."""
    out, phase = [], 0.0
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        if shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        for mult, level in harmonics:
            v += level * math.sin(mult * phase)
        out.append(v)
        phase += 2 * math.pi * f / RATE
    return out


def noise(n, seed, lowpass=1.0, highpass=0.0):
    """Seeded white noise through a one-pole low-pass (coefficient 0..1, 1 = open) and a
    one-pole high-pass, to colour it."""
    rnd = random.Random(seed)
    out, lp, prev_in, hp = [], 0.0, 0.0, 0.0
    for _ in range(n):
        x = rnd.uniform(-1, 1)
        lp += lowpass * (x - lp)
        hp = (1 - highpass) * (hp + lp - prev_in) if highpass else lp
        prev_in = lp
        out.append(hp)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def add_into(dst, src, at=0, gain=1.0):
    """Mixes src into dst starting at sample at, growing dst if needed."""
    need = at + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[at + i] += gain * v
    return dst


def note(dur, freq, attack, tau, shape="sine", harmonics=(), release=0.012):
    n = samples(dur)
    return mul(tone(n, freq, shape, harmonics), envelope(n, attack, tau, release))


def glide(f0, f1, dur):
    """Exponential pitch glide from f0 to f1 over dur, then holding f1."""
    return lambda t: f0 * (f1 / f0) ** min(1.0, t / dur)


def burst(dur, seed, tau, lowpass=1.0, highpass=0.0, attack=0.0015):
    n = samples(dur)
    return mul(noise(n, seed, lowpass, highpass), envelope(n, attack, tau, min(0.004, dur / 3)))


# ---------------------------------------------------------------- the clips
# Each returns (sounding part, total length in samples); the rest of the total is silence.

def botones():
    """Soft pop: a round tone dropping in pitch, with a breath of noise on the attack."""
    dur = 0.12
    out = note(dur, glide(820, 480, 0.05), 0.003, 0.03, "sine", [(2, 0.18)], release=0.02)
    add_into(out, burst(0.02, 11, 0.004, lowpass=0.35), gain=0.10)
    return out, len(out)


def comprar():
    """Purchase: two bright bell notes a fifth apart, the second ringing on."""
    bell = [(2, 0.25), (3, 0.08)]
    out = note(0.14, 1046.5, 0.003, 0.05, "sine", bell, release=0.03)
    add_into(out, note(0.27, 1568.0, 0.003, 0.08, "sine", bell, release=0.06), samples(0.085))
    add_into(out, burst(0.015, 23, 0.003, lowpass=0.8, highpass=0.6), gain=0.05)
    return out, len(out)


def boton_negativo():
    """Refused: a low soft buzz, lower and shorter than the button pop."""
    dur = 0.09
    out = note(dur, glide(190, 140, 0.06), 0.004, 0.035, "triangle", [(2, 0.12)], release=0.02)
    add_into(out, burst(0.03, 37, 0.01, lowpass=0.08), gain=0.12)
    return out, len(out)


def reloj():
    """One soft wooden tick, then silence to exactly one second, so it loops once a second."""
    dur = 0.08
    out = note(dur, 1900.0, 0.001, 0.016, "sine", [(2.7, 0.2)], release=0.025)
    add_into(out, note(dur, 950.0, 0.0015, 0.024, "sine", (), release=0.025), gain=0.6)
    add_into(out, burst(0.012, 41, 0.002, lowpass=0.6, highpass=0.3), gain=0.18)
    return out, samples(1.0)


def estrella():
    """Star: a note sweeping up an octave with a shimmer, and a few sparkles over it."""
    dur = 0.36
    n = samples(dur)
    body = tone(n, glide(880, 1760, 0.14), "sine", [(2, 0.2), (3, 0.06)])
    shimmer = [1 + 0.25 * math.sin(2 * math.pi * 22 * i / RATE) for i in range(n)]
    out = mul(mul(body, shimmer), envelope(n, 0.01, 0.11, 0.06))
    rnd = random.Random(53)
    for k in range(5):
        at = samples(0.05 + 0.055 * k + rnd.uniform(0, 0.02))
        f = rnd.choice([3136.0, 3520.0, 3951.1, 4186.0])
        spark = note(0.05, f, 0.002, 0.012, "sine", (), release=0.015)
        add_into(out, spark[:max(0, n - at)], at, gain=0.35 * (1 - 0.12 * k))
    return out[:n], n


def inicio():
    """Start: a quick rising arpeggio, C E G C."""
    out = []
    step = 0.065
    freqs = [523.25, 659.25, 783.99, 1046.5]
    for k, f in enumerate(freqs):
        last = k == len(freqs) - 1
        d = 0.165 if last else 0.12
        add_into(out, note(d, f, 0.004, 0.07 if last else 0.045, "triangle", [(2, 0.1)],
                           release=0.04 if last else 0.03), samples(k * step))
    return out, len(out)


def cmd_opcion():
    """Option reveal: a very short, gentle sine blip."""
    dur = 0.06
    out = note(dur, glide(1100, 1320, 0.03), 0.006, 0.025, "sine", (), release=0.02)
    return out, len(out)


CLIPS = {
    "botones": botones, "comprar": comprar, "botonNegativo": boton_negativo,
    "reloj": reloj, "estrella": estrella, "inicio": inicio, "cmdOpcion": cmd_opcion,
}


# ---------------------------------------------------------------- output

def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs))


def write_wav(path, xs):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in xs)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "data", "sounds")
    os.makedirs(folder, exist_ok=True)
    made = {name: fn() for name, fn in CLIPS.items()}
    # one gain per clip to the common RMS; the common RMS drops if any clip would peak too high
    peak_max = 10 ** (PEAK_MAX_DB / 20)
    target = 10 ** (TARGET_RMS_DB / 20)
    for sound, _ in made.values():
        target = min(target, peak_max * rms(sound) / max(abs(x) for x in sound))
    for name, (sound, total) in made.items():
        g = target / rms(sound)
        xs = [x * g for x in sound] + [0.0] * (total - len(sound))
        path = os.path.join(folder, name + ".wav")
        write_wav(path, xs)
        with wave.open(path, "rb") as w:
            raw = w.readframes(w.getnframes())
            got = [v / 32767 for v in struct.unpack(f"<{w.getnframes()}h", raw)]
        part = got[:len(sound)]
        print(f"{name + '.wav':20s} {total / RATE:6.3f} s  sounding {len(sound) / RATE:5.3f} s  "
              f"RMS {db(rms(part)):6.2f} dBFS  peak {db(max(abs(v) for v in got)):6.2f} dBFS")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
