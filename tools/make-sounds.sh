#!/usr/bin/env bash
# Generates the game's sound effects into assets/audio/ (Ogg Vorbis, 44.1 kHz mono) with sox and,
# for the instrument notes, abc2midi and fluidsynth with the General MIDI soundfont.
#
#   tools/make-sounds.sh            # remake every sound
#   tools/make-sounds.sh --report   # remake, then print duration, peak and loudness of each file
#
# The music is made by tools/make-music.sh, which runs this script after the tunes.
#
# The output is the same on every run: sox always runs with -R (its fixed random seed), so the
# few sounds that use noise get the same noise each time, and fluidsynth renders a MIDI file
# the same way each time. Most sounds are a note or two of a real instrument (marimba, wood
# block, celesta, pizzicato strings ...) layered with sine, triangle or noise partials with
# envelopes, then brought to a common loudness: the loudness measured by
# tools/sound-measure.py (the RMS of the active part, weighted like the ear) is set to TARGET
# dBFS, unless that would push the peak above PEAK dBFS. A per-sound trim (dB, within one dB
# either way, so that every sound stays within two of the target) nudges sounds that should
# sit a little under the others (clicks, loops).
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/assets/audio"
RATE=44100
TARGET=-19   # dBFS, the loudness of tools/sound-measure.py
PEAK=-1.5    # dBFS, highest sample peak before encoding (files stay below -1 dBFS after it)
QUALITY=6    # Vorbis quality
SF2=${SV_SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}

need="apt-get install -y abcmidi fluidsynth fluid-soundfont-gm vorbis-tools sox"
command -v sox >/dev/null || { echo "make-sounds: sox is not installed ($need)" >&2; exit 1; }
sox -h 2>/dev/null | grep -w vorbis >/dev/null || { echo "make-sounds: this sox cannot write Ogg Vorbis" >&2; exit 1; }
command -v abc2midi >/dev/null || { echo "make-sounds: abc2midi is not installed ($need)" >&2; exit 1; }
command -v fluidsynth >/dev/null || { echo "make-sounds: fluidsynth is not installed ($need)" >&2; exit 1; }
[ -f "$SF2" ] || { echo "make-sounds: no soundfont at $SF2 ($need, or set SV_SOUNDFONT)" >&2; exit 1; }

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
# note NAME PROGRAM SECONDS ABC-NOTES: a General MIDI instrument (PROGRAM 0-127, or "drum" for
# the percussion channel, whose notes pick the instrument) playing ABC-NOTES (L:1/16 at 120
# quarters a minute, so a sixteenth is 0.125 s), cut to SECONDS, with a 2 ms fade-in (no hard
# attack) and a fade over the last third.
note() {
    local name=$1 program=$2 seconds=$3 notes=$4 voice
    if [ "$program" = drum ]; then voice="%%MIDI channel 10"; else voice="%%MIDI program $program"; fi
    printf 'X:1\nT:%s\nM:4/4\nL:1/16\nQ:1/4=120\nK:C\n%s\n%s z16|\n' "$name" "$voice" "$notes" >"$TMP/$name.abc"
    abc2midi "$TMP/$name.abc" -o "$TMP/$name.mid" -silent >/dev/null
    fluidsynth -ni -q -R 0 -C 0 -g 0.6 -r "$RATE" -T raw -O float -F "$TMP/$name.raw" "$SF2" "$TMP/$name.mid" >/dev/null
    sx -t f32 -r "$RATE" -c 2 "$TMP/$name.raw" -c 1 -b 32 -e floating-point "$TMP/$name.wav" \
        trim 0 "$seconds" fade q 0.002 "$seconds" "$(awk -v s="$seconds" 'BEGIN { print s / 3 }')"
}

# measure FILE: prints "peak_dBFS loudness_dBFS" (tools/sound-measure.py).
measure() { "$ROOT/tools/sound-measure.py" "$1" | awk '{ print $1, $2 }'; }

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

# pickup: a soft rising blip, a marimba's grace note up to a celesta's ping over it.
note pick_a 12 0.16 "g/4c'"
note pick_b 8 0.16 "z/4c''"
gen pick_c synth 0.14 sine 520-980 sine mix 1040-1960 fade q 0.006 0.14 0.1 lowpass 3000 pad 0 0.02
mix pickup 1 pick_a 0.4 pick_b 0.35 pick_c
finish pickup 0

# button_click: a short, round click of a high wood block.
note click_w drum 0.1 "e"
gen click_a synth 0.1 sine 1500 fade l 0 0.1 0.098
gen click_b synth 0.1 sine 420 fade l 0 0.1 0.08
mix button_click 1 click_w 0.35 click_a 0.3 click_b
fx button_click fade q 0.002 0.1 0.06 lowpass 5000
finish button_click -1

# --- putting things down -------------------------------------------------------------------

# putdown_shelf: a wooden tock, the low wood block with a marimba under it.
note shelf_w drum 0.14 "f"
note shelf_m 12 0.14 "G"
gen shelf_a synth 0.12 sine 780 fade l 0 0.12 0.115 pad 0 0.02
mix putdown_shelf 1 shelf_w 0.7 shelf_m 0.3 shelf_a
fx putdown_shelf fade q 0.003 0.14 0.05 lowpass 4000
finish putdown_shelf 0

# putdown_table: a lower, warmer knock, a low marimba note and a soft tom.
note table_m 12 0.18 "C,"
note table_t drum 0.18 "B,,"
gen table_a synth 0.16 sine 520-470 fade l 0 0.16 0.155 pad 0 0.02
mix putdown_table 1 table_m 0.5 table_t 0.3 table_a
fx putdown_table fade q 0.003 0.18 0.06 lowpass 3500
finish putdown_table 0

# putdown_floor: a soft thud, the low floor tom with a puff of low noise.
note floor_t drum 0.24 "F,,"
gen floor_a synth 0.22 sine 190-70 fade l 0 0.22 0.21 pad 0 0.02
gen floor_c synth 0.22 brownnoise vol 0.5 fade l 0.002 0.22 0.2 lowpass 700 pad 0 0.02
mix putdown_floor 1 floor_t 0.5 floor_a 0.5 floor_c
fx putdown_floor fade q 0.002 0.24 0.08
finish putdown_floor 0

# putdown_seat: a soft cushion puff with a plucked low string in it.
note seat_p 45 0.3 "C,"
gen seat_a synth 0.3 pinknoise vol 0.5 lowpass 1100 lowpass 1100 fade q 0.04 0.3 0.24
gen seat_b synth 0.3 sine 170-110 fade q 0.02 0.3 0.26
mix putdown_seat 0.6 seat_p 1 seat_a 0.4 seat_b
finish putdown_seat 0

# bin: a cartoon gulp, a bassoon's "gul" sliding down then a marimba's little "p" bubbling up.
note gulp_n 70 0.31 "A,/2E,/2"
note gulp_p 12 0.31 "z3/2d/2"
gen gulp_a synth 0.16 sine 560-190 sine mix 1120-380 fade q 0.01 0.16 0.05 lowpass 2200
silence gulp_gap 0.03
gen gulp_b synth 0.12 sine 230-480 fade q 0.005 0.12 0.08
cat_ gulp_s gulp_a gulp_gap gulp_b
mix bin 1 gulp_n 0.5 gulp_p 0.6 gulp_s
finish bin 0

# --- balloons ------------------------------------------------------------------------------

# balloon_rise: a light upward whistle, a pan flute running up over it.
note rise_f 75 0.55 "c'/2e'/2g'/2c''"
gen rise_s synth 0.55 sine 700-1500 sine mix 1400-3000 fade q 0.08 0.55 0.22 tremolo 7 25 lowpass 4000
mix balloon_rise 1 rise_f 0.4 rise_s
finish balloon_rise 0

# balloon_bump: a soft boing against the ceiling, a kalimba's note bending under it.
note bump_k 108 0.45 "e/2c"
gen bump_s synth 0.45 triangle 300 vol 0.5 bend 0,350,0.06 0,-500,0.09 0,250,0.09 0,-100,0.1 fade q 0.01 0.45 0.4 lowpass 1800
mix balloon_bump 1 bump_k 0.6 bump_s
finish balloon_bump 0

# --- props ---------------------------------------------------------------------------------

# cup_clink: a small ceramic clink, a high glockenspiel ting.
note clink_g 9 0.3 "e''"
gen clink_a synth 0.3 sine 2100 fade l 0 0.3 0.29
gen clink_b synth 0.3 sine 3330 fade l 0 0.3 0.2
mix cup_clink 1 clink_g 0.4 clink_a 0.2 clink_b
fx cup_clink fade q 0.003 0.3 0.08 lowpass 6000
finish cup_clink 0

# helmet_knock: two hollow plastic knocks on wood blocks, the second softer and lower.
note helmet_knock_w drum 0.26 "e/2 z/2 !p!f"
gen knock_a synth 0.1 sine 340 fade l 0 0.1 0.095
gen knock_b synth 0.1 sine 910 fade l 0 0.1 0.08
mix knock 1 knock_a 0.6 knock_b
fx knock fade q 0.003 0.1 0.04
silence knock_gap 0.04
sx "$TMP/knock.wav" -b 32 -e floating-point "$TMP/knock_low.wav" speed 0.85 vol 0.6
cat_ knock_s knock knock_gap knock_low
mix helmet_knock 1 helmet_knock_w 0.5 knock_s
fx helmet_knock lowpass 4000
finish helmet_knock 0

# ball_bounce: a rubbery bounce and a smaller second one, a steel drum's note in each.
note bounce_s 114 0.3 "G,/2z/2!p!D/2"
gen bounce_a synth 0.14 sine 320-140 sine mix 640-280 fade q 0.004 0.14 0.13 lowpass 1500
silence bounce_gap 0.05
sx "$TMP/bounce_a.wav" -b 32 -e floating-point "$TMP/bounce_b.wav" gain -7 speed 1.2 trim 0 0.11 fade 0 0.11 0.03
cat_ bounce_r bounce_a bounce_gap bounce_b
mix ball_bounce 0.6 bounce_s 1 bounce_r
fx ball_bounce trim 0 0.3 fade q 0 0.3 0.05
finish ball_bounce 0

# truck_honk: a cute two-note "beep-beep" on a muted trumpet, a third apart.
note truck_honk 59 0.31 "[eg]/2 z/2 [eg]"
fx truck_honk lowpass 3000
finish truck_honk 0

# book_flop: a soft flap of pages onto a surface, a plucked low string as it lands.
note flop_p 45 0.18 "z/4E,"
gen flop_a synth 0.18 pinknoise vol 0.5 lowpass 1800 lowpass 1800 fade q 0.008 0.18 0.15
gen flop_b synth 0.18 sine 210-130 fade l 0.004 0.18 0.16
mix book_flop 0.5 flop_p 0.7 flop_a 1 flop_b
finish book_flop 0

# teddy_squeak: a squeeze-toy squeak with an ocarina's little "hee" in it.
note squeak_o 79 0.26 "g'/2a'"
gen squeak_s synth 0.26 sine 980 sine mix 1960 vol 0.5 bend 0,500,0.08 0.04,-300,0.1 fade q 0.02 0.26 0.09 tremolo 24 20 lowpass 3500
mix teddy_squeak 0.6 squeak_o 1 squeak_s
finish teddy_squeak 0

# plant_rustle: leaves rustling, with a cabasa's shake.
note rustle_c drum 0.45 "A/2A/2A/2"
gen rustle_s synth 0.45 pinknoise vol 0.5 sinc 1500-6000 tremolo 13 70 fade q 0.06 0.45 0.2
mix plant_rustle 0.5 rustle_c 1 rustle_s
finish plant_rustle 0

# shaker_loop: a gentle shake, four strokes a second; loops seamlessly every second. The file
# starts in the middle of a stroke's decay, so that the loop point lies where the sound flows
# on rather than on a stroke's start.
gen shake_src synth 1.2 whitenoise vol 0.5 highpass 3500 lowpass 9000
for i in 0 1 2 3; do
    vol=$([ $((i % 2)) -eq 0 ] && echo 1 || echo 0.6)
    sx "$TMP/shake_src.wav" -b 32 -e floating-point "$TMP/shake_$i.wav" trim "0.$((i * 2 + 1))" 0.25 \
        fade q 0.012 0.25 0.2 vol "$vol"
done
cat_ shake_all shake_0 shake_1 shake_2 shake_3
sx "$TMP/shake_all.wav" -b 32 -e floating-point "$TMP/shake_head.wav" trim 0 0.125
sx "$TMP/shake_all.wav" -b 32 -e floating-point "$TMP/shake_rest.wav" trim 0.125
cat_ shaker_loop shake_rest shake_head
finish shaker_loop -1

# --- tappables -----------------------------------------------------------------------------

# clock_tick: the wall clock's soft "tick-tock" on a high and a low wood block, one of each a
# second; loops seamlessly (44100 samples), its pitch is raised while the clock races. The
# file starts in the quiet before the tick, so the loop point lies in silence.
note tick_w drum 0.06 "!p!e"
note tock_w drum 0.06 "!p!f"
gen tick_a synth 0.06 sine 1800 sine mix 3600 vol 0.5 fade q 0.002 0.05 0.045 lowpass 5000
gen tock_a synth 0.06 sine 1300 sine mix 2600 vol 0.5 fade q 0.002 0.05 0.045 lowpass 4000
mix tick_m 1 tick_w 0.4 tick_a
mix tock_m 1 tock_w 0.4 tock_a
silence tick_lead 0.1
silence tick_pad 0.44
silence tick_tail 0.34
cat_ clock_tick tick_lead tick_m tick_pad tock_m tick_tail
fx clock_tick lowpass 5000 trim 0 1.0
finish clock_tick -1

# light_cord: the pull switch, a soft wood-block click and a lower marimba clunk as the cord
# springs back.
note cord_w drum 0.06 "!p!e"
note cord_m 12 0.1 "D"
gen cord_b synth 0.1 sine 520-440 sine mix 1040 fade l 0.002 0.1 0.09
mix cord_c 1 cord_m 0.5 cord_b
silence cord_gap 0.04
cat_ light_cord cord_w cord_gap cord_c
fx light_cord fade q 0.002 0.2 0.04 lowpass 5000
finish light_cord 0

# bell_ring: a friendly ring of the alarm bell, a vibraphone's quick warble that dies away.
note bell_v 11 0.9 "e'/4c'/4e'/4c'/4e'/4c'/4e'/4c'/4e'/4c'/4e'/4c'/4 e'2"
gen bell_a synth 0.9 sine 988 fade l 0.003 0.9 0.88 tremolo 18 60
gen bell_c synth 0.9 sine 494 fade l 0.003 0.9 0.8
mix bell_ring 1 bell_v 0.3 bell_a 0.3 bell_c
fx bell_ring lowpass 4000 fade q 0.003 0.9 0.2
finish bell_ring 0

# board_flip: a paper flap and the tap of a pin on the notice board (a celesta's tick).
gen flip_a synth 0.16 pinknoise vol 0.5 sinc 900-5000 fade q 0.01 0.16 0.12
note flip_c 8 0.16 "z/4g'"
mix board_flip 1 flip_a 0.7 flip_c
finish board_flip 0

# engine_siren: the big engine's cute "wee-woo", twice, on a flute with the soft triangle
# siren under it, not shrill.
note siren_f 73 2.0 "f'4d'4f'4d'4"
gen wee synth 0.5 triangle 740 triangle mix 1480 vol 0.5 fade q 0.03 0.5 0.06 lowpass 2400
gen woo synth 0.5 triangle 587 triangle mix 1174 vol 0.5 fade q 0.03 0.5 0.06 lowpass 2400
cat_ siren_t wee woo wee woo
mix engine_siren 1 siren_f 0.5 siren_t
fx engine_siren tremolo 6 20 fade q 0.01 2.0 0.3
finish engine_siren 0

# curtain_open / curtain_close: a swish of cloth sliding along the rod, with a harp's
# glissando rising / falling.
note curtain_hu 46 0.67 "c/4e/4g/4c'/4e'/4g'/4c''"
note curtain_hd 46 0.67 "c''/4g'/4e'/4c'/4g/4e/4c"
gen curtain_swish synth 0.5 pinknoise vol 0.5 sinc 700-3500 fade q 0.08 0.5 0.25 tremolo 9 30
gen curtain_ring synth 0.5 sine 1200-1600 vol 0.3 fade q 0.02 0.5 0.4
mix curtain_open 1 curtain_swish 0.3 curtain_ring 0.6 curtain_hu
finish curtain_open 0
gen curtain_swish2 synth 0.5 pinknoise vol 0.5 sinc 600-3000 fade q 0.08 0.5 0.25 tremolo 9 30
gen curtain_ring2 synth 0.5 sine 1500-1100 vol 0.3 fade q 0.02 0.5 0.4
mix curtain_close 1 curtain_swish2 0.3 curtain_ring2 0.6 curtain_hd
finish curtain_close 0

# locker_open: the latch's wood-block click and the door swinging out with a plucked "whup".
note latch_w drum 0.07 "!p!e"
note swing_p 45 0.3 "G,/2C"
gen swing synth 0.3 sine 260-520 fade q 0.03 0.3 0.2
mix swing_m 1 swing_p 0.5 swing
silence latch_gap 0.02
cat_ locker_open latch_w latch_gap swing_m
finish locker_open 0

# locker_close: the door's soft metal clunk, a low steel drum note over a thump.
note clunk_s 114 0.25 "C,"
gen clunk_a synth 0.25 sine 210-160 fade l 0.002 0.25 0.24
gen clunk_c synth 0.25 brownnoise vol 0.5 lowpass 1200 fade l 0.002 0.25 0.12
mix locker_close 1 clunk_s 0.6 clunk_a 0.4 clunk_c
fx locker_close fade q 0.002 0.25 0.08
finish locker_close 0

# radio_on: the radio's switch, a round two-note celesta blip upwards.
note radio_on 8 0.16 "c'/2g'/2"
finish radio_on 0

# --- reactions -----------------------------------------------------------------------------
# Instrument notes, all in C major like the music, so a reaction never clashes with what plays.

# reaction_pickup: a marimba's quick "plink" up a fourth, a celesta an octave above.
note rp_a 12 0.34 "g/2c'3"
note rp_b 8 0.34 "z/2c''3"
mix reaction_pickup 1 rp_a 0.35 rp_b
finish reaction_pickup 0

# reaction_land_wood: a low wood block and a low marimba note under it.
note rlw_a drum 0.26 "f2"
note rlw_b 12 0.26 "C,2"
mix reaction_land_wood 1 rlw_a 0.7 rlw_b
fx reaction_land_wood lowpass 2500 fade q 0.003 0.26 0.1
finish reaction_land_wood 0

# reaction_land_soft: a plucked low string into a cushion's puff.
note rls_a 45 0.32 "C,2"
gen rls_b synth 0.32 pinknoise vol 0.5 lowpass 900 lowpass 900 fade q 0.02 0.32 0.25
mix reaction_land_soft 1 rls_a 0.35 rls_b
finish reaction_land_soft 0

# reaction_land_metal: a small glockenspiel ting with a muted triangle.
note rlm_a 9 0.5 "e'2"
note rlm_b drum 0.5 "_a2"
mix reaction_land_metal 1 rlm_a 0.4 rlm_b
fx reaction_land_metal lowpass 6000
finish reaction_land_metal 0

# reaction_land_floor: a thing set down on the floor, a soft low thump (a sine falling from
# 120 to 55 Hz) under a low marimba note and a muffled puff.
gen rlf_a synth 0.28 sine 120-55 fade q 0.004 0.28 0.2
note rlf_b 12 0.28 "C,,2"
gen rlf_c synth 0.28 brownnoise vol 0.6 lowpass 500 lowpass 500 fade q 0.01 0.28 0.22
mix reaction_land_floor 1 rlf_a 0.3 rlf_b 0.3 rlf_c
fx reaction_land_floor lowpass 3000
finish reaction_land_floor 0

# reaction_gulp: a bassoon's "gul" sliding down, then a marimba's little "p" bubbling up.
note rg_a 70 0.4 "G,/2D,/2C,"
note rg_b 12 0.4 "z3/2 g/2"
gen rg_c synth 0.2 sine 420-160 fade q 0.01 0.2 0.08 pad 0 0.2
mix reaction_gulp 1 rg_a 0.8 rg_b 0.35 rg_c
finish reaction_gulp 0

# reaction_bob: a balloon's gentle bob, a soft ocarina "boo-op".
note rb_a 79 0.45 "c'/2e'3/2"
fx rb_a tremolo 5 20
gen rb_b synth 0.45 sine 523 fade q 0.05 0.45 0.3 vol 0.3
mix reaction_bob 1 rb_a 0.3 rb_b
finish reaction_bob 0

# reaction_wiggle_a/b/c: a tapped prop's wiggle, three little trills: xylophone, marimba,
# kalimba.
note reaction_wiggle_a 13 0.4 "c'/2e'/2c'/2e'/2"
finish reaction_wiggle_a 0
note reaction_wiggle_b 12 0.4 "g/2a/2g/2e/2"
finish reaction_wiggle_b 0
note reaction_wiggle_c 108 0.45 "e'/2d'/2e'/2g'/2"
finish reaction_wiggle_c 0

# reaction_smile: a happy celesta arpeggio with a harp under it.
note rs_a 8 0.6 "c/2e/2g/2c'3"
note rs_b 46 0.6 "C/2E/2G/2c3"
mix reaction_smile 1 rs_a 0.5 rs_b
finish reaction_smile 0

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
finish shower_water 0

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
finish ac_hum 0

# ac_switch: the air conditioner's remote beep, a soft round "bip-bip".
gen acb synth 0.07 sine 1320 fade q 0.005 0.07 0.03
silence acb_gap 0.05
cat_ ac_switch acb acb_gap acb
finish ac_switch 0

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
finish glass_fill 0

# tea_pour: the teapot's gentle pouring, soft noise with a slow ripple; a seamless loop of
# 44100 samples.
gen tea_pour synth 1.1 pinknoise vol 0.6 sinc 500-3000 tremolo 6 30
loopify tea_pour 1.0 0.1
finish tea_pour 0

# --- eating, drinking and the band ---------------------------------------------------------

# eat_munch: three soft crunchy bites.
gen munch_a synth 0.09 pinknoise vol 0.6 sinc 300-2500 fade q 0.005 0.09 0.06
silence munch_gap 0.06
cat_ eat_munch munch_a munch_gap munch_a munch_gap munch_a
finish eat_munch 0

# drink_gulp: two round gulps, a falling bubble each.
gen gulp_a synth 0.14 sine 520-260 vol 0.6 fade q 0.01 0.14 0.08
silence gulp_gap 0.1
cat_ drink_gulp gulp_a gulp_gap gulp_a
finish drink_gulp -2

# --- coins and locks -----------------------------------------------------------------------

# coin_pickup: a bright two-note "ding-ding" as a coin is picked up.
gen coin_a synth 0.09 sine 1319 sine mix 2638 fade q 0.003 0.09 0.06
gen coin_b synth 0.22 sine 1976 sine mix 3952 fade q 0.003 0.22 0.18
cat_ coin_pickup coin_a coin_b
finish coin_pickup -2

# coin_fly: one reward coin landing in the counter, a tiny high tink.
gen coin_fly synth 0.1 sine 2349 sine mix 1175 fade q 0.002 0.1 0.08
finish coin_fly -1

# unlock: the lock springing open, a click and a happy rising three-note chime.
gen unlock_click synth 0.05 sine 1800 fade l 0.001 0.05 0.045
gen unlock_a synth 0.1 sine 784 fade q 0.004 0.1 0.05
gen unlock_b synth 0.1 sine 988 fade q 0.004 0.1 0.05
gen unlock_c synth 0.3 sine 1175 sine mix 2350 fade q 0.004 0.3 0.25
cat_ unlock unlock_click unlock_a unlock_b unlock_c
finish unlock 0

# not_enough: a soft, friendly falling "bwoo-bwoo", nothing harsh.
gen poor_a synth 0.16 triangle 440-392 fade q 0.01 0.16 0.08
gen poor_b synth 0.26 triangle 370-311 fade q 0.01 0.26 0.18
silence poor_gap 0.04
cat_ not_enough poor_a poor_gap poor_b
finish not_enough -2

if [ "${1:-}" = --report ]; then
    printf '%-20s %8s %9s %10s\n' sound seconds "peak dB" "loud dB"
    for f in "$OUT"/*.ogg; do
        read -r peak loud < <(measure "$f")
        printf '%-20s %8.3f %9s %10s\n' "$(basename "$f" .ogg)" "$(soxi -D "$f")" "$peak" "$loud"
    done
fi
