#!/usr/bin/env bash
# Generates the game's sound effects into assets/audio/ (Ogg Vorbis, 44.1 kHz mono) with sox.
#
#   tools/make-sounds.sh            # remake every sound
#   tools/make-sounds.sh --report   # remake, then print duration, peak and loudness of each file
#
# The output is the same on every run: sox always runs with -R (its fixed random seed), so the
# few sounds that use noise get the same noise each time. Every sound is built from sine,
# triangle or noise partials with envelopes, then brought to a common loudness: the loudest
# 100 ms of the sound, weighted like the ear (lows and the highest highs count less), is set to
# TARGET dBFS, unless that would push the peak above PEAK dBFS. A per-sound trim (dB) then
# nudges sounds that should sit a little under the others (clicks, loops).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/assets/audio"
RATE=44100
TARGET=-17   # dBFS, weighted RMS of the loudest 100 ms
PEAK=-1.5    # dBFS, highest sample peak before encoding (files stay below -1 dBFS after it)
QUALITY=6    # Vorbis quality

command -v sox >/dev/null || { echo "make-sounds: sox is not installed (scripts/install-deps.sh)" >&2; exit 1; }
sox -h 2>/dev/null | grep -w vorbis >/dev/null || { echo "make-sounds: this sox cannot write Ogg Vorbis" >&2; exit 1; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

# sox with the fixed seed, quiet, 32-bit float intermediates.
sx() { sox -R -V"${SV_SOX_VERBOSITY:-1}" "$@"; }
# gen NAME sox-synth-and-effects...: a new sound from nothing.
gen() {
    local name=$1
    shift
    sx -n -r "$RATE" -c 1 -b 32 -e floating-point "$TMP/$name.wav" "$@"
}
# silence NAME SECONDS
silence() { sx -n -r "$RATE" -c 1 -b 32 -e floating-point "$TMP/$1.wav" trim 0 "$2"; }
# cat_ NAME PARTS...: parts one after the other.
cat_() {
    local name=$1
    shift
    local files=()
    for p in "$@"; do files+=("$TMP/$p.wav"); done
    sx "${files[@]}" -b 32 -e floating-point "$TMP/$name.wav"
}
# mix NAME VOLUME PART VOLUME PART ...: parts played together, the volumes scaled to add up to 1
# so that the sum cannot clip.
mix() {
    local name=$1
    shift
    local args=() total
    total=$(awk 'BEGIN { t = 0; for (i = 1; i < ARGC; i += 2) t += ARGV[i]; print t }' "$@")
    while [ $# -gt 0 ]; do
        args+=(-v "$(awk -v v="$1" -v t="$total" 'BEGIN { print v / t }')" "$TMP/$2.wav")
        shift 2
    done
    sx -m "${args[@]}" -b 32 -e floating-point "$TMP/$name.wav"
}
# fx NAME effects...: effects applied to a sound in place.
fx() {
    local name=$1
    shift
    sx "$TMP/$name.wav" -b 32 -e floating-point "$TMP/$name.fx.wav" "$@"
    mv "$TMP/$name.fx.wav" "$TMP/$name.wav"
}

# measure FILE: prints "peak_dBFS loudness_dBFS", loudness being the weighted RMS of the loudest
# 100 ms (or of the whole sound when it is shorter).
measure() {
    local peak
    peak=$(sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    sox "$1" -t dat - highpass 200 lowpass 10000 2>/dev/null | awk -v peak="$peak" -v rate="$RATE" '
        /^;/ { next }
        { n++; s[n] = s[n - 1] + $2 * $2 }
        END {
            w = int(rate / 10); if (w > n) w = n
            best = 0
            for (i = w; i <= n; i += int(rate / 100)) { m = (s[i] - s[i - w]) / w; if (m > best) best = m }
            if (best <= 0) best = 1e-12
            printf "%s %.2f\n", peak, 10 * log(best) / log(10)
        }'
}

# finish NAME TRIM: level the sound and encode it to assets/audio/NAME.ogg.
finish() {
    local name=$1 trim=$2 peak loud gain
    read -r peak loud < <(measure "$TMP/$name.wav")
    gain=$(awk -v p="$peak" -v l="$loud" -v t="$TARGET" -v pk="$PEAK" -v tr="$trim" 'BEGIN {
        g = t - l; if (p + g > pk) g = pk - p; g += tr; if (p + g > pk) g = pk - p
        printf "%.2f", g }')
    sx "$TMP/$name.wav" -C "$QUALITY" "$OUT/$name.ogg" gain "$gain"
}

# --- interaction ---------------------------------------------------------------------------

# pickup: a soft rising blip.
gen pickup synth 0.14 sine 520-980 sine mix 1040-1960 fade q 0.006 0.14 0.1 lowpass 3000
finish pickup 0

# button_click: a short, round click.
gen click_a synth 0.1 sine 1500 fade l 0 0.1 0.098
gen click_b synth 0.1 sine 420 fade l 0 0.1 0.08
mix button_click 1 click_a 0.8 click_b
fx button_click fade q 0.002 0.1 0.06
finish button_click -3

# --- putting things down -------------------------------------------------------------------

# putdown_shelf: a wooden tock.
gen shelf_a synth 0.12 sine 780 fade l 0 0.12 0.115
gen shelf_b synth 0.12 sine 1950 fade l 0 0.12 0.119
gen shelf_c synth 0.12 sine 390 fade l 0 0.12 0.1
mix putdown_shelf 1 shelf_a 0.45 shelf_b 0.5 shelf_c
fx putdown_shelf fade q 0.003 0.12 0.05
finish putdown_shelf 0

# putdown_table: a lower, warmer knock.
gen table_a synth 0.16 sine 520-470 fade l 0 0.16 0.155
gen table_b synth 0.16 sine 1240 fade l 0 0.16 0.159
gen table_c synth 0.16 sine 250-200 fade l 0 0.16 0.12
mix putdown_table 1 table_a 0.35 table_b 0.8 table_c
fx putdown_table fade q 0.003 0.16 0.06
finish putdown_table 0

# putdown_floor: a soft thud.
gen floor_a synth 0.22 sine 190-70 fade l 0 0.22 0.21
gen floor_b synth 0.22 sine 380-170 fade l 0 0.22 0.2
gen floor_c synth 0.22 brownnoise vol 0.5 fade l 0.002 0.22 0.2 lowpass 700
mix putdown_floor 1 floor_a 0.6 floor_b 0.5 floor_c
fx putdown_floor fade q 0.002 0.22 0.08
finish putdown_floor 0

# putdown_seat: a soft cushion puff.
gen seat_a synth 0.3 pinknoise vol 0.5 lowpass 1100 lowpass 1100 fade q 0.04 0.3 0.24
gen seat_b synth 0.3 sine 170-110 fade q 0.02 0.3 0.26
mix putdown_seat 1 seat_a 0.4 seat_b
finish putdown_seat 0

# bin: a cartoon gulp, "gul" sliding down then a little "p" bubbling up.
gen gulp_a synth 0.16 sine 560-190 sine mix 1120-380 fade q 0.01 0.16 0.05 lowpass 2200
silence gulp_gap 0.03
gen gulp_b synth 0.12 sine 230-480 fade q 0.005 0.12 0.08
cat_ bin gulp_a gulp_gap gulp_b
finish bin 0

# --- balloons ------------------------------------------------------------------------------

# balloon_rise: a light upward whistle.
gen balloon_rise synth 0.55 sine 700-1500 sine mix 1400-3000 fade q 0.08 0.55 0.22 tremolo 7 25 lowpass 4000
finish balloon_rise -1

# balloon_bump: a soft boing against the ceiling.
gen balloon_bump synth 0.45 triangle 300 vol 0.5 bend 0,350,0.06 0,-500,0.09 0,250,0.09 0,-100,0.1 fade q 0.01 0.45 0.4 lowpass 1800
finish balloon_bump 0

# --- props ---------------------------------------------------------------------------------

# cup_clink: a small ceramic clink.
gen clink_a synth 0.3 sine 2100 fade l 0 0.3 0.29
gen clink_b synth 0.3 sine 3330 fade l 0 0.3 0.2
gen clink_c synth 0.3 sine 4700 fade l 0 0.3 0.12
mix cup_clink 1 clink_a 0.5 clink_b 0.25 clink_c
fx cup_clink fade q 0.003 0.3 0.08
finish cup_clink -2

# helmet_knock: two hollow plastic knocks, the second softer and lower.
gen knock_a synth 0.1 sine 340 fade l 0 0.1 0.095
gen knock_b synth 0.1 sine 910 fade l 0 0.1 0.08
mix knock 1 knock_a 0.6 knock_b
fx knock fade q 0.003 0.1 0.04
silence knock_gap 0.04
sx "$TMP/knock.wav" -b 32 -e floating-point "$TMP/knock_low.wav" speed 0.85 vol 0.6
cat_ helmet_knock knock knock_gap knock_low
finish helmet_knock 0

# ball_bounce: a rubbery bounce and a smaller second one.
gen bounce_a synth 0.14 sine 320-140 sine mix 640-280 fade q 0.004 0.14 0.13 lowpass 1500
silence bounce_gap 0.05
sx "$TMP/bounce_a.wav" -b 32 -e floating-point "$TMP/bounce_b.wav" gain -7 speed 1.2 trim 0 0.11 fade 0 0.11 0.03
cat_ ball_bounce bounce_a bounce_gap bounce_b
finish ball_bounce 0

# truck_honk: a cute two-note "beep-beep".
gen honk_a synth 0.11 triangle 660 triangle mix 830 fade q 0.01 0.11 0.04 lowpass 2600
silence honk_gap 0.05
gen honk_b synth 0.15 triangle 660 triangle mix 830 fade q 0.01 0.15 0.07 lowpass 2600
cat_ truck_honk honk_a honk_gap honk_b
finish truck_honk -1

# book_flop: a soft flap of pages onto a surface.
gen flop_a synth 0.18 pinknoise vol 0.5 lowpass 1800 lowpass 1800 fade q 0.008 0.18 0.15
gen flop_b synth 0.18 sine 210-130 fade l 0.004 0.18 0.16
mix book_flop 0.7 flop_a 1 flop_b
finish book_flop 0

# teddy_squeak: a squeeze-toy squeak.
gen teddy_squeak synth 0.26 sine 980 sine mix 1960 vol 0.5 bend 0,500,0.08 0.04,-300,0.1 fade q 0.02 0.26 0.09 tremolo 24 20 lowpass 3500
finish teddy_squeak -1

# plant_rustle: leaves rustling.
gen plant_rustle synth 0.45 pinknoise vol 0.5 sinc 1500-6000 tremolo 13 70 fade q 0.06 0.45 0.2
finish plant_rustle 0

# shaker_loop: a gentle shake, four strokes a second; loops seamlessly every second.
gen shake_src synth 1.2 whitenoise vol 0.5 highpass 3500 lowpass 9000
for i in 0 1 2 3; do
    vol=$([ $((i % 2)) -eq 0 ] && echo 1 || echo 0.6)
    sx "$TMP/shake_src.wav" -b 32 -e floating-point "$TMP/shake_$i.wav" trim "0.$((i * 2 + 1))" 0.25 \
        fade q 0.012 0.25 0.2 vol "$vol"
done
cat_ shaker_loop shake_0 shake_1 shake_2 shake_3
finish shaker_loop -3

# radio_loop: a cheerful music-box tune, 120 beats a minute, two bars (4 s); every note dies
# away inside its own step so the loop joins without a click.
declare -A HZ=([G2]=98.00 [A2]=110.00 [C3]=130.81 [E3]=164.81 [F2]=87.31 [G3]=196.00 [C5]=523.25
    [D5]=587.33 [E5]=659.26 [F5]=698.46 [G5]=783.99 [A5]=880.00 [C6]=1046.50)
melody=(C5 E5 G5 C6 A5 G5 E5 G5 F5 A5 G5 E5 D5 E5 C5 -)
bass=(C3 G2 A2 E3 F2 C3 G2 C3)
parts=()
for i in "${!melody[@]}"; do
    n=${melody[$i]}
    if [ "$n" = - ]; then
        silence "mel_$i" 0.25
    else
        f=${HZ[$n]}
        gen "mel_a$i" synth 0.25 triangle "$f" fade l 0.004 0.25 0.23
        gen "mel_b$i" synth 0.25 sine "$(awk -v f="$f" 'BEGIN { print 2 * f }')" fade l 0.002 0.25 0.16
        mix "mel_$i" 1 "mel_a$i" 0.35 "mel_b$i"
        fx "mel_$i" fade q 0 0.25 0.03
    fi
    parts+=("mel_$i")
done
cat_ melody "${parts[@]}"
parts=()
for i in "${!bass[@]}"; do
    gen "bass_$i" synth 0.5 sine "${HZ[${bass[$i]}]}" sine mix "$(awk -v f="${HZ[${bass[$i]}]}" 'BEGIN { print 2 * f }')" \
        fade q 0.01 0.5 0.3
    parts+=("bass_$i")
done
cat_ bass "${parts[@]}"
gen tick synth 0.06 whitenoise vol 0.5 highpass 6000 fade q 0.002 0.06 0.05 pad 0 0.19
silence tick_rest 0.25
cat_ ticks tick_rest tick tick_rest tick tick_rest tick tick_rest tick tick_rest tick tick_rest tick tick_rest tick \
    tick_rest tick
mix radio_loop 1 melody 0.8 bass 0.12 ticks
fx radio_loop sinc 180-7000
finish radio_loop -3

# --- tappables -----------------------------------------------------------------------------

# clock_tick: the wall clock's soft "tick-tock", one of each a second; loops seamlessly (44100
# samples), its pitch is raised while the clock races.
gen tick_a synth 0.05 sine 1800 sine mix 3600 vol 0.5 fade q 0.002 0.05 0.045 lowpass 5000
gen tock_a synth 0.05 sine 1300 sine mix 2600 vol 0.5 fade q 0.002 0.05 0.045 lowpass 4000
silence tick_pad 0.45
cat_ clock_tick tick_a tick_pad tock_a tick_pad
fx clock_tick trim 0 1.0
finish clock_tick -6

# light_cord: the pull switch, a soft click and a lower clunk as the cord springs back.
gen cord_a synth 0.06 sine 1400 fade l 0.002 0.06 0.055
gen cord_b synth 0.1 sine 520-440 sine mix 1040 fade l 0.002 0.1 0.09
silence cord_gap 0.04
cat_ light_cord cord_a cord_gap cord_b
fx light_cord fade q 0.002 0.2 0.04
finish light_cord -2

# bell_ring: a friendly ring of the alarm bell, a quick warble that dies away.
gen bell_a synth 0.9 sine 988 fade l 0.003 0.9 0.88 tremolo 18 60
gen bell_b synth 0.9 sine 2470 fade l 0.003 0.9 0.6 tremolo 18 60
gen bell_c synth 0.9 sine 494 fade l 0.003 0.9 0.8
mix bell_ring 1 bell_a 0.3 bell_b 0.5 bell_c
fx bell_ring lowpass 4000 fade q 0.003 0.9 0.2
finish bell_ring 0

# board_flip: a paper flap and the tap of a pin on the notice board.
gen flip_a synth 0.16 pinknoise vol 0.5 sinc 900-5000 fade q 0.01 0.16 0.12
gen flip_b synth 0.08 sine 900 fade l 0.002 0.08 0.075
silence flip_gap 0.03
cat_ flip_t flip_gap flip_b
fx flip_t pad 0 0.05
mix board_flip 1 flip_a 0.6 flip_t
finish board_flip 0

# engine_siren: the big engine's cute "wee-woo", twice, soft-edged and not shrill.
gen wee synth 0.5 triangle 740 triangle mix 1480 vol 0.5 fade q 0.03 0.5 0.06 lowpass 2400
gen woo synth 0.5 triangle 587 triangle mix 1174 vol 0.5 fade q 0.03 0.5 0.06 lowpass 2400
cat_ engine_siren wee woo wee woo
fx engine_siren tremolo 6 20 fade q 0.01 2.0 0.3
finish engine_siren -1

# curtain_open / curtain_close: a swish of cloth sliding along the rod, rising / falling.
gen curtain_open synth 0.5 pinknoise vol 0.5 sinc 700-3500 fade q 0.08 0.5 0.25 tremolo 9 30
gen curtain_ring synth 0.5 sine 1200-1600 vol 0.3 fade q 0.02 0.5 0.4
mix curtain_open 1 curtain_open 0.3 curtain_ring
finish curtain_open 0
gen curtain_close synth 0.5 pinknoise vol 0.5 sinc 600-3000 fade q 0.08 0.5 0.25 tremolo 9 30
gen curtain_ring2 synth 0.5 sine 1500-1100 vol 0.3 fade q 0.02 0.5 0.4
mix curtain_close 1 curtain_close 0.3 curtain_ring2
finish curtain_close 0

# locker_open: the latch's click and the door swinging out with a light "whup".
gen latch synth 0.07 sine 1700 sine mix 850 fade l 0.002 0.07 0.065
gen swing synth 0.3 sine 260-520 fade q 0.03 0.3 0.2
silence latch_gap 0.02
cat_ locker_open latch latch_gap swing
finish locker_open 0

# locker_close: the door's soft metal clunk.
gen clunk_a synth 0.25 sine 210-160 fade l 0.002 0.25 0.24
gen clunk_b synth 0.25 sine 630 fade l 0.002 0.25 0.14
gen clunk_c synth 0.25 brownnoise vol 0.5 lowpass 1200 fade l 0.002 0.25 0.12
mix locker_close 1 clunk_a 0.5 clunk_b 0.4 clunk_c
fx locker_close fade q 0.002 0.25 0.08
finish locker_close 0

# radio_on: the radio's switch, a round two-note blip upwards.
gen ron_a synth 0.07 sine 660 fade q 0.004 0.07 0.03
gen ron_b synth 0.09 sine 990 fade q 0.004 0.09 0.05
cat_ radio_on ron_a ron_b
finish radio_on -2

# bar_toggle: the character bar's toggle, a soft whoosh with a little rising two-note chime.
gen bar_whoosh synth 0.45 pinknoise vol 0.5 sinc 500-2500 fade q 0.08 0.45 0.25
gen bar_up_a synth 0.12 sine 523 fade q 0.005 0.12 0.08
gen bar_up_b synth 0.2 sine 784 fade q 0.005 0.2 0.15
silence bar_gap 0.08
cat_ bar_up bar_gap bar_up_a bar_up_b
fx bar_up pad 0 0.05
mix bar_toggle 1 bar_whoosh 0.8 bar_up
finish bar_toggle -1

# hose_spray: the nozzle settling in a hand, a short soft water hiss with a bubbly plop.
gen spray_hiss synth 0.4 pinknoise vol 0.5 sinc 1200-5000 fade q 0.02 0.4 0.25
gen spray_plop synth 0.12 sine 300-700 fade q 0.005 0.12 0.07
fx spray_plop pad 0 0.28
mix hose_spray 1 spray_hiss 0.7 spray_plop
finish hose_spray -1

# scrub: the washcloth rubbing a face, two soft rubs of filtered noise.
gen rub_a synth 0.2 brownnoise vol 0.5 sinc 300-2200 fade q 0.04 0.2 0.1
silence rub_gap 0.05
cat_ scrub rub_a rub_gap rub_a
finish scrub 0

# --- the living room -----------------------------------------------------------------------

# loopify NAME SECONDS OVERLAP: makes a sound of SECONDS + OVERLAP into a seamless loop of
# exactly SECONDS: its last OVERLAP seconds are crossfaded (linear, summing to one) into its
# first, so the end runs on into the start without a step.
loopify() {
    local name=$1 len=$2 ov=$3
    sx "$TMP/$name.wav" -b 32 -e floating-point "$TMP/$name.head.wav" trim 0 "$ov" fade t "$ov"
    sx "$TMP/$name.wav" -b 32 -e floating-point "$TMP/$name.tail.wav" trim "$len" "$ov" fade t 0 "$ov" "$ov"
    sx -m -v 1 "$TMP/$name.head.wav" -v 1 "$TMP/$name.tail.wav" -b 32 -e floating-point "$TMP/$name.join.wav"
    sx "$TMP/$name.wav" -b 32 -e floating-point "$TMP/$name.body.wav" trim "$ov" "$(awk -v l="$len" -v o="$ov" 'BEGIN { print l - o }')"
    sx "$TMP/$name.join.wav" "$TMP/$name.body.wav" -b 32 -e floating-point "$TMP/$name.wav"
}

# shower_water: the shower's soft patter, band-limited noise with a gentle ripple; a seamless
# loop of 88200 samples.
gen shower_a synth 2.2 pinknoise vol 0.6 sinc 400-4500 tremolo 4 25
gen shower_b synth 2.2 brownnoise vol 0.4 sinc 200-1500
mix shower_water 0.7 shower_a 0.3 shower_b
loopify shower_water 2.0 0.2
finish shower_water -4

# shower_knob: the knob's little squeaky twist, a rising two-note chirp.
gen knob_a synth 0.09 sine 700-900 fade q 0.004 0.09 0.04
gen knob_b synth 0.11 sine 900-1250 fade q 0.004 0.11 0.06
cat_ shower_knob knob_a knob_b
finish shower_knob -2

# ac_hum: the air conditioner's calm hum and airy rush; loops seamlessly (88200 samples, the
# hum's 110 Hz and 220 Hz have whole periods in 2 s).
gen ac_air synth 2.0 pinknoise vol 0.5 sinc 300-2500
gen ac_tone synth 2.0 sine 110 sine mix 220 vol 0.4
mix ac_hum 0.6 ac_air 0.4 ac_tone
fx ac_hum trim 0 2.0
finish ac_hum -7

# ac_switch: the air conditioner's remote beep, a soft round "bip-bip".
gen acb synth 0.07 sine 1320 fade q 0.005 0.07 0.03
silence acb_gap 0.05
cat_ ac_switch acb acb_gap acb
finish ac_switch -3

# tv_click: the TV's button and a little upward chirp as the picture changes.
gen tvc_a synth 0.04 sine 1200 fade l 0.002 0.04 0.035
gen tvc_b synth 0.16 sine 500-1300 vol 0.6 fade q 0.01 0.16 0.09
cat_ tv_click tvc_a tvc_b
finish tv_click -2

# door_open: a friendly, short creak (a wobbling glide) and the latch.
gen creak synth 0.45 triangle 300-420 vol 0.6 tremolo 22 50 lowpass 1800 fade q 0.03 0.45 0.15
gen dlatch synth 0.06 sine 1500 sine mix 750 fade l 0.002 0.06 0.055
cat_ door_open dlatch creak
finish door_open -1

# door_close: the door's soft wooden thump.
gen dthump_a synth 0.22 sine 180-120 fade l 0.002 0.22 0.21
gen dthump_b synth 0.22 sine 540 fade l 0.002 0.22 0.1
mix door_close 1 dthump_a 0.45 dthump_b
fx door_close fade q 0.002 0.22 0.08
finish door_close 0

# closet_open / closet_close: the wardrobe's two doors swing out with a light wooden "whup",
# and shut with a double knock.
gen cswing synth 0.32 sine 300-600 sine mix 600-1200 vol 0.4 fade q 0.03 0.32 0.2
gen cknock synth 0.1 sine 620 sine mix 310 fade l 0.002 0.1 0.095
cat_ closet_open cknock cswing
finish closet_open 0
silence cknock_gap 0.04
cat_ closet_close cknock cknock_gap cknock
finish closet_close 0

# glass_fill: water filling a glass, a bubbling rise in pitch over 1 s.
gen fill_a synth 1.0 sine 380-760 vol 0.5 tremolo 16 70 fade q 0.03 1.0 0.15
gen fill_b synth 1.0 pinknoise vol 0.3 sinc 800-4000 fade q 0.05 1.0 0.2
mix glass_fill 0.6 fill_a 0.4 fill_b
finish glass_fill -3

# tea_pour: the teapot's gentle pouring, soft noise with a slow ripple; a seamless loop of
# 44100 samples.
gen tea_pour synth 1.1 pinknoise vol 0.6 sinc 500-3000 tremolo 6 30
loopify tea_pour 1.0 0.1
finish tea_pour -4

# --- eating, drinking and the band ---------------------------------------------------------

# eat_munch: three soft crunchy bites.
gen munch_a synth 0.09 pinknoise vol 0.6 sinc 300-2500 fade q 0.005 0.09 0.06
silence munch_gap 0.06
cat_ eat_munch munch_a munch_gap munch_a munch_gap munch_a
finish eat_munch -2

# drink_gulp: two round gulps, a falling bubble each.
gen gulp_a synth 0.14 sine 520-260 vol 0.6 fade q 0.01 0.14 0.08
silence gulp_gap 0.1
cat_ drink_gulp gulp_a gulp_gap gulp_a
finish drink_gulp -2

# The instruments' music: loops of two bars at 120 beats a minute (4 s, 176400 samples), all in
# C major on the same chords (C, G, A minor, F, a bar each half) so that any two instruments
# played together sound as one band. Every note dies away inside its own step, so the loops
# join without a click.
declare -A NOTE=([C3]=130.81 [D3]=146.83 [E3]=164.81 [F3]=174.61 [G3]=196.00 [A3]=220.00 [B3]=246.94
    [C4]=261.63 [D4]=293.66 [E4]=329.63 [F4]=349.23 [G4]=392.00 [A4]=440.00 [B4]=493.88
    [C5]=523.25 [D5]=587.33 [E5]=659.26 [F5]=698.46 [G5]=783.99 [A5]=880.00 [C6]=1046.50)
# tune NAME STEP WAVE DECAY NOTES...: one note (or "-", a rest) per STEP seconds, each a WAVE
# with its octave above, fading out over DECAY seconds of its step.
tune() {
    local name=$1 step=$2 wave=$3 decay=$4
    shift 4
    local parts=() i=0 n f
    for n in "$@"; do
        if [ "$n" = - ]; then
            silence "${name}_$i" "$step"
        else
            f=${NOTE[$n]}
            gen "${name}_a$i" synth "$step" "$wave" "$f" fade l 0.004 "$step" "$decay"
            gen "${name}_b$i" synth "$step" sine "$(awk -v f="$f" 'BEGIN { print 2 * f }')" fade l 0.002 "$step" "$decay"
            mix "${name}_$i" 1 "${name}_a$i" 0.3 "${name}_b$i"
            fx "${name}_$i" fade q 0 "$step" 0.02
        fi
        parts+=("${name}_$i")
        i=$((i + 1))
    done
    cat_ "$name" "${parts[@]}"
}

# music_guitar: plucked chords, an arpeggio in eighths.
tune music_guitar 0.25 triangle 0.22 C3 G3 C4 E4 G3 C4 D3 B3 A3 E4 A3 C4 F3 A3 C4 A3
finish music_guitar -3

# music_drum: a soft kick on the beats and a brushed snare between them.
gen kick synth 0.25 sine 120-50 vol 0.9 fade q 0.003 0.25 0.2
gen snare synth 0.25 whitenoise vol 0.35 sinc 1200-6000 fade q 0.002 0.25 0.2
cat_ music_drum kick snare kick snare kick snare kick snare kick snare kick snare kick snare kick snare
finish music_drum -3

# music_trumpet: a round, calm tune in quarters.
tune trumpet_tone 0.5 sawtooth 0.42 E4 G4 D4 G4 C4 E4 C4 A3
fx trumpet_tone lowpass 2200
sx "$TMP/trumpet_tone.wav" -b 32 -e floating-point "$TMP/music_trumpet.wav"
finish music_trumpet -3

# music_xylophone: bright mallet notes high above the others.
tune music_xylophone 0.25 sine 0.16 E5 G5 C6 G5 D5 G5 B4 D5 C5 E5 A5 E5 C5 F5 A5 C6
finish music_xylophone -3

if [ "${1:-}" = --report ]; then
    printf '%-16s %8s %9s %10s\n' sound seconds "peak dB" "loud dB"
    for f in "$OUT"/*.ogg; do
        read -r peak loud < <(measure "$f")
        printf '%-16s %8.3f %9s %10s\n' "$(basename "$f" .ogg)" "$(soxi -D "$f")" "$peak" "$loud"
    done
fi
