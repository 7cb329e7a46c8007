#!/usr/bin/env python3
"""Writes the Living Room's sprites: the room itself, its furniture, the wardrobe and its
garments, the kitchen corner, the music corner and the living quarters' tappables.

Run it from anywhere and commit what it writes:

    tools/make-living-room.py

It writes assets/sprites/living_room/*.svg (+ .svg.json where the pivot is not the centre)
and removes nothing else. The output depends only on this file. The drawing rules are those
of docs/art-style.md: navy outlines with round joins, flat palette fills, a shade of the same
hue for rims, white shine at 0.7 to 0.8 opacity, friendly faces where a face makes sense.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OUT = "sprites/living_room"

NAVY = "#2b2d42"
RED, RED_S, RED_L = "#e63946", "#b5262f", "#ef5a64"
YELLOW, YELLOW_L, YELLOW_S = "#ffc93c", "#ffe38a", "#e0a82a"
ORANGE, ORANGE_S = "#ff8c42", "#d9652a"
BLUE, BLUE_S = "#3a86ff", "#2563d4"
SKY, PALE, WATER = "#8ecae6", "#cdeefb", "#4cc9f0"
GREEN, GREEN_D, GREEN_L = "#52b788", "#2d6a4f", "#95d5b2"
WOOD, WOOD_D, WOOD_L = "#d4a373", "#a8693c", "#e9c99a"
POT, POT_S = "#e07a4f", "#c8553d"
GREY, GREY_L, TYRE = "#8d99ae", "#d9e2ec", "#3d405b"
PINK = "#ff8fab"
WHITE, GLASS = "#ffffff", "#edf2f4"
WALL, WALL_S = "#ffe0a8", "#ffd89a"
WAINS, PANEL = "#f4a261", "#f7b987"
CEIL, TRIM = "#fff3dc", "#f1d9b0"
PURPLE, PURPLE_S = "#9b7fe6", "#7a5cc9"
ROSE, ROSE_S = "#ff8fab", "#e76f8e"

written = []


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    written.append(rel)


def sprite(name, w, h, body, comment, pivot=None, stroke=5, borders=None):
    """An SVG of w x h px; `pivot` is a point in SVG px (y down), the centre when None."""
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f"  <!-- {comment} Made by tools/make-living-room.py. -->\n"
        f'  <g stroke="{NAVY}" stroke-width="{stroke}" stroke-linejoin="round" stroke-linecap="round">\n'
        + "".join("    " + line + "\n" for line in body)
        + "  </g>\n</svg>\n"
    )
    write(f"{OUT}/{name}.svg", svg)
    if pivot is not None or borders is not None:
        meta = {"pixelsPerUnit": 100}
        if pivot is not None:
            px, py = pivot
            meta["pivot"] = [round(px / w, 4), round(1 - py / h, 4)]
        if borders is not None:
            meta["borders"] = borders
        write(f"{OUT}/{name}.svg.json", json.dumps(meta) + "\n")


def face(cx, cy, dx=14, eye=(6, 8), smile=12, cheeks=True, sw=4):
    """Two navy oval eyes with highlights, a thin smile and pink cheeks."""
    ex, ey = eye
    out = [
        f'<ellipse cx="{cx - dx}" cy="{cy}" rx="{ex}" ry="{ey}" fill="{NAVY}"/>',
        f'<ellipse cx="{cx + dx}" cy="{cy}" rx="{ex}" ry="{ey}" fill="{NAVY}"/>',
        f'<circle cx="{cx - dx + ex * 0.35:.1f}" cy="{cy - ey * 0.4:.1f}" r="{max(2, ex * 0.42):.1f}" fill="{WHITE}" stroke="none"/>',
        f'<circle cx="{cx + dx + ex * 0.35:.1f}" cy="{cy - ey * 0.4:.1f}" r="{max(2, ex * 0.42):.1f}" fill="{WHITE}" stroke="none"/>',
        f'<path d="M{cx - smile / 2} {cy + ey + 6} q{smile / 2} {smile * 0.55:.1f} {smile} 0" fill="none" stroke-width="{sw}"/>',
    ]
    if cheeks:
        out += [
            f'<ellipse cx="{cx - dx - ex - 5}" cy="{cy + ey + 4}" rx="{ex + 1}" ry="{ex * 0.7:.1f}" fill="{PINK}" stroke="none"/>',
            f'<ellipse cx="{cx + dx + ex + 5}" cy="{cy + ey + 4}" rx="{ex + 1}" ry="{ex * 0.7:.1f}" fill="{PINK}" stroke="none"/>',
        ]
    return out


def star(cx, cy, r, fill, sw=3):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke-width="{sw}"/>'


def heart(cx, cy, size, fill, sw=4):
    """A round heart about `size` px wide, centred on (cx, cy)."""
    k = size / 40
    return (f'<path d="M0 -8 C-6 -20 -24 -18 -20 -2 C-18 8 -6 14 0 22 C6 14 18 8 20 -2 C24 -18 6 -20 0 -8 Z" '
            f'fill="{fill}" stroke-width="{sw / k:.1f}" transform="translate({cx} {cy}) scale({k:.3f})"/>')


def shine(x, y, rx, ry, rot=0):
    t = f' transform="rotate({rot} {x} {y})"' if rot else ""
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{WHITE}" stroke="none" opacity="0.75"{t}/>'


# ---------------------------------------------------------------- the room
# The room is 44 units wide (x -22 to 22); the backdrop is 4400 x 1000 px, centred. Its
# areas from the left, in backdrop px: bathroom 0-700, bedroom 700-1660, wardrobe and
# lounge 1660-3020, kitchen 3020-3920, music corner 3920-4400.
W, H = 4400, 1000
BATH_END, KITCHEN, MUSIC = 700, 3020, 3920
RAIL = 560  # the wainscoting's rail, px from the top
WINDOW_X = 5.2  # where the scene puts the window (world units)


def background():
    b = []
    # Wall: warm wallpaper with soft stripes.
    b.append(f'<rect x="0" y="0" width="{W}" height="{H}" fill="{WALL}" stroke="none"/>')
    for x in range(BATH_END + 40, KITCHEN, 80):
        b.append(f'<rect x="{x}" y="80" width="28" height="{RAIL - 80}" fill="{WALL_S}" stroke="none"/>')
    # Bathroom tiles.
    b.append(f'<rect x="0" y="0" width="{BATH_END}" height="{H}" fill="{PALE}" stroke="none"/>')
    for y in range(80, 760, 70):
        b.append(f'<path d="M0 {y} H{BATH_END}" fill="none" stroke="{SKY}" stroke-width="4"/>')
    for x in range(70, BATH_END, 70):
        b.append(f'<path d="M{x} 80 V740" fill="none" stroke="{SKY}" stroke-width="4"/>')
    # Kitchen backsplash: cream and light wood checks.
    b.append(f'<rect x="{KITCHEN}" y="0" width="{MUSIC - KITCHEN}" height="{H}" fill="{CEIL}" stroke="none"/>')
    for i, x in enumerate(range(KITCHEN, MUSIC, 60)):
        for j, y in enumerate(range(80, 760, 60)):
            if (i + j) % 2 == 0:
                b.append(f'<rect x="{x}" y="{y}" width="60" height="60" fill="{TRIM}" stroke="none"/>')
    # Music corner: sky-blue wall with soft yellow notes.
    b.append(f'<rect x="{MUSIC}" y="0" width="{W - MUSIC}" height="{H}" fill="#bfe3f2" stroke="none"/>')
    for (x, y) in ((3990, 200), (4150, 330), (4300, 180), (4060, 430), (4250, 470)):
        b.append(f'<ellipse cx="{x}" cy="{y}" rx="18" ry="13" fill="{YELLOW_L}" stroke="none" transform="rotate(-20 {x} {y})"/>')
        b.append(f'<path d="M{x + 15} {y - 2} V{y - 60} q18 6 22 24" fill="none" stroke="{YELLOW_L}" stroke-width="7"/>')
    # Wainscoting under the rail, panels, in the rooms with wallpaper.
    b.append(f'<rect x="{BATH_END}" y="{RAIL}" width="{KITCHEN - BATH_END}" height="{H - RAIL}" fill="{WAINS}" stroke="none"/>')
    for x in range(BATH_END + 30, KITCHEN - 150, 200):
        b.append(f'<rect x="{x}" y="{RAIL + 40}" width="150" height="120" rx="16" fill="{PANEL}" stroke-width="6"/>')
    b.append(f'<rect x="{BATH_END}" y="{RAIL - 12}" width="{KITCHEN - BATH_END}" height="24" rx="8" fill="{WOOD}" stroke-width="6"/>')
    # Room edges: the bathroom's wall ends in a pale pillar, the kitchen and music corner too.
    for x in (BATH_END, KITCHEN, MUSIC):
        b.append(f'<rect x="{x - 16}" y="70" width="32" height="700" rx="10" fill="{CEIL}" stroke-width="6"/>')
    # Shower: a pipe from the ceiling to a round head with holes (the tray and the knob are
    # sprites of their own).
    b.append(f'<path d="M170 80 V170 q0 30 30 30 H230" fill="none" stroke="{GREY}" stroke-width="22"/>')
    b.append(f'<rect x="158" y="80" width="24" height="100" fill="{GREY}" stroke-width="6"/>')
    b.append(f'<path d="M182 196 H236" fill="none" stroke-width="6"/>')
    b.append(f'<path d="M170 180 q0 28 30 28 H236 V188 H200 q-10 0 -10 -8 Z" fill="{GREY}" stroke-width="6"/>')
    b.append(f'<path d="M220 200 L320 230 L320 250 L205 250 Z" fill="{GREY_L}" stroke-width="6"/>')
    for x in (225, 250, 275, 300):
        b.append(f'<circle cx="{x}" cy="262" r="5" fill="{NAVY}" stroke="none"/>')
    # Shower curtain rail and a short, tied-back curtain.
    b.append(f'<rect x="40" y="110" width="440" height="14" rx="7" fill="{GREY_L}" stroke-width="5"/>')
    b.append(f'<path d="M400 118 q20 120 10 240 q30 20 60 0 q-20 -120 0 -240 Z" fill="{GREEN_L}" stroke-width="5"/>')
    b.append(f'<path d="M404 300 q30 12 64 0" fill="none" stroke="{GREEN_D}" stroke-width="8"/>')
    # Kitchen shelf with jars, painted (not touchable).
    b.append(f'<rect x="{KITCHEN + 480}" y="270" width="340" height="22" rx="8" fill="{WOOD}" stroke-width="5"/>')
    for i, (c, h) in enumerate(((RED, 60), (YELLOW, 74), (GREEN, 54), (ORANGE, 66))):
        x = KITCHEN + 500 + i * 80
        b.append(f'<rect x="{x}" y="{270 - h}" width="56" height="{h}" rx="12" fill="{GLASS}" stroke-width="5"/>')
        b.append(f'<rect x="{x + 6}" y="{270 - h * 0.6:.0f}" width="44" height="{h * 0.6 - 6:.0f}" rx="8" fill="{c}" stroke="none"/>')
        b.append(f'<rect x="{x - 4}" y="{270 - h - 12}" width="64" height="16" rx="6" fill="{WOOD_D}" stroke-width="4"/>')
    # A framed picture over the beds: a smiling sun over a hill.
    px, py = 1260, 200
    b.append(f'<rect x="{px}" y="{py}" width="220" height="160" rx="12" fill="{WOOD}" stroke-width="6"/>')
    b.append(f'<rect x="{px + 18}" y="{py + 18}" width="184" height="124" rx="6" fill="{PALE}" stroke-width="4"/>')
    b.append(f'<path d="M{px + 20} {py + 138} q60 -60 110 -20 q40 -30 70 10 V{py + 140} H{px + 20} Z" fill="{GREEN}" stroke-width="4"/>')
    b.append(f'<circle cx="{px + 150}" cy="{py + 62}" r="24" fill="{YELLOW}" stroke-width="4"/>')
    b += face(px + 150, py + 60, dx=8, eye=(3, 4), smile=10, cheeks=False, sw=3)
    # The bathroom mirror's wall light: two round bulbs.
    for x in (520, 620):
        b.append(f'<circle cx="{x}" cy="230" r="14" fill="{YELLOW_L}" stroke-width="4"/>')
    # Bottom edge (under the floor strip) in the baseboard colour.
    b.append(f'<rect x="0" y="740" width="{W}" height="260" fill="{POT_S}" stroke="none"/>')
    sprite("background", W, H, b, "Living Room wall: bathroom tiles, wallpaper and wainscoting, kitchen "
           "checks, the music corner's blue wall.", stroke=6)


def floor():
    b = [f'<rect x="0" y="0" width="{W}" height="260" fill="{WOOD_L}" stroke="none"/>']
    # Wooden planks in three rows, staggered.
    for r, y in enumerate((22, 101, 180)):
        b.append(f'<path d="M0 {y} H{W}" fill="none" stroke="{WOOD}" stroke-width="5"/>')
        for x in range(120 + r * 130, W, 390):
            b.append(f'<path d="M{x} {y} V{y + 79}" fill="none" stroke="{WOOD}" stroke-width="5"/>')
    # Bathroom: floor tiles.
    b.append(f'<rect x="0" y="22" width="{BATH_END}" height="238" fill="#7fc8c4" stroke="none"/>')
    for x in range(0, BATH_END, 80):
        for j, y in enumerate(range(22, 260, 80)):
            if (x // 80 + j) % 2 == 0:
                b.append(f'<rect x="{x}" y="{y}" width="80" height="80" fill="#a3dad6" stroke="none"/>')
    # Rugs: a round one before the sofa, a striped one in the music corner.
    b.append(f'<ellipse cx="2760" cy="150" rx="360" ry="70" fill="{ORANGE}" stroke-width="6"/>')
    b.append(f'<ellipse cx="2760" cy="150" rx="290" ry="48" fill="none" stroke="{YELLOW}" stroke-width="10"/>')
    b.append(f'<rect x="3990" y="90" width="380" height="120" rx="30" fill="{PURPLE}" stroke-width="6"/>')
    for x in range(4040, 4360, 60):
        b.append(f'<path d="M{x} 100 V200" fill="none" stroke="{PURPLE_S}" stroke-width="10"/>')
    # Baseboard.
    b.append(f'<rect x="0" y="0" width="{W}" height="22" fill="{POT_S}" stroke="none"/>')
    b.append(f'<path d="M0 22 H{W}" fill="none" stroke-width="6"/>')
    sprite("floor", W, 260, b, "Wooden floor with the bathroom's tiles and two rugs; baseboard along the top.",
           stroke=6)


def ceiling():
    b = [f'<rect x="0" y="0" width="{W}" height="80" fill="{CEIL}" stroke="none"/>',
         f'<rect x="0" y="62" width="{W}" height="18" fill="{TRIM}" stroke="none"/>',
         f'<path d="M0 62 H{W} M0 78 H{W}" fill="none" stroke-width="6"/>']
    sprite("ceiling", W, 80, b, "Ceiling strip with its trim.", stroke=6)


# ---------------------------------------------------------------- bathroom


def bathroom():
    # Shower tray on the floor.
    sprite("shower_tray", 320, 80, [
        '<rect x="6" y="20" width="308" height="54" rx="18" fill="#ffffff"/>',
        f'<ellipse cx="160" cy="30" rx="140" ry="14" fill="{PALE}" stroke-width="4"/>',
        f'<circle cx="160" cy="30" r="6" fill="{GREY}" stroke-width="3"/>',
    ], "Shower tray.", pivot=(160, 76))
    # The knob that turns the water on: round, with a star handle.
    sprite("shower_knob", 110, 110, [
        f'<circle cx="55" cy="55" r="46" fill="{GREY_L}"/>',
        f'<rect x="20" y="45" width="70" height="20" rx="10" fill="{BLUE}"/>',
        f'<rect x="45" y="20" width="20" height="70" rx="10" fill="{BLUE}"/>',
        f'<circle cx="55" cy="55" r="14" fill="{RED}"/>',
        shine(48, 49, 4, 3),
    ], "Shower knob; it turns a whole turn on every tap.")
    sprite("water_drop", 24, 32, [
        f'<path d="M12 3 q10 14 9 20 a9 9 0 0 1 -18 0 q-1 -6 9 -20 z" fill="{WATER}"/>',
    ], "Shower water particle.", stroke=2.5)
    # Mirror with a friendly frame, and the washbasin below.
    sprite("mirror", 220, 260, [
        f'<rect x="8" y="8" width="204" height="244" rx="90" fill="{YELLOW}"/>',
        f'<rect x="26" y="26" width="168" height="208" rx="76" fill="{PALE}" stroke-width="4"/>',
        shine(80, 80, 14, 40, 30),
        shine(110, 70, 6, 20, 30),
    ], "Round bathroom mirror in a yellow frame.")
    sprite("sink", 240, 250, [
        f'<path d="M90 90 L80 240 H160 L150 90 Z" fill="{WHITE}"/>',
        f'<path d="M10 40 H230 Q226 110 120 110 Q14 110 10 40 Z" fill="{WHITE}"/>',
        f'<rect x="6" y="32" width="228" height="18" rx="9" fill="{GLASS}"/>',  # the rim, 2.18 units up
        f'<path d="M108 32 V12 H150 V24" fill="none" stroke="{GREY}" stroke-width="12"/>',
        f'<rect x="100" y="8" width="16" height="26" rx="4" fill="{GREY}" stroke-width="4"/>',
        f'<circle cx="80" cy="22" r="10" fill="{RED}" stroke-width="4"/>',
        f'<circle cx="170" cy="22" r="10" fill="{BLUE}" stroke-width="4"/>',
    ], "Washbasin on a pedestal.", pivot=(120, 246))
    # Washcloth: a soft blue square with a stripe, folded over.
    sprite("washcloth", 120, 100, [
        f'<path d="M10 20 Q60 6 110 20 L104 88 Q60 96 16 88 Z" fill="{SKY}"/>',
        f'<path d="M14 40 Q60 30 108 40" fill="none" stroke="{WHITE}" stroke-width="9"/>',
        f'<path d="M16 70 Q60 62 106 70" fill="none" stroke="{WHITE}" stroke-width="9"/>',
        f'<path d="M10 20 Q60 6 110 20" fill="none" stroke-width="5"/>',
        f'<circle cx="60" cy="14" r="6" fill="{YELLOW}" stroke-width="3"/>',
    ], "Washcloth; a child wipes the characters' faces with it.", pivot=(60, 96))
    # Hinged door, closed (a panel with a round window) and open (swung back against the
    # wall, the doorway showing the bathroom's tiles).
    frame = [
        f'<rect x="6" y="6" width="208" height="408" rx="14" fill="{WOOD_D}" stroke-width="6"/>',
    ]
    sprite("door_closed", 220, 420, frame + [
        f'<rect x="22" y="22" width="176" height="392" rx="10" fill="{GREEN}"/>',
        f'<circle cx="110" cy="110" r="42" fill="{PALE}" stroke-width="5"/>',
        shine(96, 96, 8, 16, 35),
        f'<rect x="44" y="200" width="132" height="80" rx="14" fill="{GREEN_L}" stroke-width="4"/>',
        f'<rect x="44" y="300" width="132" height="80" rx="14" fill="{GREEN_L}" stroke-width="4"/>',
        f'<circle cx="176" cy="240" r="12" fill="{YELLOW}" stroke-width="4"/>',
    ], "Bathroom door, closed.", pivot=(110, 416))
    sprite("door_open", 220, 420, frame + [
        f'<rect x="22" y="22" width="176" height="392" rx="10" fill="{PALE}" stroke-width="4"/>',
        f'<path d="M22 120 H198 M22 220 H198 M22 320 H198 M80 22 V414 M140 22 V414" fill="none" stroke="{SKY}" stroke-width="4"/>',
        f'<path d="M150 28 L210 10 L210 414 L150 410 Z" fill="{GREEN}" stroke-width="5"/>',
        f'<ellipse cx="180" cy="110" rx="12" ry="30" fill="{PALE}" stroke-width="4"/>',
        f'<circle cx="160" cy="240" r="8" fill="{YELLOW}" stroke-width="3"/>',
    ], "Bathroom door, open against the wall.", pivot=(110, 416))


# ---------------------------------------------------------------- bedroom


def bed(name, blanket, blanket_s, comment):
    sprite(name, 300, 190, [
        f'<rect x="8" y="20" width="40" height="164" rx="14" fill="{WOOD}"/>',
        f'<circle cx="28" cy="22" r="16" fill="{WOOD_D}"/>',
        f'<rect x="252" y="80" width="40" height="104" rx="14" fill="{WOOD}"/>',
        f'<circle cx="272" cy="82" r="14" fill="{WOOD_D}"/>',
        f'<rect x="30" y="104" width="244" height="52" rx="16" fill="{WHITE}"/>',
        f'<ellipse cx="86" cy="92" rx="44" ry="20" fill="{WHITE}"/>',
        f'<path d="M110 84 Q150 70 268 84 L272 150 Q170 166 110 150 Z" fill="{blanket}"/>',
        f'<path d="M130 100 Q190 90 262 102" fill="none" stroke="{blanket_s}" stroke-width="6"/>',
        star(200, 124, 14, YELLOW),
        f'<rect x="28" y="150" width="248" height="22" rx="8" fill="{WOOD_D}"/>',
    ], comment, pivot=(150, 186))


def bedroom():
    bed("bed_blue", BLUE, BLUE_S, "Bed with a blue starry blanket; the mattress top is 0.96 units up.")
    bed("bed_red", RED, RED_S, "Bed with a red starry blanket; the mattress top is 0.96 units up.")
    # Toy cupboard, shut and open (its door swung out to the left); two shelves, their tops
    # 1.11 and 2.41 units above the pivot, which is 1.0 unit right of the left edge.
    body = [f'<rect x="120" y="10" width="260" height="336" rx="18" fill="{BLUE}"/>',
            f'<rect x="130" y="340" width="36" height="16" rx="6" fill="{BLUE_S}" stroke-width="4"/>',
            f'<rect x="334" y="340" width="36" height="16" rx="6" fill="{BLUE_S}" stroke-width="4"/>']
    sprite("cupboard_closed", 400, 360, body + [
        f'<rect x="136" y="26" width="228" height="304" rx="12" fill="{SKY}"/>',
        star(200, 110, 24, YELLOW),
        f'<circle cx="300" cy="110" r="22" fill="{RED}" stroke-width="4"/>',
        f'<circle cx="340" cy="190" r="11" fill="{YELLOW}" stroke-width="4"/>',
        f'<path d="M170 260 q30 20 60 0 M270 260 q30 20 60 0" fill="none" stroke="{WHITE}" stroke-width="6"/>',
    ], "Toy cupboard, shut.", pivot=(250, 356))
    sprite("cupboard_open", 400, 360, body + [
        f'<rect x="136" y="26" width="228" height="304" rx="12" fill="{BLUE_S}"/>',
        f'<rect x="136" y="115" width="228" height="16" rx="6" fill="{WOOD}" stroke-width="4"/>',
        f'<rect x="136" y="245" width="228" height="16" rx="6" fill="{WOOD}" stroke-width="4"/>',
        f'<path d="M122 22 L14 48 L14 318 L122 338 Z" fill="{SKY}"/>',
        star(66, 120, 18, YELLOW),
        f'<circle cx="104" cy="190" r="9" fill="{YELLOW}" stroke-width="4"/>',
    ], "Toy cupboard, open, its door swung out to the left.", pivot=(250, 356))
    # Ceiling lamp and its glow.
    sprite("lamp_shade", 220, 170, [
        f'<path d="M110 6 V60" fill="none" stroke-width="5"/>',
        f'<path d="M60 60 H160 L206 150 Q110 170 14 150 Z" fill="{YELLOW}"/>',
        f'<path d="M22 138 Q110 156 198 138" fill="none" stroke="{YELLOW_S}" stroke-width="8"/>',
        f'<ellipse cx="110" cy="154" rx="30" ry="12" fill="{YELLOW_L}" stroke-width="4"/>',
        shine(70, 100, 8, 20, 25),
    ], "Ceiling lamp's shade; it hangs from its top.", pivot=(110, 6))
    sprite("lamp_glow", 900, 700, [
        f'<path d="M390 10 H510 L890 690 H10 Z" fill="{YELLOW_L}" stroke="none" opacity="0.45"/>',
        f'<ellipse cx="450" cy="20" rx="70" ry="18" fill="{YELLOW_L}" stroke="none" opacity="0.6"/>',
    ], "Warm light under the lamp while it is on.", pivot=(450, 10))


# ---------------------------------------------------------------- wardrobe


def wardrobe():
    # Closet, shut: two doors with a heart and a star. Open: the doors swung out, the inside
    # dark wood with two rails (the racks hang from them, 3.45 units above the pivot).
    sprite("closet_closed", 380, 460, [
        f'<rect x="10" y="20" width="360" height="420" rx="20" fill="{WOOD}"/>',
        f'<rect x="4" y="8" width="372" height="30" rx="12" fill="{WOOD_D}"/>',
        f'<rect x="26" y="46" width="160" height="376" rx="12" fill="{WOOD_L}"/>',
        f'<rect x="194" y="46" width="160" height="376" rx="12" fill="{WOOD_L}"/>',
        heart(106, 130, 52, RED),
        star(274, 130, 26, YELLOW),
        f'<circle cx="172" cy="240" r="10" fill="{YELLOW}" stroke-width="4"/>',
        f'<circle cx="208" cy="240" r="10" fill="{YELLOW}" stroke-width="4"/>',
        f'<rect x="30" y="438" width="40" height="16" rx="6" fill="{WOOD_D}" stroke-width="4"/>',
        f'<rect x="310" y="438" width="40" height="16" rx="6" fill="{WOOD_D}" stroke-width="4"/>',
    ], "Wardrobe closet, shut.", pivot=(190, 456))
    sprite("closet_open", 580, 460, [
        f'<rect x="110" y="20" width="360" height="420" rx="20" fill="{WOOD}"/>',
        f'<rect x="104" y="8" width="372" height="30" rx="12" fill="{WOOD_D}"/>',
        f'<rect x="126" y="46" width="328" height="376" rx="12" fill="{WOOD_D}"/>',
        f'<path d="M290 46 V422" fill="none" stroke="{WOOD}" stroke-width="10"/>',
        f'<rect x="134" y="100" width="148" height="14" rx="7" fill="{GREY_L}" stroke-width="4"/>',
        f'<rect x="298" y="100" width="148" height="14" rx="7" fill="{GREY_L}" stroke-width="4"/>',
        f'<rect x="126" y="360" width="328" height="62" rx="10" fill="{WOOD}" stroke-width="4"/>',
        f'<path d="M110 40 L20 70 L20 410 L110 430 Z" fill="{WOOD_L}"/>',
        f'<path d="M470 40 L560 70 L560 410 L470 430 Z" fill="{WOOD_L}"/>',
        heart(66, 152, 40, RED),
        star(514, 150, 20, YELLOW),
        f'<rect x="130" y="438" width="40" height="16" rx="6" fill="{WOOD_D}" stroke-width="4"/>',
        f'<rect x="410" y="438" width="40" height="16" rx="6" fill="{WOOD_D}" stroke-width="4"/>',
    ], "Wardrobe closet, open: two rails inside, the doors swung out.", pivot=(290, 456))
    # Arrow buttons under each rack.
    for name, d in (("arrow_left", -1), ("arrow_right", 1)):
        tip, back = 50 + 24 * d, 50 - 18 * d
        sprite(name, 100, 100, [
            f'<circle cx="50" cy="50" r="42" fill="{YELLOW}"/>',
            f'<polygon points="{tip},50 {back},28 {back},72" fill="{WHITE}" stroke-width="4"/>',
            shine(34, 30, 8, 5, -30),
        ], "Round arrow button " + ("back." if d < 0 else "on."))
    # Garments on hangers; the pivot is the hanger's hook.
    hook = [f'<path d="M75 22 q0 -14 10 -14 q10 0 10 10 q0 8 -10 12" fill="none" stroke="{GREY}" stroke-width="5"/>',
            f'<path d="M75 28 L18 52 H132 Z" fill="none" stroke="{GREY}" stroke-width="6"/>']

    def top(colour, shade_, extra, long_=False):
        hem = 196 if long_ else 150
        return hook + [
            f'<path d="M30 50 L6 74 L26 108 L40 96 L40 {hem} Q75 {hem + 8} 110 {hem} L110 96 L124 108 L144 74 L120 50 '
            f'Q75 66 30 50 Z" fill="{colour}"/>',
            f'<path d="M58 52 Q75 66 92 52" fill="none" stroke="{shade_}" stroke-width="6"/>',
        ] + extra

    def skirt_dress(colour, shade_, extra):
        return hook + [
            f'<path d="M40 98 L110 98 L138 196 Q75 208 12 196 Z" fill="{colour}"/>',
            f'<path d="M36 50 L24 64 L40 100 H110 L126 64 L114 50 Q75 66 36 50 Z" fill="{colour}"/>',
            f'<rect x="34" y="92" width="82" height="14" rx="5" fill="{shade_}" stroke-width="4"/>',
        ] + extra

    def trousers(colour, shade_):
        return hook + [
            f'<rect x="26" y="48" width="98" height="20" rx="5" fill="{shade_}"/>',
            f'<path d="M28 66 H122 L128 196 H86 L75 104 L64 196 H22 Z" fill="{colour}"/>',
            f'<path d="M75 70 V100" fill="none" stroke="{shade_}" stroke-width="5"/>',
        ]

    turnout = top(YELLOW, YELLOW_S, [
        f'<rect x="40" y="106" width="70" height="12" fill="{GREY_L}" stroke-width="3"/>',
        f'<rect x="40" y="128" width="70" height="12" fill="{GREY_L}" stroke-width="3"/>',
        f'<path d="M75 60 V150" fill="none" stroke="{YELLOW_S}" stroke-width="5"/>',
    ])
    garments = {
        "garment_turnout": (turnout, "Yellow turnout coat on a hanger."),
        "garment_tee_red": (top(RED, RED_S, [star(75, 100, 22, WHITE)]), "Red T-shirt with a white star on a hanger."),
        "garment_shirt_blue": (top(BLUE, BLUE_S, [
            f'<path d="M75 62 V150" fill="none" stroke="{BLUE_S}" stroke-width="4"/>',
            f'<circle cx="84" cy="86" r="4" fill="{WHITE}" stroke="none"/>',
            f'<circle cx="84" cy="110" r="4" fill="{WHITE}" stroke="none"/>',
            f'<circle cx="84" cy="134" r="4" fill="{WHITE}" stroke="none"/>',
            f'<rect x="46" y="76" width="22" height="20" rx="4" fill="{BLUE_S}" stroke-width="3"/>',
        ]), "Blue shirt on a hanger."),
        "garment_hoodie_green": (top(GREEN, GREEN_D, [
            f'<path d="M54 52 Q75 34 96 52 Q75 80 54 52 Z" fill="{GREEN_D}" stroke-width="4"/>',
            f'<rect x="50" y="116" width="50" height="24" rx="8" fill="{GREEN_D}" stroke-width="4"/>',
        ]), "Green hoodie on a hanger."),
        "garment_trousers_khaki": (trousers(WOOD, WOOD_D), "Khaki trousers on a hanger."),
        "garment_trousers_blue": (trousers(BLUE_S, TYRE), "Blue uniform trousers on a hanger."),
        "garment_dress_green": (skirt_dress(GREEN, GREEN_D, [
            f'<circle cx="{x}" cy="{y}" r="5" fill="{WHITE}" stroke="none"/>'
            for x, y in ((60, 72), (92, 76), (50, 140), (100, 150), (75, 176), (34, 186), (118, 186))]),
            "Green dress with white dots on a hanger."),
        "garment_dress_pink": (skirt_dress(ROSE, ROSE_S, [
            star(75, 150, 20, YELLOW_L),
            f'<path d="M22 182 Q75 194 128 182" fill="none" stroke="{WHITE}" stroke-width="6"/>']),
            "Pink dress with a star on a hanger."),
        "garment_dress_purple": (skirt_dress(PURPLE, PURPLE_S, [
            f'<circle cx="75" cy="150" r="14" fill="{YELLOW}" stroke-width="3.5"/>',
            f'<circle cx="46" cy="178" r="9" fill="{YELLOW}" stroke-width="3"/>',
            f'<circle cx="104" cy="178" r="9" fill="{YELLOW}" stroke-width="3"/>']),
            "Purple dress with yellow flowers on a hanger."),
    }
    for name, (body, comment) in garments.items():
        sprite(name, 150, 212, body, comment, pivot=(85, 8))


# ---------------------------------------------------------------- lounge


def lounge():
    sprite("sofa", 500, 220, [
        f'<rect x="30" y="20" width="440" height="130" rx="40" fill="{RED}"/>',
        f'<rect x="60" y="40" width="180" height="90" rx="30" fill="{RED_L}" stroke-width="4"/>',
        f'<rect x="260" y="40" width="180" height="90" rx="30" fill="{RED_L}" stroke-width="4"/>',
        f'<rect x="40" y="110" width="420" height="70" rx="26" fill="{RED_L}"/>',
        f'<path d="M250 114 V176" fill="none" stroke="{RED_S}" stroke-width="5"/>',
        f'<rect x="6" y="80" width="66" height="110" rx="30" fill="{RED}"/>',
        f'<rect x="428" y="80" width="66" height="110" rx="30" fill="{RED}"/>',
        f'<rect x="40" y="184" width="420" height="14" rx="6" fill="{RED_S}" stroke-width="4"/>',
        f'<rect x="50" y="196" width="30" height="18" rx="5" fill="{WOOD_D}" stroke-width="4"/>',
        f'<rect x="420" y="196" width="30" height="18" rx="5" fill="{WOOD_D}" stroke-width="4"/>',
        f'<rect x="350" y="56" width="64" height="54" rx="16" fill="{YELLOW}" stroke-width="4" transform="rotate(12 382 83)"/>',
    ], "Red sofa; the cushions' top is 1.06 units above the pivot.", pivot=(250, 214))
    sprite("tv_cabinet", 300, 110, [
        f'<rect x="8" y="8" width="284" height="84" rx="14" fill="{WOOD}"/>',
        f'<rect x="24" y="22" width="120" height="56" rx="10" fill="{WOOD_L}" stroke-width="4"/>',
        f'<rect x="156" y="22" width="120" height="56" rx="10" fill="{WOOD_L}" stroke-width="4"/>',
        f'<circle cx="132" cy="50" r="6" fill="{WOOD_D}" stroke-width="3"/>',
        f'<circle cx="168" cy="50" r="6" fill="{WOOD_D}" stroke-width="3"/>',
        f'<rect x="24" y="90" width="24" height="16" rx="5" fill="{WOOD_D}" stroke-width="4"/>',
        f'<rect x="252" y="90" width="24" height="16" rx="5" fill="{WOOD_D}" stroke-width="4"/>',
    ], "Low cabinet under the TV; its top is 1.02 units above the pivot.", pivot=(150, 106))

    def tv(picture):
        return [
            f'<rect x="120" y="170" width="40" height="22" fill="{GREY}" stroke-width="4"/>',
            f'<rect x="70" y="186" width="140" height="14" rx="7" fill="{GREY}" stroke-width="4"/>',
            f'<rect x="8" y="8" width="264" height="170" rx="22" fill="{TYRE}"/>',
        ] + picture + [
            f'<rect x="24" y="22" width="232" height="142" rx="14" fill="none" stroke-width="5"/>',
        ]

    screen = lambda fill: f'<rect x="24" y="22" width="232" height="142" rx="14" fill="{fill}" stroke="none"/>'
    pictures = {
        "tv_off": ([screen("#55658a"), shine(70, 56, 26, 10, -20), shine(110, 48, 8, 5, -20)],
                   "TV, switched off."),
        "tv_fish": ([screen(WATER),
                     f'<path d="M30 150 q20 -20 40 0 q20 -20 40 0 q20 -20 40 0 q20 -20 40 0 q20 -20 40 0 q10 -10 20 0 V162 H30 Z" fill="{GREEN_L}" stroke-width="3"/>',
                     f'<ellipse cx="130" cy="90" rx="44" ry="28" fill="{ORANGE}" stroke-width="4"/>',
                     f'<polygon points="172,90 200,68 200,112" fill="{ORANGE}" stroke-width="4"/>',
                     f'<ellipse cx="112" cy="84" rx="5" ry="7" fill="{NAVY}"/>',
                     f'<circle cx="114" cy="81" r="2" fill="{WHITE}" stroke="none"/>',
                     f'<path d="M98 100 q8 6 16 0" fill="none" stroke-width="3"/>',
                     f'<circle cx="70" cy="60" r="8" fill="{PALE}" stroke-width="3"/>',
                     f'<circle cx="58" cy="40" r="5" fill="{PALE}" stroke-width="3"/>'],
                    "TV showing a smiling fish."),
        "tv_rocket": ([screen("#55658a"),
                       star(60, 50, 9, YELLOW_L), star(210, 60, 7, YELLOW_L), star(190, 140, 8, YELLOW_L),
                       f'<path d="M140 36 q30 30 22 80 H118 q-8 -50 22 -80 Z" fill="{WHITE}" stroke-width="4"/>',
                       f'<circle cx="140" cy="78" r="11" fill="{SKY}" stroke-width="4"/>',
                       f'<path d="M118 100 L102 126 H120 Z M162 100 L178 126 H160 Z" fill="{RED}" stroke-width="4"/>',
                       f'<path d="M128 118 q12 30 24 0 Z" fill="{ORANGE}" stroke-width="4"/>'],
                      "TV showing a rocket among stars."),
        "tv_rainbow": ([screen(PALE),
                        f'<path d="M50 150 a90 90 0 0 1 180 0" fill="none" stroke="{RED}" stroke-width="16"/>',
                        f'<path d="M66 150 a74 74 0 0 1 148 0" fill="none" stroke="{YELLOW}" stroke-width="16"/>',
                        f'<path d="M82 150 a58 58 0 0 1 116 0" fill="none" stroke="{GREEN}" stroke-width="16"/>',
                        f'<path d="M98 150 a42 42 0 0 1 84 0" fill="none" stroke="{BLUE}" stroke-width="16"/>',
                        f'<ellipse cx="60" cy="150" rx="30" ry="14" fill="{WHITE}" stroke-width="3"/>',
                        f'<ellipse cx="220" cy="150" rx="30" ry="14" fill="{WHITE}" stroke-width="3"/>'],
                       "TV showing a rainbow."),
        "tv_truck": ([screen(PALE),
                      f'<rect x="24" y="140" width="232" height="24" fill="{GREEN}" stroke="none"/>',
                      f'<rect x="64" y="86" width="110" height="50" rx="8" fill="{RED}" stroke-width="4"/>',
                      f'<rect x="170" y="98" width="48" height="38" rx="8" fill="{RED}" stroke-width="4"/>',
                      f'<rect x="180" y="104" width="26" height="16" rx="4" fill="{PALE}" stroke-width="3"/>',
                      f'<path d="M70 80 L160 70" fill="none" stroke="{GREY}" stroke-width="8"/>',
                      f'<circle cx="92" cy="140" r="13" fill="{TYRE}" stroke-width="4"/>',
                      f'<circle cx="190" cy="140" r="13" fill="{TYRE}" stroke-width="4"/>',
                      f'<rect x="114" y="78" width="20" height="10" rx="4" fill="{BLUE}" stroke-width="3"/>'],
                     "TV showing a fire engine."),
    }
    for name, (pic, comment) in pictures.items():
        sprite(name, 280, 204, tv(pic), comment, pivot=(140, 200))
    # Air conditioner with its indicator lamp (a sprite of its own) and the cool air.
    sprite("air_conditioner", 320, 130, [
        f'<rect x="8" y="8" width="304" height="104" rx="26" fill="{WHITE}"/>',
        f'<path d="M30 84 H290" fill="none" stroke="{GREY_L}" stroke-width="10"/>',
        f'<rect x="24" y="96" width="272" height="22" rx="10" fill="{GREY_L}"/>',
        f'<path d="M40 107 H280" fill="none" stroke="{GREY}" stroke-width="4"/>',
        f'<ellipse cx="120" cy="46" rx="10" ry="13" fill="{NAVY}"/>',
        f'<ellipse cx="168" cy="46" rx="10" ry="13" fill="{NAVY}"/>',
        f'<circle cx="123" cy="41" r="4" fill="{WHITE}" stroke="none"/>',
        f'<circle cx="171" cy="41" r="4" fill="{WHITE}" stroke="none"/>',
        f'<ellipse cx="96" cy="66" rx="11" ry="7" fill="{PINK}" stroke="none"/>',
        f'<ellipse cx="192" cy="66" rx="11" ry="7" fill="{PINK}" stroke="none"/>',
        f'<path d="M132 66 q12 12 24 0" fill="none" stroke-width="4"/>',
    ], "Air conditioner with a face; the lamp sits at its right end.")
    for name, fill, comment in (("ac_light_on", GREEN, "lit"), ("ac_light_off", GREY, "dark")):
        sprite(name, 40, 40, [f'<circle cx="20" cy="20" r="13" fill="{fill}" stroke-width="4"/>',
                              shine(16, 15, 4, 3)], f"The air conditioner's lamp, {comment}.", stroke=4)
    sprite("cool_air", 50, 40, [
        f'<path d="M6 26 q10 -16 20 0 q10 16 20 0" fill="none" stroke="{SKY}" stroke-width="7"/>',
        f'<path d="M6 26 q10 -16 20 0 q10 16 20 0" fill="none" stroke="{WHITE}" stroke-width="2.5"/>',
    ], "A wisp of cool air.", stroke=3)
    # Window: the frame with the wall around it; the glass is a hole (even-odd), so the sky
    # behind shows through.
    wall_around = (f'<path fill-rule="evenodd" d="M0 0 H600 V420 H0 Z M120 70 H480 V350 H120 Z" fill="{WALL}" '
                   f'stroke="none"/>')
    # The wallpaper's stripes go on round the window, in step with the backdrop's: the frame
    # stands at x WINDOW_X (world units), its left edge 300 px left of that.
    left = round((WINDOW_X + 22) * 100) - 300
    stripes = []
    for x in range((BATH_END + 40 - left) % 80, 600, 80):
        if x + 28 <= 120 or x >= 480:
            stripes.append(f'<rect x="{x}" y="0" width="{min(28, 600 - x)}" height="420" fill="{WALL_S}" stroke="none"/>')
        else:
            for y0, y1 in ((0, 70), (350, 420)):
                stripes.append(f'<rect x="{x}" y="{y0}" width="28" height="{y1 - y0}" fill="{WALL_S}" stroke="none"/>')
    sprite("window_frame", 600, 420, [
        wall_around] + stripes + [
        f'<path fill-rule="evenodd" d="M100 50 H500 V370 H100 Z M120 70 H480 V350 H120 Z" fill="{WHITE}"/>',
        f'<rect x="120" y="202" width="360" height="16" fill="{WHITE}" stroke-width="4"/>',
        f'<rect x="292" y="70" width="16" height="280" fill="{WHITE}" stroke-width="4"/>',
        f'<path fill-rule="evenodd" d="M100 50 H500 V370 H100 Z M120 70 H480 V350 H120 Z" fill="{WHITE}"/>',
        f'<rect x="84" y="364" width="432" height="24" rx="10" fill="{WOOD}"/>',
        f'<rect x="40" y="20" width="520" height="16" rx="8" fill="{WOOD_D}"/>',
        f'<circle cx="40" cy="28" r="14" fill="{YELLOW}" stroke-width="4"/>',
        f'<circle cx="560" cy="28" r="14" fill="{YELLOW}" stroke-width="4"/>',
    ], "Window with the wall round it and the curtain rod; the glass is a hole.")
    for side in ("left", "right"):
        m = side == "right"
        t = ' transform="translate(224 0) scale(-1 1)"' if m else ""
        body = [f'<g{t}>',
                f'<path d="M8 6 h206 q-10 60 0 120 q10 80 -6 160 q-8 40 10 60 h-150 q-40 -6 -60 10 z" fill="{BLUE}"/>',
                f'<path d="M58 14 q-8 150 4 330 M110 14 q-10 150 2 332 M162 14 q-10 150 4 330" fill="none" stroke="{BLUE_S}" stroke-width="5"/>']
        body += [star(x, y, 12, YELLOW_L, 2.5) for x, y in ((34, 70), (86, 130), (140, 70), (188, 130), (34, 200),
                                                              (140, 200), (86, 270), (188, 270))]
        body += [f'<rect x="6" y="4" width="212" height="14" rx="7" fill="{BLUE_S}"/>', "</g>"]
        sprite(f"curtain_{side}", 224, 370, body, f"Blue curtain with stars, {side}; the pivot is its outer top corner.",
               pivot=(220, 4) if m else (4, 4))
    for name, fill, shade_ in (("balloon_green", GREEN, GREEN_D), ("balloon_orange", ORANGE, ORANGE_S),
                               ("balloon_purple", PURPLE, PURPLE_S)):
        sprite(name, 110, 210, [
            f'<path d="M55 134 q-14 18 2 36 q16 18 -2 36" fill="none" stroke-width="3"/>',
            f'<polygon points="55,120 45,136 65,136" fill="{shade_}"/>',
            f'<ellipse cx="55" cy="64" rx="50" ry="59" fill="{fill}"/>',
            shine(34, 38, 9, 16, 28),
        ] + face(55, 66, dx=14, eye=(6, 8), smile=22), "Balloon with a face, on a string.")
    # Bin: a green one with a face; bin_front is its front half, drawn over items falling in.
    rim = [f'<ellipse cx="75" cy="40" rx="68" ry="20" fill="{GREEN_D}"/>',
           f'<ellipse cx="75" cy="40" rx="54" ry="11" fill="{NAVY}"/>']
    front = [f'<rect x="4" y="74" width="26" height="16" rx="8" fill="{GREY}"/>',
             f'<rect x="120" y="74" width="26" height="16" rx="8" fill="{GREY}"/>',
             f'<path d="M17 48 L27 176 q1 11 13 11 h70 q12 0 13 -11 L133 48 q-58 24 -116 0 z" fill="{GREEN}"/>',
             f'<path d="M7 40 a68 20 0 0 0 136 0 M21 40 a54 11 0 0 0 108 0" fill="none"/>',
             ] + face(75, 102, dx=19, eye=(8, 11), smile=34) + [
             f'<path d="M40 160 h70" fill="none" stroke="{GREEN_D}" stroke-width="6"/>']
    sprite("bin", 150, 190, rim + front, "Friendly green bin.", pivot=(75, 190))
    sprite("bin_front", 150, 190, front, "The bin's body and front rim, drawn in front of items falling in.",
           pivot=(75, 190))


# ---------------------------------------------------------------- kitchen


def kitchen():
    sprite("counter", 380, 240, [
        f'<rect x="14" y="30" width="352" height="202" rx="12" fill="{WHITE}"/>',
        f'<rect x="30" y="60" width="150" height="150" rx="12" fill="{GLASS}" stroke-width="4"/>',
        f'<rect x="200" y="60" width="150" height="150" rx="12" fill="{GLASS}" stroke-width="4"/>',
        f'<rect x="150" y="100" width="16" height="50" rx="6" fill="{YELLOW}" stroke-width="3"/>',
        f'<rect x="214" y="100" width="16" height="50" rx="6" fill="{YELLOW}" stroke-width="3"/>',
        f'<rect x="6" y="10" width="368" height="30" rx="10" fill="{GREEN}"/>',
        f'<path d="M14 36 H366" fill="none" stroke="{GREEN_D}" stroke-width="5"/>',
    ], "Kitchen counter; its top is 2.26 units above the pivot.", pivot=(190, 236))
    # Water jug on the counter: a tank with a face on a tall stand, its two spouts reaching out
    # over the glasses at 1.3 units either side of the pivot, 1.4 units up; the fill buttons
    # are sprites of their own on the stand.
    sprite("water_jug", 300, 300, [
        f'<path d="M110 150 H40 Q20 150 20 170 V176" fill="none" stroke="{GREY}" stroke-width="16"/>',
        f'<path d="M190 150 H260 Q280 150 280 170 V176" fill="none" stroke="{GREY}" stroke-width="16"/>',
        f'<rect x="10" y="170" width="20" height="16" rx="5" fill="{GREY}" stroke-width="4"/>',
        f'<rect x="270" y="170" width="20" height="16" rx="5" fill="{GREY}" stroke-width="4"/>',
        f'<rect x="90" y="150" width="120" height="142" rx="16" fill="{BLUE}"/>',
        f'<rect x="80" y="12" width="140" height="146" rx="40" fill="{PALE}"/>',
        f'<rect x="90" y="62" width="120" height="88" rx="30" fill="{WATER}" stroke="none"/>',
        f'<rect x="80" y="12" width="140" height="146" rx="40" fill="none"/>',
        f'<rect x="122" y="4" width="56" height="18" rx="6" fill="{BLUE_S}" stroke-width="4"/>',
        shine(104, 60, 8, 24),
    ] + face(150, 100, dx=16, eye=(6, 8), smile=20), "Water jug with two spouts on a blue stand.",
        pivot=(150, 292))
    sprite("fill_button", 90, 90, [
        f'<circle cx="45" cy="45" r="38" fill="{BLUE}"/>',
        f'<path d="M45 20 q18 22 16 32 a16 16 0 0 1 -32 0 q-2 -10 16 -32 z" fill="{WHITE}" stroke-width="4"/>',
        shine(30, 28, 6, 4, -30),
    ], "Round button with a water drop; it fills the glass under its tap.")
    sprite("glass", 90, 130, [
        f'<path d="M10 8 H80 L72 122 H18 Z" fill="{PALE}" stroke="none" opacity="0.55"/>',
        f'<path d="M10 8 H80 L72 122 H18 Z" fill="none"/>',
        f'<path d="M22 20 L28 110" fill="none" stroke="{WHITE}" stroke-width="6" opacity="0.8"/>',
    ], "Drinking glass; the drink is a sliced sprite drawn behind it.", pivot=(45, 124))
    sprite("juice", 64, 100, [
        f'<rect x="3" y="3" width="58" height="94" rx="10" fill="{ORANGE}" stroke="none"/>',
        f'<rect x="3" y="3" width="58" height="10" rx="5" fill="{YELLOW}" stroke="none"/>',
    ], "Orange juice in a glass; sliced, so its height is the level.", pivot=(32, 100),
        borders=[12, 12, 12, 14])
    sprite("teapot", 200, 150, [
        f'<path d="M150 80 q30 -10 44 -40 l-10 -6 q-14 20 -40 28 Z" fill="{RED}"/>',
        f'<path d="M46 60 q-40 0 -36 36 q4 24 30 26" fill="none" stroke-width="14"/>',
        f'<path d="M46 60 q-40 0 -36 36 q4 24 30 26" fill="none" stroke="{RED}" stroke-width="6"/>',
        f'<ellipse cx="96" cy="92" rx="62" ry="52" fill="{RED}"/>',
        f'<path d="M48 124 Q96 150 144 124" fill="none" stroke="{RED_S}" stroke-width="8"/>',
        f'<ellipse cx="96" cy="44" rx="36" ry="10" fill="{RED_S}"/>',
        f'<circle cx="96" cy="30" r="10" fill="{YELLOW}"/>',
        shine(66, 70, 8, 16, 30),
    ] + [f'<circle cx="{x}" cy="{y}" r="6" fill="{WHITE}" stroke="none"/>' for x, y in ((104, 78), (126, 104), (84, 114))],
        "Red teapot with white dots; the spout is at the top right.", pivot=(96, 144))
    sprite("tea_drop", 24, 32, [
        f'<path d="M12 3 q10 14 9 20 a9 9 0 0 1 -18 0 q-1 -6 9 -20 z" fill="{WOOD_D}"/>',
    ], "Tea pouring from the teapot (particle).", stroke=2.5)
    sprite("teacup", 130, 100, [
        f'<ellipse cx="62" cy="86" rx="58" ry="10" fill="{GREY_L}"/>',
        f'<path d="M100 36 q26 0 22 20 q-4 18 -26 14" fill="none" stroke-width="12"/>',
        f'<path d="M100 36 q26 0 22 20 q-4 18 -26 14" fill="none" stroke="{YELLOW}" stroke-width="4"/>',
        f'<path d="M16 22 H106 Q104 82 62 82 Q18 82 16 22 Z" fill="{YELLOW}"/>',
        f'<ellipse cx="61" cy="22" rx="45" ry="9" fill="{YELLOW_L}"/>',
        f'<circle cx="44" cy="54" r="6" fill="{WHITE}" stroke="none"/>',
        f'<circle cx="74" cy="60" r="6" fill="{WHITE}" stroke="none"/>',
    ], "Yellow teacup on its saucer.", pivot=(62, 96))
    sprite("tea", 90, 20, [f'<ellipse cx="45" cy="10" rx="40" ry="6" fill="{WOOD_D}" stroke-width="3"/>'],
           "The tea in the cup; it grows from nothing while the teapot pours.", stroke=3)
    sprite("kitchen_table", 360, 200, [
        f'<rect x="40" y="30" width="26" height="164" rx="8" fill="{WOOD_D}"/>',
        f'<rect x="294" y="30" width="26" height="164" rx="8" fill="{WOOD_D}"/>',
        f'<rect x="6" y="8" width="348" height="30" rx="12" fill="{WOOD}"/>',
        f'<path d="M20 40 Q60 60 100 40 Q140 60 180 40 Q220 60 260 40 Q300 60 340 40" fill="{WHITE}" stroke-width="4"/>',
        f'<circle cx="60" cy="46" r="5" fill="{RED}" stroke="none"/>',
        f'<circle cx="140" cy="46" r="5" fill="{RED}" stroke="none"/>',
        f'<circle cx="220" cy="46" r="5" fill="{RED}" stroke="none"/>',
        f'<circle cx="300" cy="46" r="5" fill="{RED}" stroke="none"/>',
    ], "Kitchen table with a scalloped cloth; its top is 1.92 units above the pivot.", pivot=(180, 196))
    for name, m in (("chair_left", False), ("chair_right", True)):
        t = ' transform="translate(150 0) scale(-1 1)"' if m else ""
        sprite(name, 150, 250, [
            f'<g{t}>',
            f'<rect x="14" y="8" width="26" height="236" rx="10" fill="{WOOD}"/>',
            f'<rect x="20" y="30" width="24" height="90" rx="8" fill="{YELLOW}" stroke-width="4"/>',
            f'<rect x="110" y="140" width="22" height="104" rx="8" fill="{WOOD}"/>',
            f'<rect x="10" y="128" width="132" height="26" rx="10" fill="{YELLOW}"/>',
            f'<path d="M20 130 H132" fill="none" stroke="{YELLOW_L}" stroke-width="4"/>',
            "</g>",
        ], "Kitchen chair, its back on the " + ("right" if m else "left") + "; the seat is 1.2 units up.",
            pivot=(75, 246))
    # Food.
    sprite("apple", 100, 110, [
        f'<path d="M50 26 q-4 -14 4 -20" fill="none" stroke="{WOOD_D}" stroke-width="7"/>',
        f'<path d="M54 20 q18 -16 32 -4 q-16 14 -32 4 z" fill="{GREEN}" stroke-width="4"/>',
        f'<path d="M50 30 q-20 -12 -36 4 q-16 22 0 50 q16 26 36 14 q20 12 36 -14 q16 -28 0 -50 q-16 -16 -36 -4 z" fill="{RED}"/>',
        shine(30, 50, 7, 12, 20),
    ] + face(50, 64, dx=13, eye=(5, 7), smile=16), "Red apple with a leaf and a face.", pivot=(50, 104))
    sprite("sandwich", 140, 96, [
        f'<path d="M10 60 Q70 20 130 60 L126 84 Q70 92 14 84 Z" fill="{WOOD_L}"/>',
        f'<path d="M8 56 Q20 40 34 54 Q46 40 58 54 Q70 40 82 54 Q94 40 106 54 Q118 40 132 56" fill="{GREEN}" stroke-width="4"/>',
        f'<path d="M12 50 H128 L122 42 H18 Z" fill="{RED}" stroke-width="4"/>',
        f'<path d="M14 40 Q70 -2 126 40 Z" fill="{WOOD_L}"/>',
        f'<path d="M30 32 Q70 8 110 32" fill="none" stroke="{WOOD}" stroke-width="5"/>',
    ], "Sandwich with lettuce and tomato.", pivot=(70, 90))
    sprite("cake_slice", 130, 110, [
        f'<path d="M10 50 L110 20 L120 40 V96 L10 96 Z" fill="{ROSE}"/>',
        f'<path d="M10 74 H120" fill="none" stroke="{WHITE}" stroke-width="8"/>',
        f'<path d="M10 50 L110 20 L120 40 Z" fill="{WHITE}"/>',
        f'<path d="M120 40 V96" fill="none"/>',
        f'<circle cx="98" cy="18" r="12" fill="{RED}"/>',
        f'<path d="M98 8 q4 -6 10 -6" fill="none" stroke-width="4"/>',
        shine(94, 15, 3, 4),
    ], "Slice of strawberry cake with a cherry.", pivot=(65, 100))
    sprite("carrot", 150, 80, [
        f'<path d="M112 40 q20 -26 32 -22 q-8 10 -20 22 q20 -6 24 4 q-14 4 -30 0 q4 16 -6 22 q-4 -12 0 -26 Z" fill="{GREEN}" stroke-width="4"/>',
        f'<path d="M116 28 Q124 50 112 58 L12 50 Q2 44 12 38 Z" fill="{ORANGE}"/>',
        f'<path d="M40 40 l10 4 M70 36 l8 6 M90 50 l10 -4" fill="none" stroke="{ORANGE_S}" stroke-width="4"/>',
    ], "Carrot with its green top.", pivot=(70, 74))


# ---------------------------------------------------------------- music corner


def music():
    sprite("guitar", 120, 250, [
        f'<rect x="48" y="10" width="24" height="120" rx="6" fill="{WOOD_D}"/>',
        f'<rect x="42" y="4" width="36" height="30" rx="8" fill="{WOOD_D}"/>',
        f'<circle cx="36" cy="14" r="5" fill="{GREY_L}" stroke-width="3"/>',
        f'<circle cx="84" cy="14" r="5" fill="{GREY_L}" stroke-width="3"/>',
        f'<path d="M60 110 q-44 0 -44 40 q0 14 10 24 q-16 16 -10 36 q8 34 44 34 q36 0 44 -34 q6 -20 -10 -36 q10 -10 10 -24 q0 -40 -44 -40 z" fill="{ORANGE}"/>',
        f'<circle cx="60" cy="178" r="16" fill="{NAVY}"/>',
        f'<rect x="40" y="214" width="40" height="10" rx="4" fill="{WOOD_D}" stroke-width="3"/>',
        f'<path d="M56 30 V216 M64 30 V216" fill="none" stroke="{GREY_L}" stroke-width="2"/>',
        shine(34, 150, 6, 14, 10),
    ], "Orange guitar, standing on its end.", pivot=(60, 246))
    sprite("drum", 160, 140, [
        f'<path d="M14 40 V110 Q80 136 146 110 V40 Z" fill="{RED}"/>',
        f'<path d="M14 54 L50 120 L80 58 L110 122 L146 54" fill="none" stroke="{WHITE}" stroke-width="5"/>',
        f'<path d="M14 104 Q80 130 146 104" fill="none" stroke="{YELLOW}" stroke-width="10"/>',
        f'<ellipse cx="80" cy="40" rx="66" ry="18" fill="{GLASS}"/>',
        f'<path d="M100 30 L150 6" fill="none" stroke="{WOOD}" stroke-width="9"/>',
        f'<path d="M56 30 L20 4" fill="none" stroke="{WOOD}" stroke-width="9"/>',
    ], "Red drum with two sticks.", pivot=(80, 132))
    sprite("trumpet", 170, 90, [
        f'<path d="M20 50 H110" fill="none" stroke="{YELLOW_S}" stroke-width="16"/>',
        f'<path d="M20 50 H110" fill="none" stroke="{YELLOW}" stroke-width="8"/>',
        f'<path d="M110 36 L160 10 V86 L110 62 Z" fill="{YELLOW}"/>',
        f'<ellipse cx="160" cy="48" rx="6" ry="38" fill="{YELLOW_S}"/>',
        f'<rect x="40" y="26" width="60" height="24" rx="8" fill="{YELLOW}"/>',
        f'<rect x="50" y="14" width="8" height="16" rx="3" fill="{GREY_L}" stroke-width="3"/>',
        f'<rect x="66" y="14" width="8" height="16" rx="3" fill="{GREY_L}" stroke-width="3"/>',
        f'<rect x="82" y="14" width="8" height="16" rx="3" fill="{GREY_L}" stroke-width="3"/>',
        f'<rect x="8" y="42" width="16" height="16" rx="4" fill="{YELLOW_S}"/>',
        shine(130, 40, 5, 12),
    ], "Golden trumpet, bell on the right.", pivot=(85, 84))
    bars = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    body = [f'<rect x="8" y="52" width="174" height="16" rx="6" fill="{WOOD_D}"/>',
            f'<path d="M30 68 L20 92 M160 68 L170 92" fill="none" stroke="{WOOD_D}" stroke-width="8"/>']
    for i, c in enumerate(bars):
        h = 62 - i * 6
        body.append(f'<rect x="{18 + i * 27}" y="{60 - h / 2:.0f}" width="22" height="{h}" rx="6" fill="{c}" stroke-width="4"/>')
    body.append(f'<path d="M120 6 L160 34" fill="none" stroke="{WOOD}" stroke-width="7"/>')
    body.append(f'<circle cx="118" cy="5" r="7" fill="{RED}" stroke-width="3"/>')
    sprite("xylophone", 190, 100, body, "Rainbow xylophone with a mallet.", pivot=(95, 94))
    sprite("music_shelf", 380, 60, [
        f'<rect x="8" y="8" width="364" height="24" rx="10" fill="{PURPLE}"/>',
        f'<circle cx="50" cy="42" r="14" fill="{YELLOW}"/>',
        f'<circle cx="330" cy="42" r="14" fill="{YELLOW}"/>',
    ], "Purple wall shelf on round yellow brackets; the pivot is its top surface.", pivot=(190, 8))
    sprite("note", 60, 70, [
        f'<ellipse cx="20" cy="52" rx="15" ry="11" fill="{PURPLE}" transform="rotate(-20 20 52)"/>',
        f'<path d="M33 48 V8 q14 4 20 18" fill="none" stroke-width="6"/>',
        f'<path d="M33 48 V8 q14 4 20 18" fill="none" stroke="{PURPLE}" stroke-width="2"/>',
    ], "Note rising from an instrument while it is played (particle).", stroke=4)


if __name__ == "__main__":
    background()
    floor()
    ceiling()
    bathroom()
    bedroom()
    wardrobe()
    lounge()
    kitchen()
    music()
    print(f"wrote {len(written)} files under assets/{OUT}/")
