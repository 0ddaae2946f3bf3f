# Idle CPU of Wexa and the baseline, second by second; bench/messen.sh passes
# eingabe (the CSV) and ausgabe (the PNG).
set terminal pngcairo size 720,320 font "DejaVu Sans,9"
set output ausgabe
set datafile separator ","
set key top right
set xlabel "Sekunde der Messung"
set ylabel "CPU (% eines Kerns)"
set yrange [0:*]
set grid ytics
set title "Leerlauf: CPU-Zeit je Sekunde"
plot eingabe using 1:2 skip 1 with linespoints pt 7 ps 0.5 lw 2 title "Wexa", \
     eingabe using 1:3 skip 1 with linespoints pt 5 ps 0.5 lw 2 title "Grundlinie"
