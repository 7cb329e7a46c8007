#!/usr/bin/env python3
"""Writes the cast: the characters' sprites, their animation clips and their prefabs.

Every character is the same rig (one body, one set of clips) with its own skin, hair and
clothes, so the six stay consistent. Run it from anywhere and commit what it writes:

    tools/make-cast.py

It writes assets/sprites/characters/*.svg (+ .svg.json), assets/anims/characters/*.json and
assets/prefabs/characters/*.json, and removes nothing else. The output depends only on this
file.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SPRITES = "sprites/characters"
ANIMS = "anims/characters"
PREFABS = "prefabs/characters"

NAVY = "#2b2d42"

# ---------------------------------------------------------------- colours


def shade(hex_colour, f=0.82):
    """The same hue, darker: rims, undersides, inner ears."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


SKINS = {
    "light": "#ffe0c9",
    "peach": "#f6c6a0",
    "tan": "#e2aa78",
    "medium": "#c68650",
    "brown": "#a0673f",
    "deep": "#6e4430",
}

# ---------------------------------------------------------------- writing sprites

written = []


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    written.append(rel)


def sprite(name, w, h, pivot, body, comment):
    """An SVG of w x h px whose pivot is the point `pivot` (SVG px, y down)."""
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f"  <!-- {comment} Made by tools/make-cast.py. -->\n"
        f'  <g stroke="{NAVY}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">\n'
        + "".join("    " + line + "\n" for line in body)
        + "  </g>\n</svg>\n"
    )
    write(f"{SPRITES}/{name}.svg", svg)
    px, py = pivot
    meta = {"pixelsPerUnit": 100, "pivot": [round(px / w, 4), round(1 - py / h, 4)]}
    write(f"{SPRITES}/{name}.svg.json", json.dumps(meta) + "\n")
    return f"{SPRITES}/{name}.svg"


# ---------------------------------------------------------------- the head frame
# Head, hair and face parts share one frame: 260 x 250 px, the neck point (the head's pivot)
# at (130, 212), the face an ellipse around (130, 148), eyes at y 146, mouth at y 188.
HEAD_W, HEAD_H, NECK = 260, 250, (130, 212)
EYE_Y, EYE_DX, MOUTH_Y = 146, 26, 188


def head_sprite(skin):
    c, s = SKINS[skin], shade(SKINS[skin])
    body = [
        f'<circle cx="60" cy="152" r="15" fill="{c}"/>',
        f'<circle cx="200" cy="152" r="15" fill="{c}"/>',
        f'<path d="M56 146 q6 4 4 12" fill="none" stroke="{s}" stroke-width="4"/>',
        f'<path d="M204 146 q-6 4 -4 12" fill="none" stroke="{s}" stroke-width="4"/>',
        f'<ellipse cx="130" cy="148" rx="72" ry="68" fill="{c}"/>',
    ]
    for dx in (-EYE_DX, EYE_DX):
        x = 130 + dx
        body += [
            f'<ellipse cx="{x}" cy="{EYE_Y}" rx="9.5" ry="12.5" fill="{NAVY}" stroke="none"/>',
            f'<circle cx="{x + 3}" cy="{EYE_Y - 5}" r="3.6" fill="#ffffff" stroke="none"/>',
        ]
    body += [
        '<ellipse cx="86" cy="176" rx="13" ry="8" fill="#ff8fab" opacity="0.8" stroke="none"/>',
        '<ellipse cx="174" cy="176" rx="13" ry="8" fill="#ff8fab" opacity="0.8" stroke="none"/>',
        f'<path d="M124 166 q6 6 12 0" fill="none" stroke="{s}" stroke-width="4"/>',
    ]
    return sprite(f"head_{skin}", HEAD_W, HEAD_H, NECK, body, f"Head, {skin} skin, with its eyes and cheeks.")


LIDS_W, LIDS_H = 96, 48


def lids_sprite(skin):
    c = SKINS[skin]
    body = []
    for x in (LIDS_W / 2 - EYE_DX, LIDS_W / 2 + EYE_DX):
        body += [
            f'<ellipse cx="{x:g}" cy="24" rx="13" ry="16" fill="{c}" stroke="none"/>',
            f'<path d="M{x - 9:g} 22 q9 8 18 0" fill="none" stroke-width="3.5"/>',
        ]
    return sprite(f"lids_{skin}", LIDS_W, LIDS_H, (LIDS_W / 2, LIDS_H / 2), body,
                  f"Closed eyelids, {skin} skin: shown while the eyes blink.")


def mouth_sprites():
    w, h = 60, 40
    pink, red = "#ff8fab", "#b5262f"
    shapes = {
        "smile": ['<path d="M16 14 q14 14 28 0" fill="none" stroke-width="4"/>'],
        "wide": ['<path d="M10 12 q20 20 40 0" fill="none" stroke-width="4"/>'],
        "grin": [
            f'<path d="M12 12 h36 q0 18 -18 18 q-18 0 -18 -18 z" fill="{red}" stroke-width="3.5"/>',
            f'<ellipse cx="30" cy="25" rx="9" ry="4.5" fill="{pink}" stroke="none"/>',
        ],
        "oh": [
            f'<ellipse cx="30" cy="20" rx="7" ry="8.5" fill="{red}" stroke-width="3.5"/>',
            f'<ellipse cx="30" cy="24" rx="4" ry="2.5" fill="{pink}" stroke="none"/>',
        ],
    }
    return [sprite(f"mouth_{k}", w, h, (w / 2, h / 2), v, f"Mouth: {k}.") for k, v in shapes.items()]


# ---------------------------------------------------------------- hair (in the head frame)

HAIR = {
    "curly": "#3d3a4b",
    "puffs": "#3d3a4b",
    "swoop": "#d9652a",
    "ponytail": "#f4c95d",
    "pigtails": "#6b4226",
    "white": "#eef0f4",
}


def brows(colour, y=120, lift=6, width=5):
    return [
        f'<path d="M{130 - EYE_DX - 11} {y} q11 -{lift} 22 0" fill="none" stroke="{colour}" stroke-width="{width}"/>',
        f'<path d="M{130 + EYE_DX - 11} {y} q11 -{lift} 22 0" fill="none" stroke="{colour}" stroke-width="{width}"/>',
    ]


def hair_sprites(style):
    c = HAIR[style]
    s = shade(c, 0.75)
    back, front = [], []
    if style == "curly":
        for i in range(9):
            a = math.radians(200 + i * 17.5)
            x, y = 130 + 66 * math.cos(a), 140 + 62 * math.sin(a)
            front.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="19" fill="{c}"/>')
        front.append(f'<path d="M62 140 Q64 86 130 84 Q196 86 198 140 Q170 110 130 108 Q90 110 62 140 Z" fill="{c}" stroke="none"/>')
        front += brows(c)
    elif style == "puffs":
        back += [f'<circle cx="70" cy="80" r="40" fill="{c}"/>', f'<circle cx="190" cy="80" r="40" fill="{c}"/>']
        front += [
            f'<path d="M58 146 Q56 76 130 72 Q204 76 202 146 Q196 106 130 100 Q64 106 58 146 Z" fill="{c}"/>',
            '<path d="M78 92 Q130 62 182 92" fill="none" stroke="#ffc93c" stroke-width="9"/>',
        ]
        front += brows(c)
    elif style == "swoop":
        front += [
            f'<path d="M58 150 Q50 70 130 66 Q210 70 202 150 Q198 116 184 104 Q150 126 100 110 Q72 108 58 150 Z" fill="{c}"/>',
            f'<path d="M150 78 Q170 90 180 104" fill="none" stroke="{s}" stroke-width="4"/>',
        ]
        front += brows(c)
    elif style == "ponytail":
        back += [
            f'<path d="M180 86 Q240 90 232 166 Q226 204 204 212 Q218 158 188 118 Z" fill="{c}"/>',
        ]
        front += [
            f'<path d="M58 150 Q54 74 130 70 Q206 74 202 150 Q196 110 130 102 Q64 110 58 150 Z" fill="{c}"/>',
            f'<path d="M128 72 Q124 86 116 102" fill="none" stroke="{s}" stroke-width="4"/>',
            '<circle cx="190" cy="92" r="9" fill="#e63946" stroke-width="4"/>',
        ]
        front += brows(shade(c, 0.7))
    elif style == "pigtails":
        back += [
            f'<ellipse cx="44" cy="176" rx="22" ry="36" fill="{c}" transform="rotate(18 44 176)"/>',
            f'<ellipse cx="216" cy="176" rx="22" ry="36" fill="{c}" transform="rotate(-18 216 176)"/>',
        ]
        front += [
            f'<path d="M58 150 Q54 74 130 70 Q206 74 202 150 Q190 112 150 104 L130 116 L110 104 Q70 112 58 150 Z" fill="{c}"/>',
        ]
        for x, flip in ((54, 1), (206, -1)):
            front += [
                f'<path d="M{x} 134 l{-22 * flip} -14 l0 28 z" fill="#e63946" stroke-width="4"/>',
                f'<path d="M{x} 134 l{22 * flip} -14 l0 28 z" fill="#e63946" stroke-width="4"/>',
                f'<circle cx="{x}" cy="134" r="6" fill="#ff8fab" stroke-width="3.5"/>',
            ]
        front += brows(c)
    elif style == "white":
        front += [
            f'<path d="M60 160 Q40 136 56 112 Q66 100 80 104 Q86 120 78 134 Q84 148 72 162 Z" fill="{c}"/>',
            f'<path d="M200 160 Q220 136 204 112 Q194 100 180 104 Q174 120 182 134 Q176 148 188 162 Z" fill="{c}"/>',
            '<ellipse cx="112" cy="96" rx="16" ry="7" fill="#ffffff" opacity="0.5" stroke="none" transform="rotate(-20 112 96)"/>',
        ]
        for dx in (-EYE_DX, EYE_DX):
            front.append(f'<circle cx="{130 + dx}" cy="{EYE_Y}" r="20" fill="#cdeefb" opacity="0.3" stroke="none"/>')
            front.append(f'<circle cx="{130 + dx}" cy="{EYE_Y}" r="20" fill="none" stroke-width="4"/>')
        front.append('<path d="M124 144 q6 -5 12 0" fill="none" stroke-width="4"/>')
        front += brows(c, y=114, lift=8, width=8)
    out = {}
    if back:
        out["back"] = sprite(f"hair_{style}_back", HEAD_W, HEAD_H, NECK, back, f"Hair ({style}), behind the head.")
    out["front"] = sprite(f"hair_{style}_front", HEAD_W, HEAD_H, NECK, front, f"Hair ({style}), in front of the head.")
    return out


# ---------------------------------------------------------------- torso and clothes
# Torso frame: 170 x 220 px, hips (the body's pivot) at (85, 138), collar at y 28, shoulder
# joints at (30, 50) and (140, 50).
TORSO_W, TORSO_H, HIPS = 170, 220, (85, 138)
SHOULDER = (55, 88)  # the shoulder joints from the hips, px (x either side, y up)
NECK_UP = 110  # the head's pivot above the hips, px

TORSO_PATH = "M52 28 Q30 28 26 50 L32 146 Q33 152 40 152 L130 152 Q137 152 138 146 L144 50 Q140 28 118 28 Z"


def sleeves(c):
    return [
        f'<rect x="-17" y="-10" width="34" height="42" rx="13" fill="{c}" transform="translate(30 56) rotate(14)"/>',
        f'<rect x="-17" y="-10" width="34" height="42" rx="13" fill="{c}" transform="translate(140 56) rotate(-14)"/>',
    ]


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke-width="3"/>'


def torso_sprites():
    out = {}
    blue, blue_s = "#3a86ff", "#2563d4"
    out["uniform"] = sleeves(blue) + [
        f'<path d="{TORSO_PATH}" fill="{blue}"/>',
        f'<path d="M62 30 L85 56 L108 30" fill="{blue_s}" stroke-width="4"/>',
        f'<path d="M85 56 L85 148" fill="none" stroke="{blue_s}" stroke-width="4"/>',
        '<circle cx="85" cy="84" r="3.5" fill="#ffffff" stroke="none"/>',
        '<circle cx="85" cy="110" r="3.5" fill="#ffffff" stroke="none"/>',
        f'<rect x="46" y="72" width="26" height="24" rx="5" fill="{blue_s}" stroke-width="4"/>',
        star(112, 82, 13, "#ffc93c"),
        f'<rect x="36" y="128" width="98" height="10" fill="{blue_s}" stroke="none"/>',
    ]
    yellow, yellow_s = "#ffc93c", "#e0a82a"
    out["turnout"] = sleeves(yellow) + [
        f'<path d="{TORSO_PATH}" fill="{yellow}"/>',
        '<rect x="30" y="98" width="110" height="12" fill="#d9e2ec" stroke-width="3"/>',
        '<rect x="31" y="124" width="108" height="12" fill="#d9e2ec" stroke-width="3"/>',
        '<path d="M30 104 L140 104" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>',
        '<path d="M60 30 Q85 50 110 30 L104 26 L66 26 Z" fill="#e63946" stroke-width="4"/>',
        f'<path d="M85 44 L85 150" fill="none" stroke="{yellow_s}" stroke-width="5"/>',
        '<rect x="12" y="62" width="36" height="10" rx="3" fill="#d9e2ec" stroke-width="3" transform="rotate(14 30 67)"/>',
        '<rect x="122" y="62" width="36" height="10" rx="3" fill="#d9e2ec" stroke-width="3" transform="rotate(-14 140 67)"/>',
    ]
    red = "#e63946"
    out["tee_red"] = sleeves(red) + [
        f'<path d="{TORSO_PATH}" fill="{red}"/>',
        '<path d="M66 30 Q85 46 104 30" fill="none" stroke="#b5262f" stroke-width="5"/>',
        star(85, 88, 24, "#ffffff"),
    ]
    orange = "#ff8c42"
    out["tee_orange"] = sleeves(orange) + [
        f'<path d="{TORSO_PATH}" fill="{orange}"/>',
        '<path d="M66 30 Q85 46 104 30" fill="none" stroke="#d9652a" stroke-width="5"/>',
        '<circle cx="85" cy="90" r="17" fill="#ffc93c" stroke-width="3.5"/>',
    ] + [
        f'<path d="M{85 + 24 * dx:.1f} {90 + 24 * dy:.1f} L{85 + 32 * dx:.1f} {90 + 32 * dy:.1f}" fill="none" stroke="#ffc93c" stroke-width="4"/>'
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.707, 0.707), (-0.707, 0.707), (0.707, -0.707), (-0.707, -0.707))
    ]
    green, green_s = "#52b788", "#2d6a4f"
    out["dress_green"] = sleeves(green) + [
        f'<path d="M40 120 L130 120 L150 196 Q151 204 142 204 L28 204 Q19 204 20 196 Z" fill="{green}"/>',
        f'<path d="{TORSO_PATH}" fill="{green}"/>',
        '<path d="M66 30 Q85 48 104 30" fill="#ffffff" stroke-width="4"/>',
        f'<rect x="32" y="118" width="106" height="12" rx="4" fill="{green_s}" stroke-width="3.5"/>',
    ] + [
        f'<circle cx="{x}" cy="{y}" r="5" fill="#ffffff" stroke="none"/>'
        for x, y in ((60, 70), (110, 76), (84, 100), (54, 160), (88, 176), (122, 156), (40, 190), (136, 190))
    ]
    wood, wood_s = "#e07a4f", "#c8553d"
    out["cardigan"] = sleeves(wood) + [
        f'<path d="{TORSO_PATH}" fill="{wood}"/>',
        '<path d="M62 28 L85 70 L108 28 Z" fill="#ffffff" stroke-width="4"/>',
        '<path d="M70 28 L85 40 L100 28" fill="#d9e2ec" stroke-width="3.5"/>',
        f'<path d="M85 70 L85 150" fill="none" stroke="{wood_s}" stroke-width="4"/>',
        f'<circle cx="92" cy="88" r="4.5" fill="#ffc93c" stroke-width="3"/>',
        f'<circle cx="92" cy="110" r="4.5" fill="#ffc93c" stroke-width="3"/>',
        f'<circle cx="92" cy="132" r="4.5" fill="#ffc93c" stroke-width="3"/>',
        f'<rect x="40" y="108" width="28" height="22" rx="5" fill="{wood_s}" stroke-width="4"/>',
    ]
    sky, sky_s = "#3a86ff", "#2563d4"
    out["shirt_blue"] = sleeves(sky) + [
        f'<path d="{TORSO_PATH}" fill="{sky}"/>',
        '<path d="M64 28 L85 48 L106 28 Z" fill="#ffffff" stroke-width="4"/>',
        f'<path d="M85 48 L85 150" fill="none" stroke="{sky_s}" stroke-width="4"/>',
    ] + [f'<circle cx="92" cy="{y}" r="4" fill="#ffffff" stroke-width="2.5"/>' for y in (72, 96, 120)] + [
        f'<rect x="44" y="70" width="26" height="22" rx="5" fill="{sky_s}" stroke-width="4"/>',
    ]
    out["hoodie_green"] = sleeves(green) + [
        f'<path d="{TORSO_PATH}" fill="{green}"/>',
        f'<path d="M56 28 Q85 62 114 28" fill="{green_s}" stroke-width="4"/>',
        '<path d="M76 50 L74 78 M94 50 L96 78" fill="none" stroke="#ffffff" stroke-width="4"/>',
        f'<path d="M50 112 L120 112 L114 140 L56 140 Z" fill="{green_s}" stroke-width="4"/>',
    ]
    rose, rose_s = "#ff6b9a", "#d94a7a"
    out["dress_pink"] = sleeves(rose) + [
        f'<path d="M40 120 L130 120 L150 196 Q151 204 142 204 L28 204 Q19 204 20 196 Z" fill="{rose}"/>',
        f'<path d="{TORSO_PATH}" fill="{rose}"/>',
        '<path d="M66 30 Q85 48 104 30" fill="#ffffff" stroke-width="4"/>',
        f'<rect x="32" y="118" width="106" height="12" rx="4" fill="{rose_s}" stroke-width="3.5"/>',
        star(85, 82, 20, "#ffc93c"),
        star(85, 170, 16, "#ffffff"),
    ]
    plum, plum_s = "#9b7fe6", "#7a5cc9"
    out["dress_purple"] = sleeves(plum) + [
        f'<path d="M40 120 L130 120 L150 196 Q151 204 142 204 L28 204 Q19 204 20 196 Z" fill="{plum}"/>',
        f'<path d="{TORSO_PATH}" fill="{plum}"/>',
        '<path d="M66 30 Q85 48 104 30" fill="#ffffff" stroke-width="4"/>',
        f'<rect x="32" y="118" width="106" height="12" rx="4" fill="{plum_s}" stroke-width="3.5"/>',
    ] + [
        f'<circle cx="{x}" cy="{y}" r="7" fill="#ffc93c" stroke-width="2.5"/>'
        for x, y in ((58, 76), (112, 80), (60, 164), (110, 170), (85, 186))
    ]
    names = {
        "shirt_blue": "Blue shirt with white buttons.",
        "hoodie_green": "Green hoodie with a pocket.",
        "dress_pink": "Pink dress with stars.",
        "dress_purple": "Purple dress with yellow flowers.",
        "uniform": "Station uniform shirt with a star badge.",
        "turnout": "Yellow turnout coat with reflective stripes.",
        "tee_red": "Red T-shirt with a white star.",
        "tee_orange": "Orange T-shirt with a sun.",
        "dress_green": "Green dress with white dots.",
        "cardigan": "Cardigan over a white shirt.",
    }
    return {k: sprite(f"top_{k}", TORSO_W, TORSO_H, HIPS, v, names[k]) for k, v in out.items()}


# Legs frame: 130 x 140 px, hips at (65, 10); the soles 118 px below the hips.
LEGS_W, LEGS_H, LEGS_HIPS = 130, 140, (65, 10)
HIP_UP = 118  # the hips above the soles, px

PANTS = {
    "uniform": ("#2563d4", "#3d405b"),
    "khaki": ("#d4a373", "#a8693c"),
    "red": ("#e63946", "#3a86ff"),
    "brown": ("#a8693c", "#3d405b"),
    "blue": ("#2563d4", "#3d405b"),
    "green": ("#52b788", "#3d405b"),
}


def legs_sprites():
    out = {}
    for k, (c, shoe) in PANTS.items():
        body = [
            f'<ellipse cx="40" cy="116" rx="27" ry="12" fill="{shoe}"/>',
            f'<ellipse cx="90" cy="116" rx="27" ry="12" fill="{shoe}"/>',
            '<ellipse cx="30" cy="111" rx="7" ry="3" fill="#ffffff" opacity="0.7" stroke="none"/>',
            '<ellipse cx="80" cy="111" rx="7" ry="3" fill="#ffffff" opacity="0.7" stroke="none"/>',
            f'<path d="M20 3 L110 3 L108 100 Q108 104 104 104 L72 104 Q68 104 68 100 L66 44 L64 44 '
            f'L62 100 Q62 104 58 104 L26 104 Q22 104 22 100 Z" fill="{c}"/>',
        ]
        if k == "uniform":
            body += [
                '<rect x="24" y="84" width="36" height="8" fill="#ffc93c" stroke-width="3"/>',
                '<rect x="70" y="84" width="36" height="8" fill="#ffc93c" stroke-width="3"/>',
            ]
        out[k] = sprite(f"legs_{k}", LEGS_W, LEGS_H, LEGS_HIPS, body, f"Trousers ({k}) and shoes.")
    return out


# The lap: thighs seen from the front while sitting, drawn over the top's hem.
LAP_W, LAP_H, LAP_HIPS = 140, 64, (70, 18)


def lap_sprites():
    out = {}
    for k, (c, _) in PANTS.items():
        body = [
            f'<rect x="14" y="10" width="112" height="44" rx="20" fill="{c}"/>',
            f'<path d="M70 16 L70 50" fill="none" stroke="{shade(c, 0.75)}" stroke-width="4"/>',
        ]
        out[k] = sprite(f"lap_{k}", LAP_W, LAP_H, LAP_HIPS, body, f"Lap ({k}) of a sitting character.")
    return out


# Arms: joint to joint 50 px. The upper arm shows below the sleeve; the forearm from the elbow;
# the hand is a mitten whose centre is 12 px below the wrist, its thumb towards the body.
SEGMENT = 50


def arm_sprites(skin):
    c = SKINS[skin]
    upper = sprite(f"arm_upper_{skin}", 40, 80, (20, 4),
                   [f'<rect x="6" y="26" width="28" height="{SEGMENT + 28 - 26}" rx="14" fill="{c}"/>'],
                   f"Upper arm, {skin} skin; its joint is at the top.")
    fore = sprite(f"arm_fore_{skin}", 40, 84, (20, 18),
                  [f'<rect x="6" y="4" width="28" height="{SEGMENT + 28}" rx="14" fill="{c}"/>'],
                  f"Forearm, {skin} skin; the elbow at the top cap's centre.")
    hand = sprite(f"hand_{skin}", 60, 60, (30, 14), [
        f'<ellipse cx="13" cy="24" rx="8" ry="10" fill="{c}" transform="rotate(-25 13 24)"/>',
        f'<circle cx="30" cy="26" r="18" fill="{c}"/>',
        f'<path d="M24 38 l0 4 M32 39 l0 4" fill="none" stroke="{shade(c)}" stroke-width="3.5"/>',
    ], f"Hand, {skin} skin; the wrist is the pivot, the thumb on the left.")
    # drawn over both segments at the elbow, it hides where their outlines cross
    elbow = sprite(f"elbow_{skin}", 30, 30, (15, 15), [f'<circle cx="15" cy="15" r="11.5" fill="{c}" stroke="none"/>'],
                   f"Elbow, {skin} skin: covers the joint of the two arm segments.")
    return upper, fore, hand, elbow


# ---------------------------------------------------------------- clips and controller

U = 0.01  # px to world units


def pose(body_y, arms, laps, head_bob=0.02):
    """Curves of one pose: (upper, fore) rotations of the left arm (the right mirrors them);
    the hand stays upright."""
    up, fore = arms
    curves = [
        {"path": "Figure/Body", "property": "position.y", "keys": [{"time": 0, "value": body_y}]},
        {"path": "Figure/Legs", "property": "position.y", "keys": [{"time": 0, "value": body_y}]},
        {"path": "Figure/Body/Head", "property": "position.y",
         "keys": [{"time": 0, "value": NECK_UP * U}, {"time": 1, "value": NECK_UP * U + head_bob},
                  {"time": 2, "value": NECK_UP * U}]},
    ]
    for side, sign in (("Left", 1), ("Right", -1)):
        chain = f"Figure/Body/{side}Arm_1"
        curves += [
            {"path": chain, "property": "rotation", "keys": [{"time": 0, "value": sign * up}]},
            {"path": f"{chain}/{side}Arm_2", "property": "rotation", "keys": [{"time": 0, "value": sign * fore}]},
            {"path": f"{chain}/{side}Arm_2/{side}Arm_3", "property": "rotation",
             "keys": [{"time": 0, "value": -sign * (up + fore)}]},
        ]
    for p in ("Pants0", "Pants1", "Pants2", "Pants3"):
        curves.append({"path": f"Figure/Legs/{p}/Lap", "property": "active", "keys": [{"time": 0, "value": laps}]})
    return curves


# Sprites turned by other than a quarter turn draw with stair-stepped edges, so the poses keep
# the segments straight or at right angles.
CLIPS = {
    # standing, arms hanging at the sides
    "Stand": pose(HIP_UP * U, (0, 0), False),
    # sitting on the point: hips on it, shins hanging, hands resting on the seat
    "Sit": pose(0.08, (0, 0), True),
    # holding: forearms across the belly, hands together in front of it
    "Hold": pose(HIP_UP * U, (0, -90), False),
    # playing, one clip per instrument: the head nods to the beat, each in its own way
    "SaxophoneAnimation": pose(HIP_UP * U, (0, -90), False, head_bob=0.08),
    "AccordionAnim": pose(HIP_UP * U, (0, -90), False, head_bob=0.05),
    "DrumAnimation": pose(HIP_UP * U + 0.04, (0, -90), False, head_bob=0.12),
    "TrumpetAnimation": pose(HIP_UP * U, (90, 0), False, head_bob=0.06),
    "XylophoneAnimation": pose(HIP_UP * U, (0, -90), False, head_bob=0.1),
}


def write_anims():
    states = []
    for name, curves in CLIPS.items():
        clip = {"format": 1, "name": name, "length": 2, "loop": True, "curves": curves}
        rel = f"{ANIMS}/{name.lower()}.anim.json"
        write(rel, json.dumps(clip, indent=1) + "\n")
        states.append({"name": name, "clip": rel})
    write(f"{ANIMS}/character.controller.json", json.dumps({"format": 1, "states": states}, indent=1) + "\n")
    return f"{ANIMS}/character.controller.json"


# ---------------------------------------------------------------- prefabs

# Drawing order inside a character, back to front; the whole set is shifted together when
# the character is sorted.
ORDER = {"hairBack": 0, "legs": 1, "top": 2, "lap": 3, "upper": 4, "fore": 5, "elbow": 6, "hand": 7,
         "head": 8, "lids": 9, "mouth": 9, "hairFront": 10}

CAST = [
    # name, file, skin, hair, male, female, [default, dress 0..3], [pants 0..3], figure, head. The dress
    # and trousers indices are the wardrobe's: every male character has the male rack's tops at the
    # same indices, every female one the female rack's, and all share the trousers after pants 0.
    ("Leo", "firefighter_leo", "medium", "curly", True, False, ["uniform", "turnout", "tee_red", "shirt_blue", "hoodie_green"],
     ["uniform", "khaki", "blue", "green"], 1.0, 1.0),
    ("Mia", "firefighter_mia", "deep", "puffs", False, True, ["uniform", "turnout", "dress_green", "dress_pink", "dress_purple"],
     ["uniform", "khaki", "blue", "green"], 1.0, 1.0),
    ("Tom", "firefighter_tom", "light", "swoop", True, False, ["uniform", "turnout", "tee_red", "shirt_blue", "hoodie_green"],
     ["uniform", "khaki", "blue", "green"], 1.0, 1.0),
    ("Zoe", "firefighter_zoe", "peach", "ponytail", False, True, ["uniform", "turnout", "dress_green", "dress_pink", "dress_purple"],
     ["uniform", "khaki", "blue", "green"], 1.0, 1.0),
    ("Lily", "visitor_lily", "tan", "pigtails", False, True, ["tee_orange", "turnout", "dress_green", "dress_pink", "dress_purple"],
     ["red", "khaki", "blue", "green"], 0.74, 1.15),
    ("Grandpa", "visitor_grandpa", "brown", "white", True, False, ["cardigan", "turnout", "tee_red", "shirt_blue", "hoodie_green"],
     ["brown", "khaki", "blue", "green"], 0.96, 1.0),
]


def renderer(path, order, flip=False, enabled=True):
    fields = {"sprite": path, "sortingLayerName": "Character_Layer", "sortingOrder": ORDER[order]}
    if flip:
        fields["flipX"] = True
    c = {"type": "SpriteRenderer", "fields": fields}
    if not enabled:
        c["enabled"] = False
    return c


def arm(side, sign, parts):
    upper, fore, hand, elbow = parts
    s = side[0].lower()
    return {
        "id": f"{s}arm1", "name": f"{side}Arm_1",
        "transform": {"position": [sign * SHOULDER[0] * U, SHOULDER[1] * U]},
        "components": [renderer(upper, "upper")],
        "children": [{
            "id": f"{s}arm2", "name": f"{side}Arm_2", "transform": {"position": [0, -SEGMENT * U]},
            "components": [renderer(fore, "fore")],
            "children": [{"id": f"{s}elbow", "name": f"{side}Elbow", "components": [renderer(elbow, "elbow")]}, {
                "id": f"{s}arm3", "name": f"{side}Arm_3", "transform": {"position": [0, -SEGMENT * U]},
                "components": [renderer(hand, "hand", flip=sign < 0)],
                "children": [{
                    # the hand's placement area: its first child, shown once the character is
                    # in the world
                    "id": f"{s}hand", "name": f"{side}Hand", "tag": "handObject", "active": False,
                    "transform": {"position": [0, -0.12]},
                    "components": [
                        {"type": "BoxCollider", "fields": {"size": [0.7, 0.7], "isTrigger": True}},
                        {"type": "PlacingObjectData", "fields": {
                            "characterObject": {"object": "root"},
                            "objectForReference_SP": {"object": f"{s}arm3", "component": "SpriteRenderer"},
                            "arrayOfPoints": [{"object": f"{s}handPoint"}]}},
                        # an instrument put in the hand is played
                        {"type": "MusicAndAnimationHandler"}],
                    # an item rests with its base on the palm, in front of the hand
                    "children": [{"id": f"{s}handPoint", "name": f"{side}HandPoint",
                                  "transform": {"position": [0, 0.02]}}],
                }],
            }],
        }],
    }


def write_prefab(entry, controller, tops, legs, laps, mouths):
    name, file, skin, hair, male, female, dresses, pants, figure, head_scale = entry
    heads = {"head": f"{SPRITES}/head_{skin}.svg", "lids": f"{SPRITES}/lids_{skin}.svg"}
    arms = (f"{SPRITES}/arm_upper_{skin}.svg", f"{SPRITES}/arm_fore_{skin}.svg", f"{SPRITES}/hand_{skin}.svg",
            f"{SPRITES}/elbow_{skin}.svg")
    hairs = HAIR_FILES[hair]

    head_children = []
    if "back" in hairs:
        head_children.append({"id": "hairBack", "name": "HairBack", "components": [renderer(hairs["back"], "hairBack")]})
    neck_to = lambda y: (NECK[1] - y) * U  # noqa: E731 - a height in the head frame, from the neck
    head_children += [
        {"id": "lids", "name": "Eyelids", "transform": {"position": [0, neck_to(EYE_Y)]},
         "components": [renderer(heads["lids"], "lids", enabled=False),
                        {"type": "EyeScript", "fields": {"IsSpriteRendererBased": True}}]},
        {"id": "mouth", "name": "Mouth", "transform": {"position": [0, neck_to(MOUTH_Y)]},
         "components": [renderer(mouths[0], "mouth"),
                        {"type": "MouthExpressionScript",
                         "fields": {"mouthExpression": mouths, "minDelay": 2, "maxDelay": 5}},
                        # pleased when food or a drink is put to the mouth
                        {"type": "SmileReaction",
                         "fields": {"area": {"object": "mouthArea", "component": "PlacingObjectData"}}}]},
        {"id": "hairFront", "name": "HairFront", "components": [renderer(hairs["front"], "hairFront")]},
        # the mouth's placement area, for food and drink
        {"id": "mouthArea", "name": "MouthArea", "tag": "faceObject",
         "transform": {"position": [0, neck_to(MOUTH_Y)]},
         "components": [
             {"type": "BoxCollider", "fields": {"size": [0.5, 0.4], "isTrigger": True}},
             {"type": "PlacingObjectData", "fields": {
                 "characterObject": {"object": "root"},
                 "objectForReference_SP": {"object": "mouth", "component": "SpriteRenderer"},
                 "arrayOfPoints": [{"object": "mouthPoint"}]}},
             # food and full glasses put on the mouth are eaten and drunk, chewing meanwhile
             {"type": "EatingHandler", "fields": {
                 "mouthEating": {"object": "mouthChewing"},
                 "eatingSound": "audio/eat_munch.ogg", "drinkingSound": "audio/drink_gulp.ogg"}}],
         "children": [
             {"id": "mouthPoint", "name": "MouthPoint"},
             # drawn over the mouth's own expressions while eating
             {"id": "mouthChewing", "name": "MouthChewing", "active": False,
              "components": [renderer(mouths[3], "hairFront")]}]},
        # what a brush or washcloth touches
        {"id": "face", "name": "Face", "tag": "Chrface", "transform": {"position": [0, neck_to(148)]},
         "components": [{"type": "BoxCollider", "fields": {"size": [1.4, 1.3], "isTrigger": True}}]},
    ]
    head = {"id": "head", "name": "Head", "transform": {"position": [0, NECK_UP * U]},
            "components": [renderer(heads["head"], "head")], "children": head_children}
    if head_scale != 1.0:
        head["transform"]["scale"] = head_scale

    dress_objects = [
        {"id": "defaultDress", "name": "DefaultDress", "components": [renderer(tops[dresses[0]], "top")]},
    ] + [
        {"id": f"dress{i}", "name": f"Dress{i}", "active": False, "components": [renderer(tops[d], "top")]}
        for i, d in enumerate(dresses[1:])
    ]
    pants_objects = [
        {"id": f"pants{i}", "name": f"Pants{i}", "active": i == 0,
         "components": [renderer(legs[p], "legs")],
         "children": [{"id": f"lap{i}", "name": "Lap", "active": False,
                       "transform": {"position": [0, 0]}, "components": [renderer(laps[p], "lap")]}]}
        for i, p in enumerate(pants)
    ]
    for o in pants_objects:
        if o["active"]:
            del o["active"]
    height = (HIP_UP + NECK_UP) * U + 1.6 * head_scale
    root = {
        "id": "root", "name": name, "tag": "Character", "layer": "InteractableObject",
        "components": [
            {"type": "BoxCollider", "fields": {"size": [round(1.5 * figure, 3), round(height * figure, 3)],
                                               "offset": [0, round(height * figure / 2, 3)]}},
            {"type": "SortOrderScript"},
            {"type": "Animator", "fields": {"controller": controller}},
            {"type": "CharacterManager", "fields": {
                "AutoGetParts": True, "isMale": male, "isFemale": female,
                "tappingSound": "audio/pickup.ogg",
                "defaultDress": {"object": "defaultDress"},
                "arrayOfDress": [{"object": f"dress{i}"} for i in range(len(dresses) - 1)],
                "arrayOfPants": [{"object": f"pants{i}"} for i in range(len(pants))]}},
            # breathing, and now and then a look towards the finger
            {"type": "BreatheReaction", "fields": {"head": {"object": "head"}}},
        ],
        "children": [{
            "id": "figure", "name": "Figure", "transform": {"scale": figure} if figure != 1.0 else {},
            "children": [
                {"id": "legs", "name": "Legs", "transform": {"position": [0, HIP_UP * U]}, "children": pants_objects},
                {"id": "body", "name": "Body", "transform": {"position": [0, HIP_UP * U]},
                 "children": dress_objects + [arm("Left", 1, arms), arm("Right", -1, arms), head]},
            ],
        }],
    }
    if not root["children"][0]["transform"]:
        del root["children"][0]["transform"]
    write(f"{PREFABS}/{file}.json", json.dumps({"format": 1, "root": root}, indent=1) + "\n")


# ---------------------------------------------------------------- the showcase scene
# The whole cast on the Lobby's floor beside a bench whose seats play the sitting clip; Tom
# holds the red cup, the blue cup waits on the floor. docs/screenshots/cast.txt plays it.

SHOWCASE = [  # name, prefab file, feet position
    ("Mia", "firefighter_mia", (-2.5, -3.9)),
    ("Leo", "firefighter_leo", (-0.5, -4.1)),
    ("Lily", "visitor_lily", (1.5, -4.2)),
    ("Grandpa", "visitor_grandpa", (3.4, -3.9)),
    ("Zoe", "firefighter_zoe", (5.4, -4.1)),
    ("Tom", "firefighter_tom", (7.4, -3.9)),
]


def cup(cid, name, colour, areas, position=(0, 0)):
    return {
        "id": cid, "name": name, "transform": {"position": list(position)},
        "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": f"sprites/lobby/cup_{colour}.svg",
                                                  "sortingLayerName": "Default", "sortingOrder": 11}},
            # a hit area a small finger finds, a little larger than the cup
            {"type": "BoxCollider", "fields": {"size": [1.0, 1.0], "offset": [0, 0.5]}},
            {"type": "SortOrderScript"},
            {"type": "Interactable", "fields": {"arrayOfAreasToCollideWith": areas,
                                                "tappingSound": "audio/pickup.ogg",
                                                "arrayOfObjectPlacedSounds": ["audio/cup_clink.ogg"]}},
        ],
    }


def write_showcase():
    ids = [n.lower() for n, _, _ in SHOWCASE]
    seat = {"object": "benchSeat", "component": "BoxCollider"}
    hands = [{"object": [i, h], "component": "BoxCollider"} for i in ids for h in ("lhand", "rhand")]
    objects = [
        {"id": "play", "prefab": "prefabs/core/PlayScene.json", "overrides": [
            {"target": "camera", "components": [{"type": "SortOrderManager", "fields": {
                "arrayOfInteractableObjects": [{"object": "blueCup"}]}}]},
            {"target": "main", "components": [
                {"type": "ItemMover", "fields": {"minScaling": 1, "maxScaling": 1}},
                {"type": "EnableDisableItems", "fields": {
                    "dragObject": [{"object": "blueCup"}, {"object": "redCup"}]}}]},
            {"target": "bg", "components": [
                {"type": "SpriteRenderer", "fields": {"sprite": "sprites/lobby/background.svg"}}]}]},
        {"id": "floor", "name": "Floor", "tag": "Ground", "transform": {"position": [0, -3.1]},
         "components": [{"type": "Surface", "fields": {"kind": "floor"}},
                        {"type": "BoxCollider", "fields": {"size": [44, 2.6], "offset": [0, -0.6]}}],
         "children": [{"id": "floorArt", "name": "Floor Tiles", "transform": {"position": [0, -0.6]},
                       "components": [{"type": "SpriteRenderer", "fields": {
                           "sprite": "sprites/lobby/floor.svg", "sortingLayerName": "Default_Layer",
                           "sortingOrder": -290}}]}]},
        {"id": "bench", "name": "Bench", "transform": {"position": [-6.2, -2.9]},
         "components": [{"type": "SpriteRenderer", "fields": {
             "sprite": "sprites/lobby/bench.svg", "sortingLayerName": "Default_Layer", "sortingOrder": 20}}],
         "children": [{"id": "benchSeat", "name": "Bench Seat", "transform": {"position": [0, 1.5]},
                       "components": [
                           {"type": "Surface", "fields": {"kind": "wood"}},
                           {"type": "BoxCollider", "fields": {"size": [5.0, 1.2], "offset": [0, 0.6]}},
                           {"type": "PlacingObjectData", "fields": {
                               "objectForReference_SP": {"object": "bench", "component": "SpriteRenderer"},
                               "clipToPlay": f"{ANIMS}/sit.anim.json",
                               "arrayOfObjectPlacedSounds": ["audio/putdown_seat.ogg"],
                               "arrayOfPoints": [{"object": f"seat{k}"} for k in range(3)]}}],
                       "children": [{"id": f"seat{k}", "name": f"Seat {k + 1}",
                                     "transform": {"position": [-1.8 + 1.8 * k, 0]}} for k in range(3)]}]},
        cup("blueCup", "Blue Cup", "blue", hands + [seat], (-8.3, -4.5)),
    ]
    for (name, file, at), i in zip(SHOWCASE, ids):
        overrides = [
            {"components": [{"type": "CharacterManager", "fields": {
                "arrayOfAreasToCollideWith": [seat], "isOnGround": True}}]},
            {"target": "lhand", "active": True},
            {"target": "rhand", "active": True},
        ]
        if name == "Tom":
            overrides.append({"target": "lhandPoint", "children": [cup("redCup", "Red Cup", "red", hands + [seat])]})
        objects.append({"id": i, "prefab": f"{PREFABS}/{file}.json", "name": name,
                        "transform": {"position": list(at)}, "overrides": overrides})
    write("scenes/cast_showcase.json", json.dumps({"format": 1, "objects": objects}, indent=1) + "\n")


HAIR_FILES = {}


def main():
    controller = write_anims()
    mouths = mouth_sprites()
    tops = torso_sprites()
    legs = legs_sprites()
    laps = lap_sprites()
    for skin in sorted({c[2] for c in CAST}):
        head_sprite(skin)
        lids_sprite(skin)
        arm_sprites(skin)
    for hair in sorted({c[3] for c in CAST}):
        HAIR_FILES[hair] = hair_sprites(hair)
    for entry in CAST:
        write_prefab(entry, controller, tops, legs, laps, mouths)
    write_showcase()
    print(f"wrote {len(written)} files under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
