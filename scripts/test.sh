#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as
# errors and runs every test:
#   0. clang-format 14 over every tracked C++ file: any difference fails,
#   1. unit and end-to-end tests (ctest, all labels),
#   2. the unit tests again under AddressSanitizer and UBSan,
#   3. the Debian package: lintian, appstreamcli and desktop-file-validate on
#      it, and its unpacked program started once on a private desktop,
#   4. every fuzz target (clang, libFuzzer) for a bounded time each.
# Ends with the line "N passed, N failed" over all stages and exits non-zero
# when anything failed. Build folders and the fuzz time can be chosen through
# WEXA_BUILD, WEXA_BUILD_ASAN, WEXA_BUILD_FUZZ and WEXA_FUZZ_SEKUNDEN.
set -uo pipefail
cd "$(dirname "$0")/.."

BUILD=${WEXA_BUILD:-build}
BUILD_ASAN=${WEXA_BUILD_ASAN:-build-asan}
BUILD_FUZZ=${WEXA_BUILD_FUZZ:-build-fuzz}
FUZZ_SEKUNDEN=${WEXA_FUZZ_SEKUNDEN:-25} # per target
JOBS=${JOBS:-$(nproc)}

bestanden=0
fehlgeschlagen=0
stufen=()
beginn=$SECONDS

abschnitt() { printf '\n==== %s\n' "$*"; }

# Adds the counts of a ctest run from its summary line; a run without one
# (ctest itself failed) counts as one failure.
ctest_zaehlen() {
    local name=$1 log=$2 zeile gesamt fehler
    zeile=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
    if [[ $zeile =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        fehler=${BASH_REMATCH[1]}
        gesamt=${BASH_REMATCH[2]}
        bestanden=$((bestanden + gesamt - fehler))
        fehlgeschlagen=$((fehlgeschlagen + fehler))
        stufen+=("$name: $((gesamt - fehler)) bestanden, $fehler fehlgeschlagen")
    else
        fehlgeschlagen=$((fehlgeschlagen + 1))
        stufen+=("$name: ctest lief nicht durch")
    fi
}

stufe_fehlgeschlagen() {
    fehlgeschlagen=$((fehlgeschlagen + 1))
    stufen+=("$1: $2")
}

abschnitt "Abhängigkeiten"
if ! bash scripts/install-deps.sh; then
    echo "Installation fehlgeschlagen"
    echo "0 passed, 1 failed"
    exit 1
fi

# 0. The formatting, against the repository's .clang-format.
abschnitt "Formatierung (clang-format-14)"
if git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror; then
    bestanden=$((bestanden + 1))
    stufen+=("Formatierung: sauber")
else
    stufe_fehlgeschlagen "Formatierung" "Abweichungen, siehe oben (clang-format-14 -i behebt sie)"
fi

# 1. Everything, in the configuration run.sh uses, warnings as errors.
abschnitt "Build ($BUILD)"
if cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXA_WERROR=ON && cmake --build "$BUILD" -j"$JOBS"; then
    abschnitt "Unit- und End-to-End-Tests"
    (cd "$BUILD" && ctest --output-on-failure -j"$JOBS") 2>&1 | tee "$BUILD/ctest.log"
    ctest_zaehlen "Tests" "$BUILD/ctest.log"
else
    stufe_fehlgeschlagen "Tests" "Build fehlgeschlagen"
fi

# 2. The unit tests with AddressSanitizer and UBSan.
abschnitt "Sanitizer-Build ($BUILD_ASAN)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if cmake -S . -B "$BUILD_ASAN" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXA_SANITIZE=ON -DWEXA_WERROR=ON &&
    cmake --build "$BUILD_ASAN" -j"$JOBS"; then
    abschnitt "Unit-Tests mit Sanitizern"
    (cd "$BUILD_ASAN" && ctest --output-on-failure -j"$JOBS" -L unit) 2>&1 | tee "$BUILD_ASAN/ctest.log"
    ctest_zaehlen "Sanitizer" "$BUILD_ASAN/ctest.log"
else
    stufe_fehlgeschlagen "Sanitizer" "Build fehlgeschlagen"
fi

# 3. The Debian package, built from the install rules of the first build.
abschnitt "Paket"
# pruefschritt NAME CMD...: one passed or failed stage, its output shown.
pruefschritt() {
    local name=$1
    shift
    if "$@"; then
        bestanden=$((bestanden + 1))
        stufen+=("$name: bestanden")
    else
        stufe_fehlgeschlagen "$name" "fehlgeschlagen"
    fi
}
if paket=$(WEXA_BUILD=$BUILD bash scripts/paket.sh); then
    echo "Paket: $paket"
    wurzel=$(mktemp -d)
    dpkg -x "$paket" "$wurzel"
    abschnitt "lintian"
    pruefschritt "lintian" lintian --fail-on error --info "$paket"
    abschnitt "appstreamcli validate"
    pruefschritt "AppStream" appstreamcli validate --no-net --explain "$wurzel"/usr/share/metainfo/*.metainfo.xml
    abschnitt "desktop-file-validate"
    pruefschritt "Desktop-Eintrag" desktop-file-validate "$wurzel"/usr/share/applications/*.desktop
    rm -rf "$wurzel"
    abschnitt "Ausgepacktes Paket auf dem virtuellen Desktop"
    pruefschritt "Paketstart" bash tests/e2e/paket_start.sh "$paket"
else
    stufe_fehlgeschlagen "Paket" "Bau fehlgeschlagen"
fi

# 4. The fuzz targets, each from its seed corpus, for a bounded time. New
# inputs go to the build folder; the seeds in fuzz/corpus stay as they are.
abschnitt "Fuzz-Build ($BUILD_FUZZ)"
FUZZ_ZIELE=(einstellungen befehlszeile benutzerliste sendkeys countdown eingaben extras port update stanza fernbedienung tastaturquellen)
if CC=clang CXX=clang++ cmake -S . -B "$BUILD_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXA_FUZZ=ON -DWEXA_TESTS=OFF \
    -DWEXA_WERROR=ON &&
    cmake --build "$BUILD_FUZZ" -j"$JOBS" --target "${FUZZ_ZIELE[@]/#/wexa_fuzz_}"; then
    for ziel in "${FUZZ_ZIELE[@]}"; do
        abschnitt "Fuzzing $ziel ${FUZZ_SEKUNDEN}s"
        mkdir -p "$BUILD_FUZZ/korpus/$ziel" "$BUILD_FUZZ/funde/$ziel"
        if "$BUILD_FUZZ/fuzz/wexa_fuzz_$ziel" -max_total_time="$FUZZ_SEKUNDEN" -timeout=30 \
            -print_final_stats=1 -artifact_prefix="$BUILD_FUZZ/funde/$ziel/" "$BUILD_FUZZ/korpus/$ziel" \
            "fuzz/corpus/$ziel" >"$BUILD_FUZZ/fuzz-$ziel.log" 2>&1; then
            bestanden=$((bestanden + 1))
            stufen+=("Fuzzing $ziel: keine Funde ($(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$BUILD_FUZZ/fuzz-$ziel.log" | grep -Eo '[0-9]+$') Eingaben)")
        else
            tail -n 60 "$BUILD_FUZZ/fuzz-$ziel.log"
            stufe_fehlgeschlagen "Fuzzing $ziel" "Fund, siehe $BUILD_FUZZ/funde/$ziel/ und $BUILD_FUZZ/fuzz-$ziel.log"
        fi
    done
else
    stufe_fehlgeschlagen "Fuzzing" "Build fehlgeschlagen"
fi

abschnitt "Ergebnis nach $(((SECONDS - beginn) / 60)) min $(((SECONDS - beginn) % 60)) s"
printf '  %s\n' "${stufen[@]}"
echo "$bestanden passed, $fehlgeschlagen failed"
((fehlgeschlagen == 0))
