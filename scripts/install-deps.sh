#!/usr/bin/env bash
# Installs what building, running and testing Wexa needs on Debian 12.
# Repeated runs only ask dpkg and return at once when nothing is missing.
#   scripts/install-deps.sh [--bench]   --bench: also what bench/messen.sh needs
set -euo pipefail

# One package a line; append what a new feature needs.
PAKETE=(
    # build
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    libx11-dev libxi-dev libxtst-dev
    # Wayland sessions: input devices, the uinput keyboard and XKB layouts
    libevdev-dev libxkbcommon-dev
    # the headless Wayland compositor of the end-to-end tests, and Qt on Wayland
    weston qt6-wayland
    # tests, benchmarks, sanitizer and fuzz builds
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    # the formatting check of scripts/test.sh
    clang-format-14
    # the private desktop of run.sh and of the end-to-end tests
    xvfb openbox trayer xdotool x11-utils x11-apps xterm
    dbus dbus-x11
    imagemagick fonts-dejavu-core python3
    # the countdown's digits where Comic Sans MS is missing
    fonts-comic-neue
    # keyboard layouts of the keystroke tests (setxkbmap, xkbcomp); xcb headers of the clipboard
    x11-xkb-utils libxcb1-dev
    # the tray's screen saver and document fall-backs (xdg-screensaver, xdg-open, xset)
    xdg-utils x11-xserver-utils
    # the remote control: the volume through libpulse; a private sound server in its tests
    libpulse-dev pulseaudio
    # a wall clock of its own for the program under test (the quote on a holiday)
    libfaketime
    # the Debian package and its checks (scripts/paket.sh, scripts/test.sh)
    dpkg-dev fakeroot file lintian appstream desktop-file-utils
    # the chat test waits for listening ports (ss); the directory search and its private slapd
    iproute2 libldap-dev slapd
)
# The plot of bench/messen.sh.
if [[ ${1:-} == --bench ]]; then
    PAKETE+=(gnuplot-nox)
fi

# Installed packages and the virtual names they provide, so a package counts
# as there when another one provides it.
declare -A vorhanden=()
while read -r status name liefert; do
    [[ $status == installed ]] || continue
    vorhanden[$name]=1
    for v in ${liefert//,/ }; do
        [[ $v == \(* || $v == *\) || $v == = ]] || vorhanden[$v]=1
    done
done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' 2>/dev/null || true)

fehlend=()
for paket in "${PAKETE[@]}"; do
    [[ -n ${vorhanden[$paket]:-} ]] || fehlend+=("$paket")
done

if ((${#fehlend[@]} == 0)); then
    echo "install-deps: alle Pakete vorhanden."
    exit 0
fi

als_root=()
if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "install-deps: root oder sudo nötig für: ${fehlend[*]}" >&2; exit 1; }
    als_root=(sudo)
fi

echo "install-deps: installiere ${fehlend[*]}"
# The tests start a slapd of their own; the package must not set up a
# directory for the machine.
echo "slapd slapd/no_configuration boolean true" | "${als_root[@]}" debconf-set-selections
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${fehlend[@]}"
