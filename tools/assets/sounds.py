"""Synthesised sound effects and the looping music, 16-bit mono 22050 Hz WAV."""

import io
import math
import random
import struct
import wave

RATE = 22050


def wav(samples):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                               for s in samples))
    return buf.getvalue()


def envelope(i, n, attack=0.005, release=0.3):
    """Linear attack, exponential-ish decay to exactly zero at the end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    left = (n - i) / n
    return a * left ** (1 / max(release, 1e-3)) if release else a * left


def tone(dur, f0, f1=None, wave_kind="sine", vol=0.6, attack=0.004, decay=1.0, vibrato=0.0,
         noise=0.0, seed=0):
    """A sweep from f0 to f1 with a shaped envelope; the last sample is 0."""
    n = int(dur * RATE)
    f1 = f0 if f1 is None else f1
    rnd = random.Random(seed)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        f *= 1 + vibrato * math.sin(2 * math.pi * 30 * i / RATE)
        phase += 2 * math.pi * f / RATE
        if wave_kind == "sine":
            v = math.sin(phase)
        elif wave_kind == "square":
            v = 0.5 if math.sin(phase) >= 0 else -0.5
        elif wave_kind == "saw":
            v = ((phase / (2 * math.pi)) % 1.0) * 1.2 - 0.6
        else:
            v = math.sin(phase) * 0.6 + 0.4 * math.sin(2.01 * phase)
        if noise:
            v = v * (1 - noise) + noise * (rnd.random() * 2 - 1)
        a = min(1.0, i / (attack * RATE)) if attack else 1.0
        out.append(vol * v * a * (1 - t) ** decay)
    out[-1] = 0.0
    return out


def mix_into(dst, src, at=0):
    for i, v in enumerate(src):
        if at + i < len(dst):
            dst[at + i] += v


def silence(dur):
    return [0.0] * int(dur * RATE)


def chord(dur, freqs, **kw):
    out = silence(dur)
    for f in freqs:
        mix_into(out, tone(dur, f, vol=0.6 / len(freqs), **kw))
    return out


# Each front and task sound is a different little machine noise.
FRONT = [
    dict(dur=0.25, f0=180, f1=420, wave_kind="saw", vol=0.35, vibrato=0.08, decay=0.6),   # whirr up
    dict(dur=0.18, f0=600, f1=150, vol=0.7, decay=1.5),                                     # plop
    dict(dur=0.3, f0=300, f1=120, wave_kind="square", vol=0.3, noise=0.4, decay=0.8, seed=3),  # squish
    dict(dur=0.35, f0=1320, vol=0.5, wave_kind="bell", decay=2.5),                          # ding
    dict(dur=0.2, f0=220, f1=880, vol=0.5, decay=1.0),                                      # boing up
    dict(dur=0.12, f0=900, f1=500, wave_kind="square", vol=0.3, decay=2.0),                 # tick
    dict(dur=0.3, f0=140, f1=200, wave_kind="saw", vol=0.35, vibrato=0.2, decay=0.5),       # buzz
    dict(dur=0.22, f0=400, f1=400, vol=0.4, noise=0.7, decay=2.0, seed=7),                  # puff
    dict(dur=0.28, f0=988, f1=1480, wave_kind="bell", vol=0.45, decay=2.0),                 # twinkle
    dict(dur=0.16, f0=320, f1=90, wave_kind="square", vol=0.35, decay=1.2),                 # thunk
    dict(dur=0.4, f0=520, f1=260, vol=0.45, vibrato=0.05, decay=1.2),                       # wobble down
]
TASK = [
    dict(dur=0.2, f0=700, f1=1400, vol=0.45, decay=1.4),                                    # zip
    dict(dur=0.3, f0=90, f1=60, wave_kind="saw", vol=0.4, noise=0.3, decay=0.7, seed=11),   # press
    dict(dur=0.15, f0=1760, vol=0.4, wave_kind="bell", decay=3.0),                          # small ding
    dict(dur=0.25, f0=260, f1=190, wave_kind="sine", vol=0.5, vibrato=0.15, decay=1.0),     # squelch
    dict(dur=0.35, f0=240, f1=480, wave_kind="square", vol=0.25, vibrato=0.1, decay=0.7),   # motor
    dict(dur=0.12, f0=500, f1=250, vol=0.4, noise=0.6, decay=2.5, seed=13),                 # pop
    dict(dur=0.3, f0=660, f1=880, wave_kind="bell", vol=0.4, decay=1.8),                    # chime
    dict(dur=0.2, f0=120, f1=360, wave_kind="saw", vol=0.35, decay=1.0),                    # rev
    dict(dur=0.26, f0=800, f1=800, vol=0.3, noise=0.85, decay=1.5, seed=17),                # spray
    dict(dur=0.18, f0=440, f1=330, wave_kind="square", vol=0.3, decay=1.5),                 # blip
    dict(dur=0.32, f0=350, f1=700, vol=0.4, vibrato=0.12, decay=0.9),                       # squeeze
]


def music():
    """An original bouncy tune: 120 bpm, 40 beats (20 s), loops on a whole bar."""
    bpm, beats = 120, 40
    beat = 60 / bpm
    total = int(beats * beat * RATE)
    out = [0.0] * total
    # Scale degrees in C major over a I-vi-IV-V progression, one chord per bar.
    notes = {"C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0,
             "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25, "G5": 783.99}
    bass = [130.81, 110.0, 87.31, 98.0]
    chords = [("C4", "E4", "G4"), ("A4", "C5", "E5"), ("F4", "A4", "C5"), ("G4", "B4", "D5")]
    melody = [
        "E5 G5 E5 C5 D5 E5 G5 -", "C5 E5 D5 C5 A4 C5 E5 -", "F4 A4 C5 A4 G4 A4 C5 -",
        "B4 D5 G5 D5 B4 A4 G4 -", "E5 E5 G5 E5 C5 D5 E5 C5", "A4 C5 E5 C5 A4 G4 A4 -",
        "F4 A4 C5 F4 G4 A4 C5 D5", "G4 B4 D5 B4 G4 - - -", "E5 G5 E5 C5 D5 E5 G5 -",
        "C5 D5 E5 G5 E5 C5 - -",
    ]
    for bar in range(beats // 4):
        start = int(bar * 4 * beat * RATE)
        b = bass[bar % 4]
        for k in range(4):
            mix_into(out, tone(beat * 0.9, b if k % 2 == 0 else b * 1.5, vol=0.22, decay=1.5),
                     start + int(k * beat * RATE))
        for k in (1, 3):
            mix_into(out, chord(beat * 0.6, [notes[n] for n in chords[bar % 4]], decay=1.6),
                     start + int(k * beat * RATE))
            mix_into(out, tone(0.05, 3000, 3000, vol=0.05, noise=1.0, decay=2, seed=bar * 4 + k),
                     start + int(k * beat * RATE))
        for k, n in enumerate(melody[bar].split()):
            if n != "-":
                mix_into(out, tone(beat * 0.45, notes[n], wave_kind="bell", vol=0.28, decay=1.2),
                         start + int(k * beat / 2 * RATE))
    peak = max(abs(v) for v in out)
    out = [v * 0.8 / peak for v in out]
    out[0] = out[-1] = 0.0  # every note ends before the loop point, so this is already silent
    return out


def sounds():
    out = [
        ("Press", tone(0.14, 220, 110, wave_kind="square", vol=0.4, decay=1.5)),
        ("Ok", tone(0.08, 880, vol=0.45) + tone(0.16, 1320, vol=0.45, wave_kind="bell", decay=1.6)),
        ("Click", tone(0.06, 1200, 800, vol=0.45, decay=2.0)),
        ("Coin", tone(0.07, 988, vol=0.4, wave_kind="square") + tone(0.3, 1319, vol=0.4,
                                                                     wave_kind="square", decay=1.8)),
        ("Fail", tone(0.18, 330, 300, wave_kind="square", vol=0.7, decay=0.4)
         + tone(0.35, 260, 180, wave_kind="square", vol=0.7, decay=1.0)),
        # A short "uh-uh" for a refused choice: two low buzzes, falling.
        ("No", tone(0.09, 250, 215, wave_kind="square", vol=0.4, decay=1.2) + silence(0.05)
         + tone(0.13, 205, 160, wave_kind="square", vol=0.4, decay=1.0)),
        ("Music", music()),
    ]
    out += [("Front%d" % (i + 1), tone(**p)) for i, p in enumerate(FRONT)]
    out += [("Task%d" % (i + 1), tone(**p)) for i, p in enumerate(TASK)]
    return [(name, wav(s)) for name, s in out]
