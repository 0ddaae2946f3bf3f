#!/usr/bin/env bash
# Installs what is missing, builds Wexa and starts it; every argument is
# passed on to Wexa (e.g. scripts/run.sh -noQuote).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}" --target Wexa

# Dates and numbers follow the locale; a machine without one gets German.
if [[ -z ${LANG:-} && -z ${LC_ALL:-} ]]; then
    export LANG=de_DE.UTF-8
fi

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec build/Wexa "$@"
fi

echo "Kein Bildschirm gefunden: Wexa startet auf einem privaten virtuellen Desktop (Xvfb, openbox, trayer)."
source scripts/desktop.sh
trap desktop_beenden EXIT
desktop_starten
echo "Desktop: DISPLAY=$DISPLAY (z.B. mit 'xwd -display $DISPLAY -root' ansehen); Ende mit Strg+C."
# In the foreground, so Ctrl+C reaches Wexa, which then ends in order; the
# desktop keeps running until it has.
status=0
build/Wexa "$@" || status=$?
exit "$status"
