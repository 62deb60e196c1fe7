"""Sound effects and music, synthesised here: Python writes the raw samples,
sox adds the room and encodes the MP3 files."""

import array
import math
import os
import random
import subprocess
import tempfile
import wave
import concurrent.futures

RATE = 44100
EFFECTS = ["btn.wav", "sel.wav", "error.wav", "out.wav", "pass.wav"]
JINGLES = ["win.mp3", "lose.mp3", "record.mp3"]
MUSIC = ["title.mp3", "ingame.mp3"]
NAMES = EFFECTS + JINGLES + MUSIC


def hz(note):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((note - 69) / 12.0)


class Buffer:
    """Stereo sample buffer; with loop=True a note running past the end
    wraps round to the start, so the buffer repeats without a seam."""

    def __init__(self, seconds=None, samples=None, loop=False):
        self.n = samples if samples is not None else int(seconds * RATE)
        self.l = array.array("d", bytes(8 * self.n))
        self.r = array.array("d", bytes(8 * self.n))
        self.loop = loop

    def tone(self, t0, dur, freq, amp, partials=((1, 1.0),), attack=0.005, decay=None,
             release=0.05, pan=0.0, vibrato=0.0):
        """A note: attack, then either exponential decay (time constant decay)
        or a sustain of dur seconds; then a release of release seconds."""
        start = int(t0 * RATE)
        length = int((dur + release) * RATE)
        na = max(1, int(attack * RATE))
        ns = int(dur * RATE)
        nr = max(1, int(release * RATE))
        gl = amp * math.cos((pan + 1) * math.pi / 4)
        gr = amp * math.sin((pan + 1) * math.pi / 4)
        ws = [(2 * math.pi * freq * k / RATE, a) for k, a in partials if freq * k < RATE / 2.2]
        kd = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
        L, R, n, loop = self.l, self.r, self.n, self.loop
        env_d = 1.0
        sin = math.sin
        vib = 2 * math.pi * 5.0 / RATE
        for i in range(length):
            j = start + i
            if j >= n:
                if not loop:
                    break
                j %= n
            if i < na:
                e = i / na
            else:
                e = 1.0
            e *= env_d
            env_d *= kd
            if i >= ns:
                e *= max(0.0, 1.0 - (i - ns) / nr)
            ph = i
            if vibrato:
                ph = i + vibrato * sin(vib * i) * RATE / (2 * math.pi * freq)
            v = 0.0
            for w, a in ws:
                v += a * sin(w * ph)
            v *= e
            L[j] += v * gl
            R[j] += v * gr

    def noise(self, t0, dur, amp, decay, lowpass=0.3, seed=1, pan=0.0):
        rnd = random.Random(seed)
        start = int(t0 * RATE)
        length = int(dur * RATE)
        kd = math.exp(-1.0 / (decay * RATE))
        e = 1.0
        y = 0.0
        gl = amp * math.cos((pan + 1) * math.pi / 4)
        gr = amp * math.sin((pan + 1) * math.pi / 4)
        for i in range(length):
            j = start + i
            if j >= self.n:
                if not self.loop:
                    break
                j %= self.n
            y += lowpass * (rnd.uniform(-1, 1) - y)
            v = y * e
            e *= kd
            self.l[j] += v * gl
            self.r[j] += v * gr

    def write(self, path, peak=0.5, channels=2):
        m = max(max(map(abs, self.l)), max(map(abs, self.r)), 1e-9)
        g = peak / m
        out = array.array("h")
        if channels == 1:
            for a, b in zip(self.l, self.r):
                out.append(int(round((a + b) * 0.5 * g * 32767)))
        else:
            for a, b in zip(self.l, self.r):
                out.append(int(round(a * g * 32767)))
                out.append(int(round(b * g * 32767)))
        with wave.open(path, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(out.tobytes())


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.05))
PAD = ((1, 1.0), (2, 0.25), (3, 0.08), (0.5, 0.15))


# ---- effects -----------------------------------------------------------------
def fx_btn(b):
    b.tone(0, 0.0, 1320, 0.6, SOFT, attack=0.001, decay=0.018, release=0.07)
    b.tone(0, 0.0, 660, 0.4, SOFT, attack=0.001, decay=0.025, release=0.07)
    b.noise(0, 0.01, 0.25, 0.003, 0.5, seed=3)


def fx_sel(b):
    b.tone(0, 0.0, 2093, 0.5, SOFT, attack=0.001, decay=0.012, release=0.05)
    b.noise(0, 0.02, 0.4, 0.004, 0.6, seed=5)


def fx_error(b):
    buzz = ((1, 1.0), (3, 0.3), (5, 0.12), (7, 0.05))
    b.tone(0.0, 0.09, 196, 0.5, buzz, attack=0.004, release=0.03)
    b.tone(0.0, 0.09, 207.7, 0.35, buzz, attack=0.004, release=0.03)
    b.tone(0.14, 0.11, 185, 0.5, buzz, attack=0.004, release=0.04)
    b.tone(0.14, 0.11, 196, 0.35, buzz, attack=0.004, release=0.04)


def fx_out(b):
    b.noise(0, 0.14, 1.0, 0.022, 0.35, seed=7)
    b.tone(0, 0.0, 110, 0.7, SOFT, attack=0.002, decay=0.035, release=0.1)


def fx_pass(b):
    b.tone(0.0, 0.0, hz(76), 0.5, BELL, attack=0.004, decay=0.09, release=0.15)
    b.tone(0.13, 0.0, hz(72), 0.5, BELL, attack=0.004, decay=0.12, release=0.2)


EFFECT_MAKERS = {"btn.wav": (fx_btn, 0.09, 0.45), "sel.wav": (fx_sel, 0.06, 0.35),
                 "error.wav": (fx_error, 0.3, 0.4), "out.wav": (fx_out, 0.16, 0.6),
                 "pass.wav": (fx_pass, 0.36, 0.45)}


# ---- jingles -----------------------------------------------------------------
def jingle_win(b):
    for i, n in enumerate((72, 76, 79, 84)):
        b.tone(i * 0.11, 0.0, hz(n), 0.45, BELL, attack=0.003, decay=0.35, release=0.3, pan=-0.3 + 0.2 * i)
    for n in (60, 64, 67, 72, 76):
        b.tone(0.46, 0.9, hz(n), 0.18, PAD, attack=0.02, decay=0.9, release=0.6)
    b.tone(0.46, 0.0, hz(48), 0.35, SOFT, attack=0.005, decay=0.6, release=0.5)


def jingle_lose(b):
    for i, n in enumerate((67, 63, 60)):
        b.tone(i * 0.24, 0.18, hz(n), 0.4, SOFT, attack=0.01, decay=0.4, release=0.2, vibrato=0.15)
    for n in (48, 55, 60, 63):
        b.tone(0.75, 0.8, hz(n), 0.16, PAD, attack=0.05, decay=0.8, release=0.6)


def jingle_record(b):
    seq = (72, 76, 79, 84, 79, 84, 88)
    for i, n in enumerate(seq):
        b.tone(i * 0.09, 0.0, hz(n), 0.4, BELL, attack=0.003, decay=0.3, release=0.25, pan=-0.4 + 0.13 * i)
    t = len(seq) * 0.09 + 0.05
    for n in (60, 64, 67, 72, 76, 79):
        b.tone(t, 1.4, hz(n), 0.15, PAD, attack=0.03, decay=1.3, release=0.8)
    b.tone(t, 0.0, hz(48), 0.4, SOFT, attack=0.005, decay=0.8, release=0.6)
    rnd = random.Random(11)
    for k in range(14):
        b.tone(t + 0.1 + k * 0.1, 0.0, hz(rnd.choice((84, 88, 91, 96))), 0.12, BELL, attack=0.002,
               decay=0.12, release=0.12, pan=rnd.uniform(-0.8, 0.8))


JINGLE_MAKERS = {"win.mp3": (jingle_win, 2.4), "lose.mp3": (jingle_lose, 2.4),
                 "record.mp3": (jingle_record, 3.6)}


# ---- music -------------------------------------------------------------------
# Chords as MIDI notes (root first). Tempos give a whole number of samples per beat.
F, Dm, Bb, C, Am, Gm = (53, 57, 60), (50, 53, 57), (46, 50, 53), (48, 52, 55), (45, 48, 52), (43, 46, 50)
G, Em, Cg, D, Bm = (43, 47, 50), (40, 43, 47), (48, 52, 55), (50, 54, 57), (47, 50, 54)

TITLE = dict(bpm=84, chords=[F, Dm, Bb, C, F, Am, Bb, C, Dm, Bb, Gm, C], arp=(0, 1, 2, 1, 3, 2, 1, 2),
             arp_oct=24, arp_amp=0.13, shaker=False)
INGAME = dict(bpm=100, chords=[G, Em, Cg, D, G, Bm, Cg, D, Em, Cg, G, D, Cg, D, G, G],
              arp=(0, 2, 1, 2, 3, 2, 1, 2), arp_oct=24, arp_amp=0.12, shaker=True)


def music(b_factory, spec):
    beat = 60.0 / spec["bpm"]
    spb = int(round(RATE * beat))
    bars = len(spec["chords"])
    b = b_factory(samples=spb * 4 * bars)
    t = lambda beats: beats * spb / float(RATE)
    for bar, ch in enumerate(spec["chords"]):
        t0 = bar * 4
        # pad: the chord held over the bar, overlapping the next one a little
        for k, n in enumerate(ch):
            b.tone(t(t0), t(4) - 0.1, hz(n + 12), 0.07, PAD, attack=0.35, release=0.6,
                   pan=(-0.35, 0.0, 0.35)[k], vibrato=0.08)
        # bass on beats 1 and 3
        for beat_i, amp in ((0, 0.32), (2, 0.22)):
            b.tone(t(t0 + beat_i), 0.0, hz(ch[0] - 12), amp, SOFT, attack=0.01, decay=0.5, release=0.4)
        # arpeggio in eighths over the chord and its octave
        tones = list(ch) + [ch[0] + 12]
        for e, idx in enumerate(spec["arp"]):
            n = tones[idx] + spec["arp_oct"]
            amp = spec["arp_amp"] * (1.0 if e % 2 == 0 else 0.75)
            b.tone(t(t0 + e * 0.5), 0.0, hz(n), amp, BELL, attack=0.003, decay=0.28, release=0.35,
                   pan=0.5 if e % 2 else -0.5)
        if spec["shaker"]:
            for e in range(8):
                b.noise(t(t0 + e * 0.5 + 0.25), 0.06, 0.05 if e % 2 else 0.035, 0.015, 0.9,
                        seed=bar * 8 + e)
    return b


def _mp3(wav, out):
    """MP3 through lame, which records the encoder delay and padding in the
    file's info frame; decoders then drop them and loops stay seamless."""
    _run(["lame", "--quiet", "-b", "128", "-q", "2", wav, out])


def _run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make(name, outdir):
    tmp = tempfile.mkdtemp(prefix="zarnsnd-")
    raw = os.path.join(tmp, "raw.wav")
    out = os.path.join(outdir, name)
    if name in EFFECT_MAKERS:
        fn, secs, peak = EFFECT_MAKERS[name]
        b = Buffer(secs)
        fn(b)
        b.write(raw, peak=peak, channels=1)
        _run(["sox", "-R", raw, "-b", "16", out, "fade", "0", str(secs), "0.01"])
    elif name in JINGLE_MAKERS:
        fn, secs = JINGLE_MAKERS[name]
        b = Buffer(secs)
        fn(b)
        b.write(raw, peak=0.5)
        wet = os.path.join(tmp, "wet.wav")
        _run(["sox", "-R", raw, wet, "reverb", "40", "50", "80", "fade", "0", str(secs), "0.3",
              "gain", "-n", "-3"])
        _mp3(wet, out)
    else:
        spec = TITLE if name == "title.mp3" else INGAME
        b = music(lambda samples: Buffer(samples=samples, loop=True), spec)
        b.write(raw, peak=0.5)
        # reverb over three copies; the middle one carries the tail of the
        # one before it, so it repeats seamlessly
        triple = os.path.join(tmp, "triple.wav")
        mid = os.path.join(tmp, "mid.wav")
        _run(["sox", "-R", raw, raw, raw, triple, "reverb", "45", "50", "90"])
        secs = b.n / float(RATE)
        _run(["sox", "-R", triple, mid, "trim", "%ds" % b.n, "%ds" % b.n, "gain", "-n", "-4"])
        _mp3(mid, out)
    for f in os.listdir(tmp):
        os.remove(os.path.join(tmp, f))
    os.rmdir(tmp)
    return name


def generate(outdir, jobs):
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as ex:
        for f in [ex.submit(make, n, outdir) for n in NAMES]:
            f.result()
