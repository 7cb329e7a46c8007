#!/usr/bin/env bash
# Makes the game's music and sound effects into assets/audio/ (Ogg Vorbis, 44.1 kHz).
#
#   tools/make-music.sh                # every tune of tools/music/, then every effect (make-sounds.sh)
#   tools/make-music.sh --music        # the tunes only
#   tools/make-music.sh --music NAME   # one tune, tools/music/NAME.abc
#
# A tune is written in ABC notation (tools/music/NAME.abc, one voice per instrument, each with
# its General MIDI program) and becomes assets/audio/NAME.ogg: abc2midi turns it into MIDI,
# fluidsynth plays that with the General MIDI soundfont (stereo, its reverb and chorus on),
# tools/loop-fold.py folds what rings past the end back onto the start so the file loops
# without a seam, sox levels it and writes Ogg Vorbis. Every tune says how many bars one pass
# has in a comment line "% loop-bars: N"; with its metre (M:) and tempo (Q:) that gives the
# loop's length, which has to come out as a whole number of samples (at 44.1 kHz: 84, 90, 100,
# 105, 112 or 120 quarters a minute do). A tune with a line "% mono" is mixed down to one
# channel (the music corner's loops, which play several at once: half the memory each).
#
# Levelling is that of make-sounds.sh: the loudness of tools/sound-measure.py is set to TARGET,
# and where that would push a peak above PEAK, tools/loop-limit.py holds the peak down. The
# same tools/music/ files give the same sound files on every run.
set -euo pipefail
export LC_ALL=C

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT="$ROOT/assets/audio"
RATE=44100
TARGET=-19   # dBFS, the loudness of tools/sound-measure.py (the same as the effects)
PEAK=-2      # dBFS, the ceiling before encoding
MAXPEAK=-1.2 # dBFS, the highest peak a finished file may have (the game's rule: below -1)
QUALITY=4    # Vorbis quality
LEAD=0.04    # seconds the loop starts before the tune's first beat
SF2=${SV_SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}

need="apt-get install -y abcmidi fluidsynth fluid-soundfont-gm vorbis-tools sox"
for tool in abc2midi fluidsynth sox python3; do
    command -v "$tool" >/dev/null || { echo "make-music: $tool is not installed ($need)" >&2; exit 1; }
done
[ -f "$SF2" ] || { echo "make-music: no soundfont at $SF2 ($need, or set SV_SOUNDFONT)" >&2; exit 1; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

sx() { sox -R -V"${SV_SOX_VERBOSITY:-1}" "$@"; }

# frames FILE.abc: the samples of one pass, from the tune's M:, Q: and "% loop-bars:" lines.
frames() {
    awk -v rate="$RATE" -v file="$1" '
        /^M:/ { split(substr($0, 3), m, "/") }
        /^Q:/ { q = substr($0, 3); split(q, p, "="); split(p[1], u, "/"); bpm = p[2] }
        /^% loop-bars:/ { bars = $3 }
        END {
            if (!m[2] || !u[2] || !bpm || !bars) { print "make-music: " file ": needs M:, Q:1/N=BPM and % loop-bars: N" > "/dev/stderr"; exit 1 }
            f = bars * (m[1] / m[2]) / (u[1] / u[2]) * 60 / bpm * rate
            if (f != int(f)) { print "make-music: " file ": one pass is not a whole number of samples (" f ")" > "/dev/stderr"; exit 1 }
            print f
        }' "$1"
}

# tune NAME: tools/music/NAME.abc to assets/audio/NAME.ogg.
tune() {
    local name=$1 abc="$ROOT/tools/music/$1.abc" n lead peak loud gain
    n=$(frames "$abc")
    lead=$(awk -v s="$LEAD" -v r="$RATE" 'BEGIN { print int(s * r) }')
    abc2midi "$abc" -o "$TMP/$name.mid" -silent >/dev/null
    fluidsynth -ni -q -g 0.5 -r "$RATE" -T raw -O float -F "$TMP/$name.raw" "$SF2" "$TMP/$name.mid" >/dev/null
    "$ROOT/tools/loop-fold.py" "$TMP/$name.raw" "$TMP/$name.loop" 2 "$n" "$lead"
    local ch=2
    if grep -q '^% mono' "$abc"; then
        ch=1
        sx -t f32 -r "$RATE" -c 2 "$TMP/$name.loop" -t f32 -c 1 "$TMP/$name.mono"
        mv "$TMP/$name.mono" "$TMP/$name.loop"
    fi
    # Raise to the target with the peaks held under the ceiling, encode, measure the file.
    # Holding peaks takes a little from the loudness and the encoder can raise a sharp peak
    # by a dB or so, so a file that misses is made again from its loop, raised by what is
    # missing and with the ceiling lowered by the encoder's overshoot.
    local round ceiling=$PEAK
    for round in 1 2 3 4 5; do
        sx -t f32 -r "$RATE" -c "$ch" "$TMP/$name.loop" -b 32 -e floating-point "$TMP/$name.wav"
        read -r peak loud _ < <("$ROOT/tools/sound-measure.py" "$TMP/$name.wav")
        gain=$(awk -v l="$loud" -v t="$TARGET" 'BEGIN { printf "%.3f", t - l }')
        "$ROOT/tools/loop-limit.py" "$TMP/$name.loop" "$TMP/$name.lim" "$ch" "$gain" "$ceiling"
        mv "$TMP/$name.lim" "$TMP/$name.loop"
        sx -t f32 -r "$RATE" -c "$ch" "$TMP/$name.loop" -C "$QUALITY" "$OUT/$name.ogg"
        read -r peak loud _ < <("$ROOT/tools/sound-measure.py" "$OUT/$name.ogg")
        awk -v p="$peak" -v l="$loud" -v t="$TARGET" -v m="$MAXPEAK" \
            'BEGIN { exit !(p <= m && l - t < 0.5 && t - l < 0.5) }' && break
        ceiling=$(awk -v c="$ceiling" -v p="$peak" -v m="$MAXPEAK" 'BEGIN { printf "%.2f", (p > m ? c - (p - m) - 0.2 : c) }')
    done
    printf '%-20s %7.2f s  peak %6.2f dBFS  loudness %6.2f dBFS\n' "$name" "$(soxi -D "$OUT/$name.ogg")" "$peak" "$loud"
}

if [ "${1:-}" = --music ] && [ -n "${2:-}" ]; then
    tune "$2"
    exit 0
fi
for abc in "$ROOT"/tools/music/*.abc; do
    tune "$(basename "$abc" .abc)"
done
if [ "${1:-}" != --music ]; then
    "$ROOT/tools/make-sounds.sh" --report
fi
