#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises the background track music/kavrisu.mp3 with sox and encodes it
# with lame. The notes below are the whole piece: a calm tune in C major at
# 80 beats a minute over soft pads, a two-voice broken-chord accompaniment and
# a bass line. Nothing random is involved, so every run gives the same file.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/music/kavrisu.mp3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

RATE=44100
BEAT=33076 # samples per beat: about 80 bpm, and an eighth is a whole number of samples

# ---------------------------------------------------------------- the piece
# H lines: chords with their length in beats.  M lines: melody notes with their
# length in beats, R for a rest.  "|" marks bar lines; every bar has 4 beats.
cat >"$work/score" <<'EOF'
# intro
H Cmaj7:4 | Cmaj7:4
M R:4 | R:4
# first theme
H Cmaj7:4 | Am7:4 | Fmaj7:4 | G:4 | Cmaj7:4 | Am7:4 | Dm7:4 | G:4
M E5:1.5 D5:0.5 C5:1 G4:1 | A4:1.5 C5:0.5 E5:2 | F5:1 E5:1 C5:1 A4:1 | B4:1.5 C5:0.5 D5:2
M E5:1.5 G5:0.5 E5:1 C5:1 | A4:1 C5:1 E5:1.5 D5:0.5 | F5:1.5 E5:0.5 D5:1 C5:1 | D5:3 R:1
# second theme
H Fmaj7:4 | Em7:4 | Dm7:4 | Cmaj7:4 | Fmaj7:4 | Em7:4 | Dm7:4 | G7:4
M A5:1.5 G5:0.5 F5:1 E5:1 | G5:2 E5:1 B4:1 | D5:1.5 E5:0.5 F5:1 A5:1 | G5:2 E5:2
M A5:1 C6:1 A5:1 G5:1 | G5:1.5 F5:0.5 E5:1 D5:1 | F5:1 E5:1 D5:1 C5:1 | B4:2 D5:2
# first theme again, closing on the tonic
H Cmaj7:4 | Am7:4 | Fmaj7:4 | G:4 | Cmaj7:4 | Am7:4 | Dm7:2 G7:2 | C:4
M E5:1.5 D5:0.5 C5:1 G4:1 | A4:1.5 C5:0.5 E5:2 | F5:1 A5:1 G5:1 F5:1 | E5:1 D5:1 B4:2
M E5:1.5 G5:0.5 C6:2 | B5:1 A5:1 E5:2 | F5:1 A5:1 G5:1.5 D5:0.5 | E5:2 C5:2
# coda
H Fmaj7:4 | Cmaj7:4 | Fmaj7:4 | C:4
M A4:2 C5:2 | E5:4 | R:2 A4:1 C5:1 | C5:4
EOF

# Chord name -> bass root ; broken-chord notes (low to high) ; pad notes.
cat >"$work/chords" <<'EOF'
Cmaj7 C2 ; C3 G3 B3 E4 ; G3 B3 E4
Am7   A2 ; A2 E3 G3 C4 ; G3 C4 E4
Fmaj7 F2 ; F2 C3 E3 A3 ; A3 C4 E4
G     G2 ; G2 D3 G3 B3 ; G3 B3 D4
G7    G2 ; G2 D3 F3 B3 ; F3 B3 D4
Em7   E2 ; E2 B2 D3 G3 ; G3 B3 D4
Dm7   D2 ; D3 A3 C4 F4 ; F3 A3 C4
C     C2 ; C3 G3 C4 E4 ; G3 C4 E4
EOF

# Turn the score into one line per sound: VOICE LENGTH_IN_SAMPLES FREQUENCIES...
# (no frequency = silence). The accompaniment is split into two voices that
# alternate eighths, so that each note can ring on under the next one.
awk -v beat="$BEAT" '
function hz(name,   m, letter, acc, oct, pc) {
    if (!match(name, /^[A-G][#b]?[0-9]$/)) { print "bad note " name > "/dev/stderr"; exit 1 }
    letter = substr(name, 1, 1); acc = substr(name, 2, length(name) - 2); oct = substr(name, length(name)) + 0
    pc = index("C D EF G A B", letter) - 1
    if (acc == "#") pc++; else if (acc == "b") pc--
    return sprintf("%.3f", 440 * 2 ^ ((pc + 12 * (oct - 4) - 9) / 12))
}
function notes(list,   a, n, i, s) { n = split(list, a, " "); s = ""; for (i = 1; i <= n; i++) s = s " " hz(a[i]); return s }
FNR == NR {
    split($0, part, ";"); split(part[1], head, " ")
    bass[head[1]] = hz(head[2]); arp[head[1]] = notes(part[2]); pad[head[1]] = notes(part[3])
    next
}
/^#/ || NF == 0 { next }
{
    voice = $1; inbar = 0
    for (i = 2; i <= NF; i++) {
        if ($i == "|") { check(voice, inbar); inbar = 0; continue }
        split($i, t, ":"); beats = t[2] + 0; inbar += beats; len = beats * beat
        if (voice == "M") {
            total["M"] += beats
            print "lead", len, (t[1] == "R" ? "" : hz(t[1]))
        } else {
            total["H"] += beats
            if (!(t[1] in bass)) { print "unknown chord " t[1] > "/dev/stderr"; exit 1 }
            print "pad", len, pad[t[1]]
            print "bass", len, bass[t[1]]
            n = split(arp[t[1]], a, " ")
            for (k = 0; k < beats * 2; k++) {
                f = a[order[k % 8] + 1]
                # each accompaniment note lasts a quarter, overlapping the next eighth
                if (eighths % 2 == 0) print "arp1", beat, f
                else print "arp2", beat, f
                eighths++
            }
        }
    }
    check(voice, inbar)
}
function check(voice, n) { if (n != 4) { print "bar of " n " beats in " voice " line " FNR > "/dev/stderr"; bad = 1 } }
BEGIN { split("0 1 2 3 2 1 2 3", o, " "); for (k = 0; k < 8; k++) order[k] = o[k + 1]; eighths = 0 }
END {
    if (bad) exit 1
    if (total["M"] != total["H"]) { print "melody and chords differ in length" > "/dev/stderr"; exit 1 }
    # the second accompaniment voice starts an eighth late
    print "arp2-start", beat / 2
}
' "$work/chords" "$work/score" >"$work/events"

# ---------------------------------------------------------------- the sounds
# Each synth tone becomes a channel of its own; the voices below mix them to mono.
gen() { sox -D -r "$RATE" -n -e floating-point -b 32 "$@"; }

# tone VOICE SAMPLES FREQ... -> prints the path of a cached note file
tone() {
    local voice=$1 len=$2
    shift 2
    local key="$*"
    local file="$work/n_${voice}_${len}_${key// /_}.wav"
    if [ ! -e "$file" ]; then
        local secs
        secs=$(awk -v n="$len" -v r="$RATE" 'BEGIN { printf "%.6f", n / r }')
        if [ $# -eq 0 ]; then
            gen -c 1 "$file" trim 0 "${len}s"
        else
            case $voice in
            lead) # sine with a touch of triangle and octave, softly decaying
                gen "$file" synth "${len}s" sine "$1" triangle "$1" sine "$(awk -v f="$1" 'BEGIN { print 2 * f }')" \
                    remix 1v0.6,2v0.25,3v0.12 fade h 0.03 "$secs" "$secs" ;;
            arp*) # small bell-like pluck
                gen "$file" synth "${len}s" sine "$1" sine "$(awk -v f="$1" 'BEGIN { print 2 * f }')" \
                    remix 1v0.8,2v0.15 fade t 0.008 "$secs" "$secs" ;;
            bass)
                gen "$file" synth "${len}s" sine "$1" sine "$(awk -v f="$1" 'BEGIN { print 2 * f }')" \
                    remix 1v0.75,2v0.25 fade q 0.05 "$secs" 0.5 ;;
            pad) # each chord note twice, slightly detuned against itself, for a slow shimmer
                local specs=() f
                for f in "$@"; do
                    specs+=(sine "$f" triangle "$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 1.0035 }')")
                done
                gen "$file" synth "${len}s" "${specs[@]}" remix - fade q 0.6 "$secs" 0.7 ;;
            esac
        fi
    fi
    printf '%s\n' "$file"
}

for v in lead arp1 arp2 bass pad; do : >"$work/list_$v"; done
while read -r voice len freqs; do
    if [ "$voice" = arp2-start ]; then continue; fi
    # shellcheck disable=SC2086
    tone "$voice" "$len" $freqs >>"$work/list_$voice"
done <"$work/events"
# The second accompaniment voice starts half a beat late.
delay=$(awk '$1 == "arp2-start" { print $2 }' "$work/events")
sed -i "1i $(tone rest "$delay")" "$work/list_arp2"

for v in lead arp1 arp2 bass pad; do
    mapfile -t parts <"$work/list_$v"
    sox -D "${parts[@]}" "$work/$v.wav"
done
sox -D "$work/lead.wav" "$work/lead_t.wav" tremolo 4.5 12

# ---------------------------------------------------------------- the mix
# Channels: 1 pad, 2 bass, 3 first broken-chord voice, 4 second, 5 lead.
# The two accompaniment voices sit left and right of the middle.
sox -D -M "$work/pad.wav" "$work/bass.wav" "$work/arp1.wav" "$work/arp2.wav" "$work/lead_t.wav" \
    -e floating-point -b 32 "$work/mix.wav" \
    remix 1v0.13,2v0.18,3v0.13,4v0.06,5v0.3 1v0.13,2v0.18,3v0.06,4v0.13,5v0.3 \
    pad 0 2.5 reverb 55 60 85 80 15 -4 \
    fade q 2.5 -0 6 gain -n -1.5
sox -D "$work/mix.wav" -b 16 "$work/track.wav"

length=$(soxi -D "$work/track.wav")
if ! awk -v d="$length" 'BEGIN { exit !(d >= 60 && d <= 110) }'; then
    echo "track is $length s long; expected 60 to 110 s" >&2
    exit 1
fi

mkdir -p "$here/music"
lame --quiet --noreplaygain -m j -b 112 --resample 44.1 \
    --tt "Kavrisu Classic" --ta "Kavrisu Classic" --tl "Kavrisu Classic" --tg Ambient \
    "$work/track.wav" "$out"

# Make sure the result decodes.
sox "$out" -n stat 2>"$work/stat" || { cat "$work/stat" >&2; exit 1; }
echo "track written to $out ($length s)"
