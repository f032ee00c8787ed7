#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package. CPack makes it from the build tree's install rules into
# a scratch folder; then:
#   - its name, control fields and dependencies (from the libraries and the
#     run-time list) are checked, and lintian reports no error;
#   - it is unpacked with dpkg-deb -x and every file it must hold is there:
#     the program, the menu entry, the icons, the AppStream file, the manual
#     page, the copyright file and the change log; the menu entry, the icons,
#     the AppStream file and the manual page are validated;
#   - the unpacked program is started in a private X server by a user who
#     cannot write its folder: two moves are played (each answered by the
#     computer), the game is quit and the program ended through Keluar, with
#     status 0 and nothing printed; the music file went to the cache folder;
#   - on a throwaway machine only (KAVRISU_THROWAWAY_MACHINE=1, as root) the
#     package is also installed with apt-get, started from a user's PATH and
#     ended, started and ended once more by root, and purged again, leaving
#     none of its files behind, nor a music file beside the program. Elsewhere
#     nothing is installed.
#
# Usage: deb.test.sh BUILD-DIR CPACK VERSION RUNTIME-DEPENDENCY...
# shellcheck source-path=SCRIPTDIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/lib.sh"

build=$(readlink -f "${1:?usage: $0 BUILD-DIR CPACK VERSION RUNTIME-DEPENDENCY...}")
cpack=${2:?}
version=${3:?}
shift 3
runtime_depends=("$@")
track="$here/../../resources/music/kavrisu.mp3"
app_id=io.github.kavrisu.KavrisuClassic

for tool in dpkg-deb lintian desktop-file-validate appstreamcli identify man file; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/setup.sh installs it)"
done

# The plain user's scratch folders lie inside $E2E_DIR, which must let that
# user through. An installed package left by a failing run is purged.
chmod 711 "$E2E_DIR"
INSTALLED=""
package_cleanup() {
    local rc=$?
    if [ -n "$INSTALLED" ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kavrisu >/dev/null 2>&1
    fi
    chmod -R u+w "$E2E_DIR" 2>/dev/null
    (exit "$rc")
    e2e_cleanup
}
trap package_cleanup EXIT

# --- the package -------------------------------------------------------------
e2e_log "making the package"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_DIR/cpack" >"$E2E_DIR/cpack.log" 2>&1 ||
    { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$E2E_DIR/cpack/kavrisu_${version}_${arch}.deb"
[ -f "$deb" ] || e2e_fail "no $(basename "$deb"); made: $(cd "$E2E_DIR/cpack" && echo *.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || e2e_fail "$1 is \"$(field "$1")\", expected \"$2\""
}
expect_field Package kavrisu
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section games
expect_field Recommends "pulseaudio | pipewire-pulse"
expect_field Homepage https://github.com/kavrisu/kavrisu-classic
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || e2e_fail "Maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 3 ] || e2e_fail "no long description"
depends=$(field Depends)
e2e_log "Depends: $depends"
# Run-time needs, and libraries only dpkg-shlibdeps finds.
for p in "${runtime_depends[@]}" libc6 libqt6widgets6 libmpg123-0 libpulse0 libasound2; do
    [[ ", $depends," == *", $p"[\ ,]* ]] || e2e_fail "Depends lacks $p"
done

e2e_log "lintian"
lintian --tag-display-limit 0 "$deb" >"$E2E_DIR/lintian.log" 2>&1
grep -v 'running with root privileges' "$E2E_DIR/lintian.log" >&2
if grep -q '^E:' "$E2E_DIR/lintian.log"; then e2e_fail "lintian reports errors"; fi

# --- its files -----------------------------------------------------------------
root="$E2E_DIR/root"
dpkg-deb -x "$deb" "$root" || e2e_fail "dpkg-deb -x failed"
share="$root/usr/share"
program="$root/usr/games/kavrisu"
for f in "$program" "$share/applications/kavrisu.desktop" "$share/metainfo/$app_id.metainfo.xml" \
    "$share/man/man6/kavrisu.6.gz" "$share/doc/kavrisu/copyright" "$share/doc/kavrisu/changelog.gz"; do
    [ -f "$f" ] || e2e_fail "not in the package: ${f#"$root"}"
done
[ -x "$program" ] || e2e_fail "the program is not executable"
file -b "$program" | grep -q '^ELF .*, stripped' || e2e_fail "program: $(file -b "$program")"

entry="$share/applications/kavrisu.desktop"
desktop-file-validate "$entry" || e2e_fail "the menu entry is not valid"
[ "$(sed -n 's/^Exec=//p' "$entry")" = kavrisu ] || e2e_fail "the menu entry does not start kavrisu"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 64 128; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || e2e_fail "no ${size} px icon \"$icon\""
    [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
        e2e_fail "$png: $(identify -format '%m %wx%h' "$png")"
done
appstreamcli validate --pedantic --no-net "$share/metainfo/$app_id.metainfo.xml" >"$E2E_DIR/appstream.log" 2>&1 ||
    { cat "$E2E_DIR/appstream.log" >&2; e2e_fail "the AppStream file is not valid"; }
grep -q "<launchable type=\"desktop-id\">kavrisu.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" ||
    e2e_fail "the AppStream file does not launch the menu entry"
warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man6/kavrisu.6.gz" 2>&1 >"$E2E_DIR/man.txt")
[ -z "$warnings" ] || e2e_fail "manual page: $warnings"
grep -q 'kavrisu - Reversi' "$E2E_DIR/man.txt" || e2e_fail "the manual page does not read"

# --- the plain user ------------------------------------------------------------
# As root, permissions would not stop the program: it runs as nobody. As
# anybody else it runs as that user, the program's folder made read-only.
AS_USER=()
if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- true 2>/dev/null ||
        e2e_fail "setpriv cannot run a command as nobody"
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    own() { chown -R 65534:65534 "$@"; }
else
    chmod 555 "$root/usr/games"
    own() { :; }
fi

# A home and a runtime folder of the plain user: prints the home.
new_home() {
    mkdir -p "$E2E_DIR/$1/home" "$E2E_DIR/$1/runtime"
    chmod 755 "$E2E_DIR/$1"
    chmod 700 "$E2E_DIR/$1/runtime"
    own "$E2E_DIR/$1/home" "$E2E_DIR/$1/runtime"
    echo "$E2E_DIR/$1/home"
}

# --- a game on the screen ------------------------------------------------------
# Screen places from the build's window geometry (lib.sh); the colour dialog
# is centred on the 1280 x 1024 screen.
[ -r "$E2E_GEOMETRI" ] || e2e_fail "no window geometry: $E2E_GEOMETRI"
MULAI=$(e2e_centre TITLE_MULAI)
KELUAR=$(e2e_centre TITLE_KELUAR)
PILIH_WARNA=$(e2e_centre PILIHWARNA)
# shellcheck disable=SC2153 # DIALOG_W and DIALOG_H come from the geometry
DIALOG_X=$(((1280 - DIALOG_W) / 2)) DIALOG_Y=$(((1024 - DIALOG_H) / 2))
HITAM=$(e2e_centre DIALOG_HITAM "$DIALOG_X" "$DIALOG_Y")
DIALOG_OK=$(e2e_centre DIALOG_OK "$DIALOG_X" "$DIALOG_Y")
. "$here/../e2e/board.sh"

pixel_is() { [ "$(e2e_pixel "$1" "$2")" = "$3" ]; }

# The player's click on a square.
play_square() { e2e_click "$(square_x "$2")" "$(square_y "$1")"; }

# Keluar on the title window, answered Yes (the default): status 0, silence.
end_by_keluar() {
    # shellcheck disable=SC2086
    e2e_click $KELUAR
    e2e_wait_window "Kavrisu Classic - Petak Version" "" "" 10 >/dev/null
    sleep 0.3
    e2e_key Return
    e2e_wait_exit 15
    e2e_expect_status 0
    e2e_expect_quiet
}

# Runs the command as the plain user without a sound server, with HOME and
# the runtime folder given.
start_as_user() {
    local home=$1
    shift
    e2e_start_program "${AS_USER[@]}" env -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS \
        PULSE_SERVER=unix:/nonexistent HOME="$home" XDG_RUNTIME_DIR="$(dirname "$home")/runtime" "$@"
}

expect_music_in_cache() {
    cmp -s "$track" "$1/.cache/KavrisuProject/Kavrisu.mp3" ||
        e2e_fail "the music file is not in the cache folder of $1"
}

e2e_start_x

e2e_log "the unpacked program"
home=$(new_home unpacked)
start_as_user "$home" "$program"
e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20 >/dev/null
sleep 1 # the fade-in
# shellcheck disable=SC2086
e2e_open_game_screen $MULAI "$MAIN_X" "$MAIN_Y" >/dev/null
e2e_wait_for 10 pixel_is "$(square_x 4)" "$(square_y 4)" "0 0 0" ||
    e2e_fail "the opening position is not shown"
sleep 1
# shellcheck disable=SC2086
e2e_click $PILIH_WARNA
e2e_wait_window "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y" 10 >/dev/null
# shellcheck disable=SC2086
e2e_click $HITAM
# shellcheck disable=SC2086
e2e_click $DIALOG_OK
e2e_wait_window_gone "Kavrisu Classic" "$DIALOG_X" "$DIALOG_Y"
player_move_visible 1
player_move_visible 1
# Udahan, answered OK.
# shellcheck disable=SC2086
e2e_click $PILIH_WARNA
e2e_wait_window "Udahan" "" "" 10 >/dev/null
sleep 0.3
e2e_key Return
e2e_wait_window_gone "Udahan"
end_by_keluar
[ ! -e "$root/usr/games/Kavrisu.mp3" ] || e2e_fail "the music file was written beside the program"
expect_music_in_cache "$home"

# --- installed, on a throwaway machine only ----------------------------------------
if [ "${KAVRISU_THROWAWAY_MACHINE:-0}" != 1 ]; then
    e2e_log "not a throwaway machine: the package is not installed"
    e2e_log "package: all checks passed"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || e2e_fail "installing the package needs root"
if dpkg-query -W -f='${Status}' kavrisu 2>/dev/null | grep -q 'installed'; then
    e2e_fail "kavrisu is already installed; a throwaway machine starts without it"
fi

e2e_log "installing the package"
INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 \
    --no-install-recommends "$deb" >"$E2E_DIR/apt-install.log" 2>&1 ||
    { cat "$E2E_DIR/apt-install.log" >&2; e2e_fail "apt-get install failed"; }
mapfile -t installed_paths < <(dpkg -L kavrisu)
[ ${#installed_paths[@]} -gt 10 ] || e2e_fail "dpkg -L kavrisu: ${installed_paths[*]}"

# A user's login shell finds the program (Debian puts /usr/games on users'
# PATH) and the manual page.
home=$(new_home installed)
found=$("${AS_USER[@]}" env -i HOME="$home" sh -lc 'command -v kavrisu')
[ "$found" = /usr/games/kavrisu ] || e2e_fail "kavrisu on a user's PATH: \"$found\""
[ "$(man -w 6 kavrisu 2>/dev/null)" = /usr/share/man/man6/kavrisu.6.gz ] ||
    e2e_fail "man finds no kavrisu(6)"

e2e_log "starting the installed program from the PATH"
start_as_user "$home" sh -lc 'exec kavrisu'
e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20 >/dev/null
sleep 1 # the fade-in
end_by_keluar
expect_music_in_cache "$home"

# Root may write the program's folder: the music file lands beside the
# program, and the package's removal takes it along.
e2e_log "starting the installed program as root"
mkdir -p "$E2E_DIR/root-home"
e2e_start_program env -u XDG_CACHE_HOME -u DBUS_SESSION_BUS_ADDRESS PULSE_SERVER=unix:/nonexistent \
    HOME="$E2E_DIR/root-home" /usr/games/kavrisu
e2e_wait_window "Kavrisu Classic" "$TITLE_X" "$TITLE_Y" 20 >/dev/null
sleep 1 # the fade-in
end_by_keluar
[ -e /usr/games/Kavrisu.mp3 ] && e2e_log "the music file is at /usr/games/Kavrisu.mp3"

e2e_log "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 kavrisu \
    >"$E2E_DIR/apt-purge.log" 2>&1 ||
    { cat "$E2E_DIR/apt-purge.log" >&2; e2e_fail "apt-get purge failed"; }
INSTALLED=""
! dpkg-query -W -f='${Status}' kavrisu 2>/dev/null | grep -q 'installed' ||
    e2e_fail "kavrisu is still installed"
# Every path of the package is gone, unless another package owns it (shared
# folders such as /usr/games).
for p in "${installed_paths[@]}"; do
    [ "$p" = /. ] && continue
    if [ -e "$p" ] || [ -L "$p" ]; then
        dpkg-query -S "$p" >/dev/null 2>&1 || e2e_fail "left behind: $p"
    fi
done
[ ! -e /usr/games/Kavrisu.mp3 ] || e2e_fail "left behind: /usr/games/Kavrisu.mp3"
e2e_log "package: all checks passed"
