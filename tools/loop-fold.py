#!/usr/bin/env python3
"""Turns a rendered tune into a seamless loop.

    tools/loop-fold.py IN.f32 OUT.f32 CHANNELS FRAMES LEAD

IN.f32 is raw 32-bit float audio, interleaved, CHANNELS per frame: one pass of the tune from its
first beat, followed by whatever still sounds after the pass (the tail: notes dying away, the
reverb). OUT.f32 is exactly FRAMES frames long, the length of one pass. The tail is folded back
onto the start, so the notes that ring past the loop point keep ringing into the next pass as
they would if the tune were played over and over; the joint between the last and the first
frame is then as smooth as any other moment of the tune. A pass shorter than FRAMES is padded
with silence.

The loop is then turned so that it starts LEAD frames before the first beat: the first beat's
attack lies inside the file rather than on its first frame, and the frames on both sides of
the file's ends are the steady ringing of the last bar.
"""
import array
import sys


def main(argv):
    src, dst, channels, frames, lead = argv[1], argv[2], int(argv[3]), int(argv[4]), int(argv[5])
    assert channels > 0 and frames > 0 and 0 <= lead < frames
    data = array.array("f")
    with open(src, "rb") as f:
        data.frombytes(f.read())
    period = frames * channels
    out = array.array("f", bytes(4 * period))
    # Every stretch of one period, the first and the tail's, is added onto the loop.
    for start in range(0, len(data), period):
        chunk = data[start:start + period]
        for i, v in enumerate(chunk):
            out[i] += v
    cut = (frames - lead) * channels
    turned = out[cut:] + out[:cut]
    with open(dst, "wb") as f:
        turned.tofile(f)


if __name__ == "__main__":
    main(sys.argv)
