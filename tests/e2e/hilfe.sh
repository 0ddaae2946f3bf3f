#!/usr/bin/env bash
# "-?" shows the parameter help and ends after OK, before anything is written.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

wexa_starten "-?"
box_beantworten "Hilfe-Kontext von Wexa (Wexa.exe -?)" Return "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Log geschrieben" test ! -e "$PROGRAMMORDNER/WexaLogger.txt"
pruefe "Wexa.ini angelegt" test ! -e "$PROGRAMMORDNER/Wexa.ini"
