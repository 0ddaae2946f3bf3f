#!/usr/bin/env bash
# Builds the Debian package of Wexa from the install rules and prints its path:
#   scripts/paket.sh            the package in $WEXA_BUILD/paket (default build/paket)
# Install it with: sudo apt install ./build/paket/wexa_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${WEXA_BUILD:-build}
bash scripts/install-deps.sh >&2
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target Wexa wexa_paketdateien >&2
rm -rf "$BUILD/paket"
# fakeroot: the files in the package belong to root whoever builds it.
(cd "$BUILD" && fakeroot cpack --config CPackConfig.cmake -B paket) >&2
paket=$(ls "$BUILD"/paket/wexa_*.deb)
printf '%s\n' "$(cd "$(dirname "$paket")" && pwd)/$(basename "$paket")"
