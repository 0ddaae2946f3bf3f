#!/usr/bin/env bash
# The shut-down after a countdown, refused by logind (see zeit_runterfahren.sh).
LOGIND_ABLEHNEN=1 exec bash "$(dirname "$0")/zeit_runterfahren.sh" "$@"
