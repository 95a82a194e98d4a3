#!/bin/bash
# Makes Eculane's 33 noises, bruiecu/0.wav to 32.wav, from real recordings held by Debian packages,
# and bruiecu/CREDITS.txt, which names the source of each.
#
#   makenoises.sh OUT_DIR CACHE_DIR
#
# The packages are downloaded with "apt-get download" (no root needed) into CACHE_DIR, and only the
# files used are unpacked there; nothing is installed. A package is fetched once: its stamp in the
# cache says it is there, so later builds never download it again. The General MIDI instruments are
# rendered by fluidsynth, and mp3 files are decoded by mpg123 when sox cannot read them: each is taken
# from the system when installed, otherwise fetched the same way and run from the cache.
#
# Every noise ends as a mono WAV of 1 to 4 s at 22050 Hz, levelled to one loudness: the mean power of
# its loud parts (50 ms windows, gated like a loudness meter), not its peak, so a triangle stroke is
# heard as loud as a flute. Where a source cannot be had (no network, package gone, tool missing),
# the entry says so on the standard error and falls back to a noise made by sox alone: the build never
# fails for a missing recording. Only a missing sox stops the script.
set -uo pipefail

out=${1:?output folder}
cache=${2:?cache folder}
SOX=${SOX:-sox}
command -v "$SOX" >/dev/null || { echo "makenoises: sox not found" >&2; exit 1; }
mkdir -p "$out" "$cache" || exit 1
out=$(cd "$out" && pwd) cache=$(cd "$cache" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/noises.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

RATE=22050
TARGET_DB=-20      # gated loudness every noise is brought to (dB full scale)
MIN_S=1.0          # shortest and longest noise
MAX_S=4.0

warn() { echo "makenoises: $*" >&2; }
sx() { "$SOX" -V1 "$@"; }

# ---- The recordings used, by package ----

T=usr/share/tuxpaint/stamps
S=usr/share/scratch/Media/Sounds
M=usr/share/games/minetest/games/minetest_game/mods
SF=usr/share/sounds/sf3/MuseScore_General_Lite.sf3
declare -A PKG_FILES=(
  [tuxpaint-stamps-default]="$T/animals/birds/duck.ogg $T/animals/birds/lark.ogg $T/animals/mammals/dogs/dog.ogg
    $T/animals/mammals/pig.ogg $T/animals/mammals/bovines/sheep.ogg $T/animals/mammals/bovines/cow_white.ogg
    $T/household/vacuum_cleaner.ogg $T/household/tools/hammer.ogg $T/household/tools/saw.ogg
    $T/hobbies/music/percussion/drum_tomtom_floor.ogg $T/hobbies/music/string/violin.ogg
    $T/symbols/math/1_fr.ogg $T/symbols/math/2_fr.ogg $T/symbols/math/3_fr.ogg $T/symbols/math/4_fr.ogg
    $T/symbols/math/5_fr.ogg"
  [scratch]="$S/Animal/Cat.mp3 $S/Animal/Kitten.wav $S/Animal/Horse.wav $S/Animal/HorseGallop.wav
    $S/Animal/Rooster.wav $S/Instruments/GuitarStrum.wav $S/Effects/MotorcyclePassing.wav
    $S/Human/BabyCry.mp3 $S/Human/Laugh-male2.wav $S/Effects/CarPassing.wav"
  [musescore-general-soundfont-small]="$SF"
  [sound-theme-freedesktop]="usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga"
  [minetest-data]="$M/fire/sounds/fire_flint_and_steel.ogg $M/tnt/sounds/tnt_ignite.ogg"
)

# Licence and authors of each recording, from the packages' copyright files.
licence_of() {
  case "$1|$2" in
    tuxpaint-stamps-default*) echo "GPL-2.0-or-later; (C) 2002-2022 Bill Kendrick and the Tux Paint contributors" ;;
    scratch*) echo "CC-BY-SA-3.0; Scratch 1.4 media, (C) 2011 Massachusetts Institute of Technology" ;;
    musescore-general-soundfont-small*) echo "MIT; MuseScore_General SoundFont, (C) 2018-2021 S. Christian Collins, after Fluid (R3) GM, (C) 2000-2002, 2008 Frank Wen" ;;
    sound-theme-freedesktop*) echo "CC-BY-SA-3.0; Tim/corsica_s, freedesktop.org sound theme" ;;
    *fire_flint_and_steel.ogg) echo "CC-BY-3.0; Benboncan (freesound.org sound 66457), Minetest Game" ;;
    *tnt_ignite.ogg) echo "CC0-1.0; theneedle.tv (freesound.org sound 316682), Minetest Game" ;;
    *) echo "see the package's copyright file" ;;
  esac
}

# ---- Fetching ----

apt_opts=(-q -o Acquire::Retries=1 -o Acquire::http::Timeout=30 -o Acquire::https::Timeout=30)
have_apt() { command -v apt-get >/dev/null && command -v dpkg-deb >/dev/null; }

# stamped PKG DEST MEMBER...: whether PKG was unpacked under DEST already, with these members.
stamped() {
  local stamp=$2/.$1.stamp m
  [ -f "$stamp" ] || return 1
  for m in "${@:3}"; do
    grep -qxF "$m" "$stamp" && [ -f "$2/$m" ] || return 1
  done
}

# download PKG...: their .deb files into $work/dl, in one run of apt-get. apt-get refuses the whole
# list when it does not know one package: then the others are asked for one by one.
download() {
  mkdir -p "$work/dl"
  (cd "$work/dl" && apt-get "${apt_opts[@]}" download "$@" >"$work/dl.log" 2>&1) && return 0
  local p
  for p in "$@"; do
    [ -n "$(deb_of "$p")" ] && continue
    if grep -q 'Unable to locate package' "$work/dl.log"; then
      (cd "$work/dl" && apt-get "${apt_opts[@]}" download "$p" >"$work/dl1.log" 2>&1) && continue
    else
      cp "$work/dl.log" "$work/dl1.log"
    fi
    warn "$p: download failed: $( (grep -A1 "^Err:.* $p " "$work/dl1.log" | sed -n '2s/^ *//p'; grep -m1 '^E:' "$work/dl1.log") | head -1)"
  done
}
deb_of() {
  local d=("$work/dl/$1_"*.deb)
  [ -f "${d[0]}" ] && printf '%s' "${d[0]}"
}

# unpack PKG DEST MEMBER...: the members named (the whole package with none) and the package's
# copyright file, under DEST, then the stamp: the package's version and the members.
unpack() {
  local pkg=$1 dest=$2 deb m
  shift 2
  deb=$(deb_of "$pkg") || return 1
  mkdir -p "$dest"
  if [ "$#" -eq 0 ]; then
    dpkg-deb -x "$deb" "$dest" || { warn "$pkg: cannot unpack"; return 1; }
  else
    local names=("./usr/share/doc/$pkg/copyright")
    for m in "$@"; do names+=("./$m"); done
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$dest" "${names[@]}" 2>/dev/null
    for m in "$@"; do
      [ -f "$dest/$m" ] || warn "$pkg: $m not in the package"
    done
  fi
  { echo "version $(dpkg-deb -f "$deb" Version)"; printf '%s\n' "$@"; } >"$dest/.$pkg.stamp"
  echo "makenoises: $pkg unpacked ($(($(stat -c %s "$deb") / 1024)) kB downloaded)"
}
version_of() { sed -n 's/^version //p' "$src_root/.$1.stamp" 2>/dev/null; }

src_root=$cache/root
wanted=()
for pkg in "${!PKG_FILES[@]}"; do
  # shellcheck disable=SC2086
  stamped "$pkg" "$src_root" ${PKG_FILES[$pkg]} || wanted+=("$pkg")
done
if [ ${#wanted[@]} -gt 0 ]; then
  if have_apt; then
    started=$SECONDS
    download "${wanted[@]}"
    for pkg in "${wanted[@]}"; do
      # shellcheck disable=SC2086
      unpack "$pkg" "$src_root" ${PKG_FILES[$pkg]}
    done
    rm -rf "$work/dl"
    echo "makenoises: fetching the recordings took $((SECONDS - started)) s"
  else
    warn "apt-get or dpkg-deb missing: no recording can be fetched"
  fi
fi

# tool VAR PACKAGE PROGRAM: sets the array VAR to the command that runs PROGRAM: the system's when it
# is installed, otherwise the package's and the libraries it lacks, unpacked in the cache and run
# from there (the package and its missing dependencies as apt-get would install them).
tool() {
  local -n cmd=$1
  local pkg=$2 prog=$3 dest=$cache/tools/$2
  cmd=()
  if command -v "${prog##*/}" >/dev/null; then
    cmd=("${prog##*/}")
    return 0
  fi
  if [ ! -f "$dest/.stamp" ]; then
    have_apt || { warn "$pkg: not installed, and apt-get missing"; return 1; }
    local pkgs p
    pkgs=$(apt-get -s --no-install-recommends install "$pkg" 2>/dev/null |
      awk '/^Inst / && $3 !~ /^\[/ && $2 !~ /soundfont/ {print $2}')
    [ -n "$pkgs" ] || { warn "$pkg: not installed, and not known to apt-get"; return 1; }
    # shellcheck disable=SC2086
    download $pkgs
    for p in $pkgs; do
      unpack "$p" "$dest" || { rm -rf "$work/dl"; return 1; }
    done
    rm -rf "$work/dl"
    touch "$dest/.stamp"
  fi
  local libs
  libs=$(find "$dest/usr/lib" -maxdepth 1 -type d -name '*-linux-*' | tr '\n' ':')
  cmd=(env "LD_LIBRARY_PATH=${libs}${LD_LIBRARY_PATH:-}" "$dest/$prog")
  "${cmd[@]}" --version >/dev/null 2>&1 || { warn "$pkg: the fetched program does not run"; cmd=(); return 1; }
}

# ---- Helpers of the recipes ----

CREDITS=()   # the sources of the entry being made, one "package|file" each

# src PKG FILE: sets F to the path of a recording in the cache and notes it for the credits;
# fails when it is missing.
src() {
  F=$src_root/$2
  [ -f "$F" ] || return 1
  CREDITS+=("$1|$2")
}

# The General MIDI phrases, all rendered in one run of fluidsynth, one 8 s slot each.
# Times are in ms (500 ticks a quarter note at 120 bpm).
SLOT_MS=8000
MIDI_EVENTS=()
declare -A MIDI_SLOT=()
slot_of() { printf '%d' "${MIDI_SLOT[$1]}"; }
ev() { MIDI_EVENTS+=("$(($1 + $(slot_of "$cur_phrase") * SLOT_MS)) $2"); }
program() { ev 0 "$(printf 'c%x %02x' "$1" "$2")"; }
# note CHANNEL START_MS LENGTH_MS KEY VELOCITY
note() {
  ev "$2" "$(printf '9%x %02x %02x' "$1" "$4" "$5")"
  ev "$(($2 + $3))" "$(printf '8%x %02x 00' "$1" "$4")"
}
phrase() { cur_phrase=$1; MIDI_SLOT[$1]=${#MIDI_SLOT[@]}; }

vlq() {
  local v=$1 s
  s=$(printf '%02x' $((v & 0x7f)))
  for ((v >>= 7; v > 0; v >>= 7)); do s="$(printf '%02x' $(((v & 0x7f) | 0x80))) $s"; done
  printf '%s' "$s"
}

# write_midi FILE: the events, sorted by time, as a format-0 standard MIDI file.
write_midi() {
  local body="" t last=0 bytes n=0 b
  while read -r t bytes; do
    body+="$(vlq $((t - last))) $bytes "
    last=$t
  done < <(printf '%s\n' "${MIDI_EVENTS[@]}" | sort -s -n -k1,1)
  body+="00 ff 2f 00"
  for b in $body; do n=$((n + 1)); done
  local hex="4d 54 68 64 00 00 00 06 00 00 00 01 01 f4 4d 54 72 6b"
  hex+=" $(printf '%02x %02x %02x %02x' $((n >> 24 & 255)) $((n >> 16 & 255)) $((n >> 8 & 255)) $((n & 255))) $body"
  local esc=""
  for b in $hex; do esc+="\\x$b"; done
  # shellcheck disable=SC2059
  printf "$esc" >"$1"
}

# Accordion (GM 21): a musette waltz phrase over a held chord.
phrase accordion
program 0 21
for k in 57 60 64; do note 0 0 2300 $k 70; done
t=0
for k_len in 77:250 76:250 77:250 81:500 79:250 77:800; do
  note 0 $t "${k_len#*:}" "${k_len%:*}" 100
  t=$((t + ${k_len#*:}))
done
# Flute (GM 73): a rising arpeggio and a held note.
phrase flute
program 1 73
note 1 0 240 72 90; note 1 250 240 76 90; note 1 500 240 79 90; note 1 750 1100 84 100
# Helicopter (GM 125).
phrase helicopter
program 2 125
note 2 0 2600 60 127
# Telephone (GM 124): two rings.
phrase telephone
program 3 124
note 3 0 1000 72 127; note 3 1500 1000 72 127
# Trumpet (GM 56): a bugle call.
phrase trumpet
program 4 56
note 4 0 180 67 110; note 4 220 180 72 110; note 4 440 180 76 110; note 4 660 900 79 115
# Drum channel: cymbals (57, crash), triangle (81, open), whistle (71 short, 72 long), maracas (70).
phrase cymbals
note 9 0 1200 57 127; note 9 1200 1500 49 120
phrase triangle
note 9 0 600 81 110; note 9 600 600 81 110; note 9 1200 1200 81 120
phrase whistle
note 9 0 200 71 127; note 9 300 200 71 127; note 9 600 1000 72 127
phrase maracas
t=0
for v in 110 80 110 0 110 80 110 0 110 80 110 80 110; do
  [ "$v" -gt 0 ] && note 9 $t 100 70 $v
  t=$((t + 150))
done

MIDI_WAV=""
render_midi() {
  [ "${#FLUIDSYNTH[@]}" -gt 0 ] || return 1
  local sf=$src_root/$SF
  [ -f "$sf" ] || return 1
  write_midi "$work/phrases.mid"
  "${FLUIDSYNTH[@]}" -q -n -i -o synth.dynamic-sample-loading=1 -g 0.6 -r $RATE -F "$work/phrases.wav" "$sf" "$work/phrases.mid" >"$work/fluidsynth.log" 2>&1 \
    && [ -s "$work/phrases.wav" ] || { warn "fluidsynth failed: $(tail -1 "$work/fluidsynth.log")"; return 1; }
  MIDI_WAV=$work/phrases.wav
}

# gm PHRASE OUT: the rendered phrase, cut from its slot.
gm() {
  [ -n "$MIDI_WAV" ] || return 1
  CREDITS+=("musescore-general-soundfont-small|$SF (rendered by fluidsynth)")
  sx "$MIDI_WAV" "$2" trim "$(($(slot_of "$1") * SLOT_MS / 1000))" 7.5 remix -
}

# ---- The recipes: make_N OUT writes entry N's recording, not yet levelled ----

# Several takes of one sound with a gap between them.
repeat_with_gap() {   # IN OUT TIMES GAP_S
  local in=$1 o=$2 times=$3 gap=$4 parts=() i
  sx "$(decoded "$in")" -r $RATE -c 1 "$work/rep.wav" remix - fade 0 -0 0.02
  sx -n -r $RATE -c 1 "$work/gap.wav" trim 0 "$gap"
  for ((i = 0; i < times; i++)); do
    parts+=("$work/rep.wav")
    ((i < times - 1)) && parts+=("$work/gap.wav")
  done
  sx "${parts[@]}" "$o"
}
to_mono() { sx "$(decoded "$1")" -r $RATE -c 1 "$2" remix - "${@:3}"; }

# decoded FILE: FILE, or for an mp3 that this sox cannot read (its mp3 library is a package of its
# own), a WAV decoded by mpg123.
decoded() {
  if [ "${1##*.}" != mp3 ] || [ "$SOX_MP3" = 1 ]; then
    printf '%s' "$1"
    return
  fi
  [ ${#MPG123[@]} -gt 0 ] || return 1
  local o=$work/mp3.$RANDOM.wav
  "${MPG123[@]}" -q -w "$o" "$1" >/dev/null 2>&1 && printf '%s' "$o"
}

make_0() { gm accordion "$1"; }
make_1() {   # a match struck, then its flame catching
  src minetest-data "$M/fire/sounds/fire_flint_and_steel.ogg" && to_mono "$F" "$work/a.wav" trim 0.1 0.3 || return 1
  src minetest-data "$M/tnt/sounds/tnt_ignite.ogg" && to_mono "$F" "$work/b.wav" trim 0 1.6 fade 0 1.6 0.6 || return 1
  sx "$work/a.wav" "$work/b.wav" "$1" splice -q 0.3,0.02
}
make_2() {   # the motor runs for a while: the short take looped with cross-fades
  src tuxpaint-stamps-default "$T/household/vacuum_cleaner.ogg" && to_mono "$F" "$work/v.wav" trim 0 0.55 || return 1
  sx "$work/v.wav" "$work/v.wav" "$work/v.wav" "$work/v.wav" "$work/v.wav" "$work/v5.wav" splice -q 0.5,0.05 1.0,0.05 1.5,0.05 2.0,0.05
  sx "$work/v5.wav" "$1" fade 0.15 -0 0.3
}
make_4() { src tuxpaint-stamps-default "$T/animals/birds/duck.ogg" && to_mono "$F" "$1" trim 0 2.4; }
make_5() { src tuxpaint-stamps-default "$T/animals/birds/lark.ogg" && to_mono "$F" "$1"; }
make_6() {   # two miaows
  src scratch "$S/Animal/Cat.mp3" && repeat_with_gap "$F" "$1" 2 0.35 && return
  CREDITS=()
  src scratch "$S/Animal/Kitten.wav" && repeat_with_gap "$F" "$1" 2 0.3
}
make_7() {   # a neigh, then hooves
  src scratch "$S/Animal/Horse.wav" && to_mono "$F" "$work/a.wav" || return 1
  src scratch "$S/Animal/HorseGallop.wav" && to_mono "$F" "$work/b.wav" trim 0 1.7 fade 0 1.7 0.5 vol 0.7 || return 1
  sx "$work/a.wav" "$work/b.wav" "$1"
}
make_8() { src tuxpaint-stamps-default "$T/animals/mammals/dogs/dog.ogg" && repeat_with_gap "$F" "$1" 2 0.25; }
make_9() { src tuxpaint-stamps-default "$T/animals/mammals/pig.ogg" && repeat_with_gap "$F" "$1" 2 0.2; }
make_10() { src scratch "$S/Animal/Rooster.wav" && to_mono "$F" "$1"; }
make_11() { gm cymbals "$1"; }
make_13() { gm flute "$1"; }
make_14() { src scratch "$S/Instruments/GuitarStrum.wav" && to_mono "$F" "$1"; }
make_15() { gm helicopter "$1"; }
make_16() { src tuxpaint-stamps-default "$T/household/tools/hammer.ogg" && repeat_with_gap "$F" "$1" 4 0.3; }
make_17() { src scratch "$S/Effects/MotorcyclePassing.wav" && to_mono "$F" "$1" trim 0.9 3.4 fade 0.3 3.4 0.6; }
make_18() { src tuxpaint-stamps-default "$T/animals/mammals/bovines/sheep.ogg" && repeat_with_gap "$F" "$1" 2 0.3; }
make_19() { src scratch "$S/Human/BabyCry.mp3" && to_mono "$F" "$1"; }
make_20() { src sound-theme-freedesktop usr/share/sounds/freedesktop/stereo/alarm-clock-elapsed.oga && to_mono "$F" "$1" trim 0 3.2 fade 0 3.2 0.3; }
make_21() { src scratch "$S/Human/Laugh-male2.wav" && to_mono "$F" "$1"; }
make_22() { src tuxpaint-stamps-default "$T/household/tools/saw.ogg" && repeat_with_gap "$F" "$1" 2 0.05; }
make_23() { src tuxpaint-stamps-default "$T/hobbies/music/percussion/drum_tomtom_floor.ogg" && to_mono "$F" "$1"; }
make_24() { gm telephone "$1"; }
make_25() { gm triangle "$1"; }
make_26() { gm trumpet "$1"; }
make_27() { src tuxpaint-stamps-default "$T/animals/mammals/bovines/cow_white.ogg" && to_mono "$F" "$1"; }
make_28() { src tuxpaint-stamps-default "$T/hobbies/music/string/violin.ogg" && to_mono "$F" "$1"; }
make_29() { src scratch "$S/Effects/CarPassing.wav" && to_mono "$F" "$1" trim 1.9 3.2 fade 0.4 3.2 0.8; }
make_30() {   # someone counting from one to five in French
  local parts=() n
  for n in 1 2 3 4 5; do
    src tuxpaint-stamps-default "$T/symbols/math/${n}_fr.ogg" || return 1
    sx "$F" -r $RATE -c 1 "$work/n$n.wav" remix - silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse pad 0 0.12
    parts+=("$work/n$n.wav")
  done
  sx "${parts[@]}" "$1"
}
make_31() { gm whistle "$1"; }
make_32() { gm maracas "$1"; }

# The noises made by sox alone: brushing and a zip, which no package holds, and the stand-ins used
# when a recording cannot be had.
declare -A SYNTH=(
  [0]="synth 1.2 sawtooth 262 tremolo 5 60 vol 0.35 fade 0.05 1.2 0.2"
  [1]="synth 0.25 whitenoise highpass 1500 vol 0.5 fade 0 0.25 0.2 : synth 0.9 brownnoise lowpass 900 vol 0.6 fade 0.1 0.9 0.4"
  [2]="synth 1.6 pinknoise lowpass 1200 tremolo 40 15 vol 0.7 fade 0.2 1.6 0.2"
  [4]="synth 0.22 sawtooth 650-420 lowpass 2000 vol 0.4 : synth 0.12 sine 100 vol 0 : synth 0.22 sawtooth 650-420 lowpass 2000 vol 0.4 : synth 0.5 sine 100 vol 0"
  [5]="synth 0.12 sine 2600-4200 vol 0.4 : synth 0.08 sine 100 vol 0 : synth 0.12 sine 3000-4600 vol 0.4 : synth 0.08 sine 100 vol 0 : synth 0.2 sine 4200-2800 vol 0.4 : synth 0.4 sine 100 vol 0"
  [6]="synth 0.9 sawtooth 480-820 lowpass 1400 vol 0.4 fade 0.15 0.9 0.4 : synth 0.2 sine 100 vol 0"
  [7]="synth 1.0 sawtooth 900-300 tremolo 14 70 lowpass 2500 vol 0.4 fade 0.05 1.0 0.3"
  [8]="synth 0.18 sawtooth 330-250 lowpass 1500 vol 0.6 : synth 0.15 sine 100 vol 0 : synth 0.18 sawtooth 330-250 lowpass 1500 vol 0.6 : synth 0.5 sine 100 vol 0"
  [9]="synth 0.35 square 140-110 lowpass 700 tremolo 25 80 vol 0.5 : synth 0.1 sine 100 vol 0 : synth 0.35 square 150-110 lowpass 700 tremolo 25 80 vol 0.5 : synth 0.3 sine 100 vol 0"
  [10]="synth 0.2 sawtooth 700-900 vol 0.35 : synth 0.2 sawtooth 900-1000 vol 0.35 : synth 0.7 sawtooth 1000-600 vol 0.35 fade 0 0.7 0.3"
  [11]="synth 1.5 whitenoise highpass 3000 vol 0.7 fade 0 1.5 1.4"
  [13]="synth 1.2 sine 880 tremolo 5 10 vol 0.4 fade 0.1 1.2 0.2"
  [14]="synth 1.2 pluck 196 vol 0.6 fade 0 1.2 1.0 : synth 1.2 pluck 247 vol 0.6 fade 0 1.2 1.0"
  [15]="synth 1.6 brownnoise tremolo 12 95 lowpass 600 vol 0.9"
  [16]="synth 0.08 whitenoise lowpass 3000 vol 0.9 fade 0 0.08 0.06 : synth 0.3 sine 100 vol 0 : synth 0.08 whitenoise lowpass 3000 vol 0.9 fade 0 0.08 0.06 : synth 0.3 sine 100 vol 0 : synth 0.08 whitenoise lowpass 3000 vol 0.9 fade 0 0.08 0.06 : synth 0.3 sine 100 vol 0"
  [17]="synth 1.5 sawtooth 70-160 tremolo 30 60 lowpass 1200 vol 0.6"
  [18]="synth 0.9 sawtooth 380 tremolo 9 85 lowpass 1800 vol 0.4 fade 0.05 0.9 0.3 : synth 0.2 sine 100 vol 0"
  [19]="synth 0.5 triangle 600-450 tremolo 7 80 vol 0.4 : synth 0.7 triangle 620-400 tremolo 7 80 vol 0.4 fade 0 0.7 0.3"
  [20]="synth 1.4 square 2000 tremolo 16 100 vol 0.25"
  [21]="synth 0.12 triangle 500 vol 0.4 : synth 0.06 sine 100 vol 0 : synth 0.12 triangle 520 vol 0.4 : synth 0.06 sine 100 vol 0 : synth 0.12 triangle 540 vol 0.4 : synth 0.06 sine 100 vol 0 : synth 0.12 triangle 560 vol 0.4 : synth 0.4 sine 100 vol 0"
  [22]="synth 0.3 whitenoise bandpass 2500 800 vol 0.6 : synth 0.3 whitenoise bandpass 1800 800 vol 0.6 : synth 0.3 whitenoise bandpass 2500 800 vol 0.6 : synth 0.3 whitenoise bandpass 1800 800 vol 0.6"
  [23]="synth 0.15 sine 90-50 vol 0.9 fade 0 0.15 0.12 : synth 0.15 sine 90-50 vol 0.9 fade 0 0.15 0.12 : synth 0.3 sine 90-50 vol 0.9 fade 0 0.3 0.25 : synth 0.4 sine 100 vol 0"
  [24]="synth 0.4 sine 440 sine 480 tremolo 20 100 vol 0.4 : synth 0.2 sine 100 vol 0 : synth 0.4 sine 440 tremolo 20 100 vol 0.4"
  [25]="synth 1.6 sine 3200 vol 0.4 fade 0 1.6 1.5"
  [26]="synth 0.9 square 466 lowpass 3000 vol 0.3 fade 0.05 0.9 0.1 : synth 0.2 sine 100 vol 0"
  [27]="synth 1.4 sawtooth 150-120 lowpass 800 vol 0.7 fade 0.2 1.4 0.5"
  [28]="synth 1.3 sawtooth 659 tremolo 6 30 lowpass 4000 vol 0.3 fade 0.15 1.3 0.3"
  [29]="synth 0.4 square 500 vol 0.3 : synth 0.15 sine 100 vol 0 : synth 0.6 square 400 vol 0.3"
  [30]="synth 0.2 triangle 300 vol 0.4 : synth 0.25 sine 100 vol 0 : synth 0.2 triangle 340 vol 0.4 : synth 0.25 sine 100 vol 0 : synth 0.2 triangle 380 vol 0.4"
  [31]="synth 1.1 sine 2800 tremolo 25 60 vol 0.5"
  [32]="synth 0.15 whitenoise highpass 3500 vol 0.6 fade 0 0.15 0.1 : synth 0.1 sine 100 vol 0 : synth 0.15 whitenoise highpass 3500 vol 0.6 fade 0 0.15 0.1 : synth 0.1 sine 100 vol 0 : synth 0.3 whitenoise highpass 3500 vol 0.6 fade 0 0.3 0.25"
)

# Brushing: strokes of band-passed noise, back and forth, each a little brighter on the way out.
make_3() {
  local parts=() i
  for i in 1 2 3 4 5 6; do
    sx -n -r $RATE -c 1 "$work/st$i.wav" synth 0.26 pinknoise synth 0.26 brownnoise mix \
      bandpass $(((i % 2) * 1500 + 3500)) 2500 tremolo 90 35 fade q 0.08 0.26 0.12 vol 0.8
    sx -n -r $RATE -c 1 "$work/sg$i.wav" trim 0 0.06
    parts+=("$work/st$i.wav" "$work/sg$i.wav")
  done
  sx "${parts[@]}" "$1"
}
# A zip pulled: noise gated by a square wave whose rate rises, the teeth clicking ever faster.
make_12() {
  sx -n -r $RATE -c 1 "$1" synth 0.9 whitenoise bandpass 3500 3000 \
    synth 0.9 square amod 25-140 fade q 0.02 0.9 0.08 pad 0.1 0.2 vol 0.9
}

# ---- Levelling ----

# gated_db FILE: the loudness measure of the levelling: mean power of the 50 ms windows above an
# absolute gate of -60 dB, then again of those within 10 dB of that mean (as a loudness meter gates).
gated_db() {
  sx "$1" -t s16 -c 1 - | od -An -v -td2 -w2 | awk -v w=$((RATE / 20)) '
    { s = $1 / 32768; acc += s * s; if (++k == w) { p[n++] = acc / w; acc = 0; k = 0 } }
    END {
      if (k > w / 2) p[n++] = acc / k
      g = 1e-6; m = 0; c = 0
      for (i = 0; i < n; i++) if (p[i] > g) { m += p[i]; c++ }
      if (c == 0) { print -120; exit }
      m /= c; g = m / 10; m2 = 0; c = 0
      for (i = 0; i < n; i++) if (p[i] > g) { m2 += p[i]; c++ }
      printf "%.2f\n", 10 * log(m2 / c) / log(10)
    }'
}

# finish IN OUT: mono 22050 Hz 16 bit, silence trimmed, 1 to 4 s, at the target loudness, no clipping.
finish() {
  local in=$1 o=$2 d g
  sx "$in" -r $RATE -c 1 -b 32 "$work/f1.wav" remix - highpass 50 norm -6 \
    silence 1 0.005 -48d reverse silence 1 0.005 -48d reverse || return 1
  d=$("$SOX" --i -D "$work/f1.wav")
  if awk -v d="$d" -v m="$MAX_S" 'BEGIN { exit !(d > m - 0.1) }'; then
    sx "$work/f1.wav" "$work/f2.wav" trim 0 "$(awk -v m="$MAX_S" 'BEGIN { print m - 0.2 }')" fade 0 -0 0.4
  elif awk -v d="$d" -v m="$MIN_S" 'BEGIN { exit !(d < m + 0.05) }'; then
    sx "$work/f1.wav" "$work/f2.wav" pad 0 "$(awk -v d="$d" -v m="$MIN_S" 'BEGIN { print m + 0.1 - d }')"
  else
    cp "$work/f1.wav" "$work/f2.wav"
  fi
  g=$(awk -v t="$TARGET_DB" -v m="$(gated_db "$work/f2.wav")" 'BEGIN { printf "%.2f", t - m }')
  # The gain, with a limiter for peaks it would push past full scale, then a last check that
  # limiting did not leave the noise quieter than the others.
  sx "$work/f2.wav" "$work/f3.wav" gain -l "$g" || return 1
  g=$(awk -v t="$TARGET_DB" -v m="$(gated_db "$work/f3.wav")" 'BEGIN { printf "%.2f", t - m }')
  sx "$work/f3.wav" -b 16 "$o" gain -l "$g" dither -s
}

# ---- Making the noises ----

FLUIDSYNTH=()
tool FLUIDSYNTH fluidsynth usr/bin/fluidsynth || warn "the instruments fall back to sox noises"
MPG123=()
SOX_MP3=0
if "$SOX" -h 2>/dev/null | grep -q 'FORMATS:.* mp3'; then
  SOX_MP3=1
else
  tool MPG123 mpg123 usr/bin/mpg123.bin || warn "mp3 recordings cannot be read"
fi
render_midi || MIDI_WAV=""

NAMES=(accordéon allumettes aspirateur brosser canard oiseau chat cheval chien cochon coq cymbales zip
  flûte guitare hélicoptère marteau moto mouton pleurer réveil rire scie tambour téléphone triangle
  trompette vache violon voiture compter sifflet maracas)

credits=$work/CREDITS.txt
{
  echo "Eculane's noises (this folder's 0.wav to 32.wav): where each comes from."
  echo
  echo "Each is cut from recordings shipped by Debian 12 packages, made mono, trimmed and levelled;"
  echo "a noise is shared under the licence of its sources, given below with their authors. A noise"
  echo "marked \"made by sox\" was synthesised for Pimelo and is under Pimelo's licence,"
  echo "GPL-3.0-or-later."
  echo "Licence texts: GPL-2.0 and GPL-3.0 https://www.gnu.org/licenses/,"
  echo "CC-BY-SA-3.0 https://creativecommons.org/licenses/by-sa/3.0/,"
  echo "CC-BY-3.0 https://creativecommons.org/licenses/by/3.0/,"
  echo "CC0-1.0 https://creativecommons.org/publicdomain/zero/1.0/, MIT https://opensource.org/licenses/MIT."
  echo
} >"$credits"

fallbacks=()
for n in $(seq 0 32); do
  CREDITS=()
  raw=$work/raw$n.wav
  rm -f "$raw"
  made=0
  if declare -F "make_$n" >/dev/null && "make_$n" "$raw" 2>"$work/err" && [ -s "$raw" ]; then
    made=1
  fi
  if [ $made = 0 ] && [ -n "${SYNTH[$n]:-}" ]; then
    if declare -F "make_$n" >/dev/null; then
      warn "entry $n (${NAMES[$n]}): recording not available, sox noise instead$(head -1 "$work/err" | sed 's/^./ (&/; s/.$/&)/')"
      fallbacks+=("$n")
    fi
    CREDITS=()
    # shellcheck disable=SC2086
    sx -n -r $RATE -c 1 "$raw" ${SYNTH[$n]} && made=1
  fi
  if [ $made = 0 ] || ! finish "$raw" "$work/$n.wav"; then
    warn "entry $n (${NAMES[$n]}): no noise made"
    continue
  fi
  mv -f "$work/$n.wav" "$out/$n.wav"
  {
    printf '%d.wav  %s\n' "$n" "${NAMES[$n]}"
    if [ ${#CREDITS[@]} -eq 0 ]; then
      echo "    made by sox (synthesised), GPL-3.0-or-later"
    else
      for c in "${CREDITS[@]}"; do
        pkg=${c%%|*}
        printf '    Debian package %s %s: /%s\n      %s\n' "$pkg" "$(version_of "$pkg")" "${c#*|}" "$(licence_of "$pkg" "${c#*|}")"
      done
    fi
  } >>"$credits"
done
mv -f "$credits" "$out/CREDITS.txt"
echo "makenoises: noises made in $SECONDS s"
[ ${#fallbacks[@]} -eq 0 ] || warn "made by sox instead of a recording: entries ${fallbacks[*]}"
exit 0
