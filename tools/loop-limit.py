#!/usr/bin/env python3
"""Raises a seamless loop by GAIN dB and keeps its peaks under CEILING dBFS.

    tools/loop-limit.py IN.f32 OUT.f32 CHANNELS GAIN CEILING

Raw 32-bit float audio, interleaved, CHANNELS per frame, played as a loop. Where a sample would
come out above the ceiling the gain dips for it: the dip starts a few milliseconds before the
peak (so the attack itself is already turned down) and comes back over about 80 ms, too slowly
to be heard as a pumping. The gain curve is worked out around the loop, the end's release
running on into the start, so the loop stays seamless. Drums and mallets are mostly a few
sharp peaks over a much quieter body; this brings their body to the common loudness without
the peaks clipping.
"""
import array
import sys

RATE = 44100
ATTACK = 0.003   # s
RELEASE = 0.08   # s


def main(argv):
    src, dst, channels = argv[1], argv[2], int(argv[3])
    gain, ceiling = 10 ** (float(argv[4]) / 20), 10 ** (float(argv[5]) / 20)
    data = array.array("f")
    with open(src, "rb") as f:
        data.frombytes(f.read())
    n = len(data) // channels
    amp = [abs(v) for v in data[0::channels]]
    for c in range(1, channels):
        amp = [max(a, abs(v)) for a, v in zip(amp, data[c::channels])]
    limit = ceiling / gain
    need = [limit / a if a > limit else 1.0 for a in amp]
    # Forward the release, backward the attack, each twice around the loop so that its state
    # at the loop point is the settled one.
    fwd = [1.0] * n
    k = 1.0 / (RELEASE * RATE)
    e = 1.0
    for _ in range(2):
        for i in range(n):
            e = min(need[i], e + (1.0 - e) * k)
            fwd[i] = e
    k = 1.0 / (ATTACK * RATE)
    e = 1.0
    for _ in range(2):
        for i in range(n - 1, -1, -1):
            e = min(need[i], e + (1.0 - e) * k)
            if e < fwd[i]:
                fwd[i] = e
    out = array.array("f", (v * gain * fwd[i // channels] for i, v in enumerate(data)))
    with open(dst, "wb") as f:
        out.tofile(f)


if __name__ == "__main__":
    main(sys.argv)
