#!/usr/bin/env python3
"""Crops screenshots and tiles the crops in one row, the way the README's strips are made.

    tools/make-strip.py --out STRIP.png [--background '#2b2d42'] FILE:WxH+X+Y...

Each FILE is a PNG (8 bits a channel: grey, grey and alpha, RGB or RGBA; not interlaced),
cropped to W by H pixels from X, Y (the top left is 0, 0). Every crop is framed by 6 px of
background on each side, so neighbours are 12 px apart and 6 px from the strip's edge; crops
of different sizes are centred in cells of the largest. Transparent pixels are laid over the
background. The strip is written as an RGB PNG. A picture that cannot be read, a crop that is
malformed or reaches outside its picture, or a bad colour is one line naming the file (or the
argument) and what is wrong, and exit status 1.
"""
import argparse
import re
import struct
import sys
import zlib

MARGIN = 6
SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # PNG colour type -> channels
KINDS = {0: "grey", 2: "RGB", 3: "palette", 4: "grey and alpha", 6: "RGBA"}
GEOMETRY = re.compile(r"(\d+)x(\d+)\+(\d+)\+(\d+)")
COLOUR = re.compile(r"#([0-9a-fA-F]{6})")


class Bad(Exception):
    """What is wrong with one file; main prints it after the file's name."""


def chunks(data):
    pos = len(SIGNATURE)
    while pos + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if pos + 12 + length > len(data):
            break
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise Bad(f"damaged PNG ({kind.decode('latin-1')} chunk fails its checksum)")
        yield kind, body
        if kind == b"IEND":
            return
        pos += 12 + length
    raise Bad("damaged PNG (it ends before its IEND chunk)")


def unfilter(kind, row, prior, bpp):
    """Undoes one row's filter in place; prior is the row above, already undone."""
    if kind == 0:
        return
    if kind == 1:  # Sub
        for i in range(bpp, len(row)):
            row[i] = (row[i] + row[i - bpp]) & 255
    elif kind == 2:  # Up
        row[:] = bytes((a + b) & 255 for a, b in zip(row, prior))
    elif kind == 3:  # Average
        for i in range(len(row)):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + prior[i]) >> 1)) & 255
    elif kind == 4:  # Paeth
        for i in range(len(row)):
            a = row[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    else:
        raise Bad(f"damaged PNG (row filter {kind})")


def read_png(path, rows, columns):
    """The top left `columns` x `rows` of a PNG as (width, height, channels, [bytearray per row]).

    A row's filter looks only left and up, so nothing right of or below the part is undone."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise Bad("not a PNG")
    header, idat = None, []
    for kind, body in chunks(data):
        if kind == b"IHDR" and len(body) == 13:
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    if header is None:
        raise Bad("damaged PNG (its IHDR chunk is missing or malformed)")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS:
        kind = KINDS.get(colour, f"colour type {colour}")
        raise Bad(f"unsupported PNG: {depth}-bit {kind} (8-bit grey, grey and alpha, RGB or RGBA only)")
    if interlace:
        raise Bad("unsupported PNG: interlaced")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise Bad(f"damaged PNG ({e})")
    bpp = CHANNELS[colour]
    stride = width * bpp
    if len(raw) < height * (stride + 1):
        raise Bad("damaged PNG (its picture data is short)")
    keep = min(columns, width) * bpp
    out, prior = [], bytearray(keep)
    for y in range(min(rows, height)):
        start = y * (stride + 1)
        row = bytearray(raw[start + 1:start + 1 + keep])
        unfilter(raw[start], row, prior, bpp)
        out.append(row)
        prior = row
    return width, height, bpp, out


def crop_rgb(path, w, h, x, y, background):
    """The crop as RGB rows; grey is spread to three channels, alpha laid over the background."""
    width, height, bpp, rows = read_png(path, y + h, x + w)
    if x + w > width or y + h > height:
        raise Bad(f"the crop {w}x{h}+{x}+{y} reaches outside the picture ({width}x{height})")
    out = []
    for row in rows[y:y + h]:
        part = row[x * bpp:(x + w) * bpp]
        if bpp == 3:
            out.append(bytes(part))
            continue
        rgb = bytearray(w * 3)
        for i in range(w):
            px = part[i * bpp:(i + 1) * bpp]
            colour, alpha = (px[:3] if bpp >= 3 else px[:1] * 3), (px[-1] if bpp in (2, 4) else 255)
            for c in range(3):
                rgb[i * 3 + c] = (colour[c] * alpha + background[c] * (255 - alpha) + 127) // 255
        out.append(bytes(rgb))
    return w, h, out


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    # Rows go unfiltered: on the game's flat colours zlib alone packs them smaller than the
    # Sub or Up filter would.
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    png = (SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def main():
    parser = argparse.ArgumentParser(description="Crops PNG screenshots and tiles them in one row.")
    parser.add_argument("--out", required=True, help="the strip to write (PNG)")
    parser.add_argument("--background", default="#2b2d42", help="#rrggbb around the crops (default %(default)s)")
    parser.add_argument("pictures", nargs="+", metavar="FILE:WxH+X+Y", help="a PNG and the part of it to keep")
    args = parser.parse_args()

    def fail(name, message):
        sys.exit(f"make-strip.py: {name}: {message}")

    colour = COLOUR.fullmatch(args.background)
    if not colour:
        fail(args.background, "the background must be written #rrggbb")
    background = bytes.fromhex(colour.group(1))

    crops = []
    for arg in args.pictures:
        path, _, geometry = arg.rpartition(":")
        size = GEOMETRY.fullmatch(geometry)
        if not path or not size:
            fail(arg, "expected FILE:WxH+X+Y, e.g. shot.png:400x300+600+60")
        w, h, x, y = map(int, size.groups())
        if not w or not h:
            fail(path, f"the crop {geometry} is empty")
        try:
            crops.append(crop_rgb(path, w, h, x, y, background))
        except OSError as e:
            fail(path, e.strerror or str(e))
        except Bad as e:
            fail(path, e)

    cell_w, cell_h = max(c[0] for c in crops), max(c[1] for c in crops)
    width, height = len(crops) * (cell_w + 2 * MARGIN), cell_h + 2 * MARGIN
    strip = [bytearray(background * width) for _ in range(height)]
    for n, (w, h, rows) in enumerate(crops):
        left = n * (cell_w + 2 * MARGIN) + MARGIN + (cell_w - w) // 2
        top = MARGIN + (cell_h - h) // 2
        for y, row in enumerate(rows):
            strip[top + y][left * 3:(left + w) * 3] = row
    try:
        write_png(args.out, width, height, strip)
    except OSError as e:
        fail(args.out, e.strerror or str(e))


if __name__ == "__main__":
    main()
