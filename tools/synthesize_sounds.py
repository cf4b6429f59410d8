#!/usr/bin/env python3
"""Writes the game's sounds into content/sounds/: short effects and one calm music loop, all made here from
sine waves, plucked strings and filtered noise. Only the standard library; the same files every run.

    python3 tools/synthesize_sounds.py [OUTPUT_FOLDER]
"""
import math
import os
import random
import struct
import sys
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 16000
TAU = 2 * math.pi


def note(name):
    """The frequency of a note such as "A4" or "C#5"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def silence(seconds, rate):
    return [0.0] * int(seconds * rate)


def mix_into(target, sound, start, gain=1.0, wrap=False):
    """Adds `sound` to `target` from sample `start`; with `wrap`, what runs past the end comes in at the start
    (a loop's last notes ring on into its beginning, so it repeats without a seam)."""
    size = len(target)
    for i, s in enumerate(sound):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        target[j] += s * gain


def envelope(count, rate, attack, decay):
    """A fast or slow rise over `attack` seconds, then an exponential fall with the time constant `decay`."""
    rise = max(1, int(attack * rate))
    return [min(1.0, i / rise) * math.exp(-max(0, i - rise) / (decay * rate)) for i in range(count)]


def tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.005, decay=0.2, vibrato=0.0):
    count = int(seconds * rate)
    env = envelope(count, rate, attack, decay)
    out = []
    for i in range(count):
        t = i / rate
        wobble = 1 + vibrato * math.sin(TAU * 5 * t)
        out.append(env[i] * sum(a * math.sin(TAU * freq * k * wobble * t) for k, a in partials))
    return out


def bell(freq, seconds, rate, decay=0.35):
    # Inharmonic partials that die faster than the fundamental: a small glass or metal bell.
    partials = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
    count = int(seconds * rate)
    out = []
    for i in range(count):
        t = i / rate
        out.append(sum(a * math.exp(-t * k / decay) * math.sin(TAU * freq * k * t) for k, a in partials))
    attack = int(0.002 * rate)
    for i in range(min(attack, count)):
        out[i] *= i / attack
    return out


def pluck(freq, seconds, rate, brightness=0.5, rng=None):
    """A plucked string (Karplus-Strong): a burst of noise circling a delay line that softens each turn."""
    rng = rng or random.Random(1)
    period = max(2, int(round(rate / freq)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    previous = 0.0
    for i in range(int(seconds * rate)):
        current = line[i % period]
        softened = 0.996 * (brightness * current + (1 - brightness) * previous)
        line[i % period] = 0.5 * (current + softened)
        previous = current
        out.append(current)
    return lowpass(out, rate, 3000)


def noise(seconds, rate, rng, attack=0.002, decay=0.1):
    count = int(seconds * rate)
    env = envelope(count, rate, attack, decay)
    return [env[i] * rng.uniform(-1, 1) for i in range(count)]


def lowpass(samples, rate, cutoff):
    alpha = 1 - math.exp(-TAU * cutoff / rate)
    out, y = [], 0.0
    for s in samples:
        y += alpha * (s - y)
        out.append(y)
    return out


def normalize(samples, peak):
    loudest = max(abs(s) for s in samples) or 1.0
    return [s * peak / loudest for s in samples]


def fade_out(samples, rate, seconds):
    count = min(len(samples), int(seconds * rate))
    for i in range(count):
        samples[len(samples) - count + i] *= 1 - i / count
    return samples


# --- Effects --------------------------------------------------------------------------------------------


def tap(rate, rng):
    # A soft wooden tick: a short high knock with a breath of noise at its start.
    knock = tone(1350, 0.07, rate, ((1, 1.0), (2.1, 0.3)), attack=0.001, decay=0.012)
    mix_into(knock, lowpass(noise(0.02, rate, rng, decay=0.004), rate, 4000), 0, 0.4)
    return normalize(knock, 0.45)


def purchase(rate, rng):
    # Two coins: a bright bell a fifth below its answer.
    out = silence(0.5, rate)
    mix_into(out, bell(note("E6"), 0.45, rate, decay=0.25), 0)
    mix_into(out, bell(note("B6"), 0.4, rate, decay=0.3), int(0.08 * rate))
    return fade_out(normalize(out, 0.7), rate, 0.05)


def refused(rate, rng):
    # Two low, muffled knocks falling a little: "not now".
    out = silence(0.34, rate)
    for i, freq in enumerate((196, 165)):
        thud = tone(freq, 0.16, rate, ((1, 1.0), (2, 0.5), (3, 0.25)), attack=0.004, decay=0.05)
        mix_into(out, lowpass(thud, rate, 900), int(i * 0.13 * rate))
    return fade_out(normalize(out, 0.6), rate, 0.04)


def building_complete(rate, rng):
    # A plucked major arpeggio rising to the octave.
    out = silence(1.0, rate)
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        mix_into(out, pluck(note(name), 0.8, rate, rng=rng), int(i * 0.07 * rate), 0.8 if i < 3 else 1.0)
    return fade_out(normalize(out, 0.65), rate, 0.15)


def bonus(rate, rng):
    # A quick upward sparkle of small bells.
    out = silence(0.7, rate)
    for i, name in enumerate(("G5", "C6", "E6", "G6", "C7")):
        mix_into(out, bell(note(name), 0.45, rate, decay=0.12), int(i * 0.045 * rate), 0.6 + 0.1 * i)
    return fade_out(normalize(out, 0.6), rate, 0.1)


def research(rate, rng):
    # A soft chord that swells in, crowned with a bell: something understood.
    out = silence(1.1, rate)
    for name in ("C5", "E5", "G5", "B5"):
        mix_into(out, tone(note(name), 1.0, rate, ((1, 1.0), (2, 0.2)), attack=0.12, decay=0.35), 0, 0.3)
    mix_into(out, bell(note("G6"), 0.8, rate, decay=0.3), int(0.1 * rate), 0.5)
    return fade_out(normalize(out, 0.6), rate, 0.15)


def brass(freq, seconds, rate):
    partials = tuple((k, 1.0 / k) for k in range(1, 8))
    return lowpass(tone(freq, seconds, rate, partials, attack=0.04, decay=0.9, vibrato=0.003), rate, 2200)


def miracle_complete(rate, rng):
    # A short fanfare: a rising triad, then the whole chord held with the octave on top.
    out = silence(2.2, rate)
    for i, name in enumerate(("C4", "E4", "G4")):
        mix_into(out, brass(note(name), 0.3, rate), int(i * 0.16 * rate), 0.6)
    for name in ("C4", "E4", "G4", "C5"):
        mix_into(out, brass(note(name), 1.7, rate), int(0.5 * rate), 0.45)
    mix_into(out, bell(note("C6"), 1.2, rate, decay=0.5), int(0.5 * rate), 0.35)
    return fade_out(normalize(out, 0.7), rate, 0.4)


def salute_shell(rate, rng):
    # A firework shell bursting: a low thump and a crackling spray of noise that thins out.
    out = silence(1.0, rate)
    mix_into(out, tone(70, 0.3, rate, attack=0.002, decay=0.08), 0, 0.8)
    mix_into(out, lowpass(noise(0.9, rate, rng, attack=0.003, decay=0.18), rate, 2500), 0, 0.6)
    for _ in range(14):
        start = int(rng.uniform(0.08, 0.75) * rate)
        mix_into(out, noise(0.012, rate, rng, attack=0.0005, decay=0.003), start, rng.uniform(0.2, 0.5))
    return fade_out(normalize(out, 0.6), rate, 0.1)


EFFECTS = {
    "tap": tap,
    "purchase": purchase,
    "refused": refused,
    "building_complete": building_complete,
    "bonus": bonus,
    "research": research,
    "miracle_complete": miracle_complete,
    "salute_shell": salute_shell,
}

# --- Music ------------------------------------------------------------------------------------------------

# Four bars of two seconds, one chord each; the plucked line walks each chord in eighths.
CHORDS = (
    ("C3", ("C4", "E4", "G4", "B4"), ("E5", "G5", "B5", "C6", "B5", "G5", "E5", "G5")),
    ("A2", ("A3", "C4", "E4", "G4"), ("C5", "E5", "A5", "G5", "E5", "C5", "E5", "A5")),
    ("F2", ("F3", "A3", "C4", "E4"), ("A5", "C6", "E6", "C6", "A5", "F5", "A5", "C6")),
    ("G2", ("G3", "B3", "D4", "E4"), ("B5", "D6", "G5", "B5", "D6", "E6", "D6", "B5")),
)
BAR_SECONDS = 2.0


def pad(names, seconds, rate):
    # Slightly detuned sines that breathe in and out over the bar, so chords melt into each other.
    count = int(seconds * rate)
    out = [0.0] * count
    for name in names:
        freq = note(name)
        for detune in (0.998, 1.002):
            step = TAU * freq * detune / rate
            for i in range(count):
                out[i] += math.sin(step * i)
    for i in range(count):
        out[i] *= math.sin(math.pi * i / count) ** 2
    return out


def calm_loop(rate, rng):
    bar = int(BAR_SECONDS * rate)
    out = [0.0] * (bar * len(CHORDS))
    for index, (bass, chord, line) in enumerate(CHORDS):
        start = index * bar
        # The pad starts half a bar early and ends half a bar late, overlapping its neighbours.
        mix_into(out, pad(chord, BAR_SECONDS * 2, rate), start - bar // 2 + len(out), 0.05, wrap=True)
        mix_into(out, pluck(note(bass), 1.9, rate, brightness=0.3, rng=rng), start, 0.35, wrap=True)
        for step, name in enumerate(line):
            gain = 0.22 if step % 2 == 0 else 0.15
            mix_into(out, pluck(note(name), 0.9, rate, rng=rng), start + step * bar // 8, gain, wrap=True)
    # Filtered over two turns and the second kept, so the filter too goes on across the seam.
    return normalize(lowpass(out + out, rate, 3500)[len(out):], 0.5)


# --- Files ------------------------------------------------------------------------------------------------


def write_wav(path, samples, rate):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(os.path.join(folder, name + ".wav"), make(EFFECT_RATE, random.Random(name)), EFFECT_RATE)
    write_wav(os.path.join(folder, "calm_loop.wav"), calm_loop(MUSIC_RATE, random.Random(7)), MUSIC_RATE)


if __name__ == "__main__":
    main()
