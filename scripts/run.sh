#!/usr/bin/env bash
# Installs what is missing, builds Wexa and starts it; every argument is
# passed on to Wexa (e.g. scripts/run.sh -noQuote). On a private desktop
# (no display found) the daily quote is left out unless -quote is given.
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
# Nobody sees the daily quote on the private desktop, and the tray would wait
# for it to be closed: it is left out unless asked for with -quote.
argumente=()
mit_quote=0
for a in "$@"; do
    if [[ $a == -quote ]]; then mit_quote=1; else argumente+=("$a"); fi
done
((mit_quote)) || [[ " ${argumente[*]} " == *" -noQuote "* ]] || argumente+=(-noQuote)
# In the foreground, so Ctrl+C reaches Wexa, which then ends in order; the
# desktop keeps running until it has.
status=0
build/Wexa ${argumente[@]+"${argumente[@]}"} || status=$?
exit "$status"
