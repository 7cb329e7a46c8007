#!/usr/bin/env python3
"""Prints the peak and the loudness of sound files, the measures the game's sounds are levelled by.

    tools/sound-measure.py FILE...   # one line per file: "peak_dBFS loudness_dBFS FILE"

peak: the highest absolute sample of any channel, in dBFS.
loudness: the channels averaged, weighted roughly like the ear (two-pole high-pass at 200 Hz and
low-pass at 10 kHz, Q 0.707), cut into 10 ms blocks; the active part is every block whose mean
square is within 20 dB of the loudest block's, and the loudness is the mean square over the
active part, in dBFS (a full-scale sine reads -3). Quiet stretches (rests, the tail of a decay,
the gaps of a ticking clock) do not pull it down, so a short click and a long tune that sound
equally loud read the same.
"""
import array
import math
import subprocess
import sys

RATE = 44100
BLOCK = RATE // 100  # 10 ms
ACTIVE_DB = 20.0


def samples(path, effects):
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"] + effects,
                         check=True, capture_output=True).stdout
    return array.array("f", raw)


def peak_db(path):
    out = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    for line in out.splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    raise RuntimeError("sox stats gave no peak for " + path)


def loudness_db(path):
    s = samples(path, ["highpass", "200", "lowpass", "10000"])
    blocks = []
    for start in range(0, max(1, len(s) - BLOCK + 1), BLOCK):
        chunk = s[start:start + BLOCK]
        if not chunk:
            break
        blocks.append(sum(x * x for x in chunk) / len(chunk))
    loudest = max(blocks) if blocks else 0.0
    if loudest <= 0.0:
        return -120.0
    floor = loudest * 10 ** (-ACTIVE_DB / 10)
    active = [b for b in blocks if b >= floor]
    return 10 * math.log10(sum(active) / len(active))


if __name__ == "__main__":
    for f in sys.argv[1:]:
        print("%.2f %.2f %s" % (peak_db(f), loudness_db(f), f))
