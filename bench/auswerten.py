#!/usr/bin/env python3
"""Summary of a bench/messen.sh run: the figures, the Wexa/baseline ratios and
each target, as a Markdown text on stdout.

    bench/auswerten.py MESSORDNER
"""
import csv
import math
import statistics
import sys
from pathlib import Path


def zeilen(ordner, name):
    with open(ordner / name, newline="") as f:
        return list(csv.DictReader(f))


def werte(ordner, name):
    paare = (z.split("=", 1) for z in (ordner / name).read_text().split())
    return {k: float(v) for k, v in paare}


# A second counts as disturbed above this many times the program's median second.
STÖRFAKTOR = 3


def perzentil(daten, p):
    """Nearest rank: the smallest value with at least p % of the data at or below it."""
    sortiert = sorted(daten)
    return sortiert[max(0, math.ceil(p / 100 * len(sortiert)) - 1)]


def zahl(x, stellen=1):
    return f"{x:,.{stellen}f}".replace(",", " ").replace(".", ",")


def ziel(erfüllt):
    return "erfüllt" if erfüllt else "**verfehlt**"


def main():
    ordner = Path(sys.argv[1])
    lauf = werte(ordner, "leerlauf.txt")
    start = zeilen(ordner, "start.csv")
    befehl = [float(z["ms"]) for z in zeilen(ordner, "befehl.csv")]
    tasten = zeilen(ordner, "tasten.csv")

    dauer = lauf["dauer_ns"]
    cpu_w = 100 * lauf["wexa_cpu_ns"] / dauer
    cpu_g = 100 * lauf["grundlinie_cpu_ns"] / dauer
    rss_w, rss_g = lauf["wexa_vmrss_kb"] / 1024, lauf["grundlinie_vmrss_kb"] / 1024
    hwm_w, hwm_g = lauf["wexa_vmhwm_kb"] / 1024, lauf["grundlinie_vmhwm_kb"] / 1024
    pss_w, pss_g = lauf["wexa_pss_kb"] / 1024, lauf["grundlinie_pss_kb"] / 1024

    tray = [float(z["tray_ms"]) for z in start]
    sync = [float(z["synchronisation_ms"]) for z in start]
    fertig = [float(z["start_beendet_ms"]) for z in start]
    eigen = [f - s for f, s in zip(fertig, sync)]
    tray_ok = all(t <= 400 + s for t, s in zip(tray, sync))

    print(f"## Leerlauf ({zahl(dauer / 1e9, 0)} s, beide Programme gleichzeitig)\n")
    print("| | Wexa | Grundlinie | Verhältnis | Ziel |")
    print("|---|---|---|---|---|")
    print(f"| CPU (% eines Kerns) | {zahl(cpu_w, 3)} | {zahl(cpu_g, 3)} | {zahl(cpu_w / cpu_g, 2)} "
          f"| ≤ 1,3 × Grundlinie: {ziel(cpu_w <= 1.3 * cpu_g)} |")
    print(f"| CPU-Zeit in der Messung (ms) | {zahl(lauf['wexa_cpu_ns'] / 1e6)} "
          f"| {zahl(lauf['grundlinie_cpu_ns'] / 1e6)} | | |")
    takt = lauf["takt_hz"] / 1000
    print(f"| davon Benutzer / System (ms, in Takten von {zahl(1 / takt, 0)} ms) "
          f"| {zahl(lauf['wexa_user_ticks'] / takt, 0)} / {zahl(lauf['wexa_system_ticks'] / takt, 0)} "
          f"| {zahl(lauf['grundlinie_user_ticks'] / takt, 0)} / {zahl(lauf['grundlinie_system_ticks'] / takt, 0)} | | |")
    werte_w = [float(z["wexa_prozent"]) for z in zeilen(ordner, "leerlauf.csv")]
    werte_g = [float(z["grundlinie_prozent"]) for z in zeilen(ordner, "leerlauf.csv")]
    med_w, med_g = statistics.median(werte_w), statistics.median(werte_g)
    print(f"| CPU, Median der Sekunden (% eines Kerns) | {zahl(med_w, 3)} | {zahl(med_g, 3)} "
          f"| {zahl(med_w / med_g, 2)} | |")
    # On a virtual machine single seconds jump to many times the usual cost for
    # either program (interrupt work charged to whoever runs). Paired: a second
    # disturbed for one program is left out for both; how many for whom is shown,
    # so a periodic cost of one program's own would stand out.
    gestört_w = {i for i, w in enumerate(werte_w) if w > STÖRFAKTOR * med_w}
    gestört_g = {i for i, g in enumerate(werte_g) if g > STÖRFAKTOR * med_g}
    ruhig = [i for i in range(len(werte_w)) if i not in gestört_w | gestört_g]
    if ruhig:
        summe_w = sum(werte_w[i] for i in ruhig)
        summe_g = sum(werte_g[i] for i in ruhig)
        print(f"| CPU ohne gestörte Sekunden (% eines Kerns; gestört: Wexa {len(gestört_w)}, "
              f"Grundlinie {len(gestört_g)} von {len(werte_w)}) | {zahl(summe_w / len(ruhig), 3)} "
              f"| {zahl(summe_g / len(ruhig), 3)} | {zahl(summe_w / summe_g, 2)} "
              f"| ≤ 1,3 × Grundlinie: {ziel(summe_w <= 1.3 * summe_g)} |")
    print(f"| VmRSS (MB) | {zahl(rss_w)} | {zahl(rss_g)} | {zahl(rss_w / rss_g, 2)} "
          f"| ≤ 1,5 × Grundlinie und ≤ 60 MB: {ziel(rss_w <= 1.5 * rss_g and rss_w <= 60)} |")
    print(f"| VmHWM (MB) | {zahl(hwm_w)} | {zahl(hwm_g)} | {zahl(hwm_w / hwm_g, 2)} | |")
    print(f"| PSS (MB) | {zahl(pss_w)} | {zahl(pss_g)} | {zahl(pss_w / pss_g, 2)} | |")
    print(f"| Threads | {int(lauf['wexa_threads'])} | {int(lauf['grundlinie_threads'])} | | |")

    print(f"\n## Start ({len(start)} Starts, Median; kleinster – größter Wert)\n")
    print("| | Median | Bereich | Ziel |")
    print("|---|---|---|---|")
    print(f"| exec bis Traysymbol angedockt (ms) | {zahl(statistics.median(tray))} "
          f"| {zahl(min(tray))} – {zahl(max(tray))} | ≤ 400 ms + Synchronisation: {ziel(tray_ok)} |")
    print(f"| Warten der Uhrsynchronisation (ms) | {zahl(statistics.median(sync))} "
          f"| {zahl(min(sync))} – {zahl(max(sync))} | |")
    print(f"| exec bis Start beendet (ms) | {zahl(statistics.median(fertig))} "
          f"| {zahl(min(fertig))} – {zahl(max(fertig))} | |")
    print(f"| davon ohne Synchronisation (ms) | {zahl(statistics.median(eigen))} "
          f"| {zahl(min(eigen))} – {zahl(max(eigen))} | |")

    print(f"\n## Getippter Befehl \"calc\" ({len(befehl)} Runden)\n")
    print("| Median (ms) | 95. Perzentil (ms) | Bereich (ms) | Ziel |")
    print("|---|---|---|---|")
    median = statistics.median(befehl)
    print(f"| {zahl(median, 0)} | {zahl(perzentil(befehl, 95), 0)} | {zahl(min(befehl), 0)} – "
          f"{zahl(max(befehl), 0)} | Median ≤ 150 ms: {ziel(median <= 150)} |")

    print("\n## Verlorene Tasten\n")
    print("| Tempo (Soll) | Tempo (erreicht) | getippt | gezählt | verloren | Ziel |")
    print("|---|---|---|---|---|---|")
    for z in tasten:
        verloren = max(0, int(z["getippt"]) - int(z["gezaehlt"]))
        bewertung = f"keine bei 30/s: {ziel(verloren == 0)}" if z["soll_pro_s"] == "30" else ""
        print(f"| {z['soll_pro_s']}/s | {zahl(float(z['ist_pro_s']))}/s | {z['getippt']} "
              f"| {z['gezaehlt']} | {verloren} | {bewertung} |")

    animiert = {z["animiert"]: z for z in zeilen(ordner, "animiert.csv")} if (ordner / "animiert.csv").exists() else {}
    if {"Falsch", "Wahr"} <= animiert.keys():
        def prozent(z, wer):
            return 100 * float(z[f"{wer}_cpu_ns"]) / float(z["dauer_ns"])
        aus, an = animiert["Falsch"], animiert["Wahr"]
        print(f"\n## Animiertes Traysymbol (Wexa allein, je {zahl(float(an['dauer_ns']) / 1e9, 0)} s)\n")
        print("| CPU (% eines Kerns) | aus | an | Unterschied | Ziel |")
        print("|---|---|---|---|---|")
        print(f"| Wexa | {zahl(prozent(aus, 'wexa'), 3)} | {zahl(prozent(an, 'wexa'), 3)} "
              f"| {zahl(prozent(an, 'wexa') - prozent(aus, 'wexa'), 3)} "
              f"| an ≤ 1 %: {ziel(prozent(an, 'wexa') <= 1)} |")
        for wer, name in (("trayer", "Tray (trayer)"), ("xserver", "X-Server (Xvfb)")):
            if f"{wer}_cpu_ns" in an:
                print(f"| {name} | {zahl(prozent(aus, wer), 3)} | {zahl(prozent(an, wer), 3)} "
                      f"| {zahl(prozent(an, wer) - prozent(aus, wer), 3)} | |")


if __name__ == "__main__":
    main()
