# Helpers for the tray tests; sourced after harness.sh.
#
#   logind_starten ATTRAPPE [ablehnen]  the stand-in logind on the private system
#                                       bus; its call record in LOGIND_PROTOKOLL
#   warte_auf_traysymbol PID            waits until the icon sits in the tray; its window in SYMBOL
#   symbolfarbe                         the icon's fill colour as "R,G,B"
#   warte_auf_blau                      waits until the icon is blue: the
#                                       load is through and the program idle
#   im_tray FENSTER                     true when the window sits inside the tray
#   offene_menues PID                   how many pop-up menus of PID are open
#   warte_auf_menue PID                 waits for an open pop-up menu

logind__bereit() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.login1 | grep -q 'boolean true'
}

logind_starten() {
    LOGIND_PROTOKOLL=$E2E_ORDNER/logind.txt
    : >"$LOGIND_PROTOKOLL"
    desktop_hintergrund "$@" "$LOGIND_PROTOKOLL" ${LOGIND_ABLEHNEN:+ablehnen}
    desktop__warte "$E2E_STANDARDZEIT" logind__bereit || fehlschlag "die logind-Attrappe meldet sich nicht an"
}

# The icon is the program's one small window besides the stand-in button and
# the notification, which starts small while it grows (the tray hands the
# icon 16 to 32 pixels).
tray__symbol() {
    local w g
    SYMBOL=""
    for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
        g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
        case $(xdotool getwindowname "$w" 2>/dev/null) in
        Wexa-Knopf | "Wexa - Anzeige") continue ;;
        esac
        if [[ -n $g ]] && ((${g%x*} <= 32 && ${g#*x} <= 32)); then
            SYMBOL=$w
            return 0
        fi
    done
    return 1
}

tray__angedockt() { tray__symbol "$1" && im_tray "$SYMBOL"; }

# The wait's own successful search leaves SYMBOL set; searching once more
# could miss the window while the tray is still taking it in.
warte_auf_traysymbol() {
    desktop__warte "$E2E_STANDARDZEIT" tray__angedockt "$1" ||
        fehlschlag "kein Traysymbol im Tray nach ${E2E_STANDARDZEIT}s"
}

tray__eltern() { xwininfo -children -id "$1" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }

# The fill left of the glyph, two pixels in from the border.
symbolfarbe() {
    import -window "$SYMBOL" -crop 1x1+2+10 +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*srgba\{0,1\}(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

tray__blau() { [[ $(symbolfarbe) == 42,111,219 ]]; }

warte_auf_blau() {
    desktop__warte "$E2E_STANDARDZEIT" tray__blau || fehlschlag "das Symbol wird nicht blau (zuletzt $(symbolfarbe))"
}

# Embedded means: one of the icon's ancestors is a window of the tray program.
im_tray() {
    local wurzel eltern
    wurzel=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    eltern=$(tray__eltern "$(printf '0x%x' "$1")")
    while [[ -n $eltern && $eltern != "$wurzel" ]]; do
        xprop -id "$eltern" WM_CLASS 2>/dev/null | grep -qi trayer && return 0
        eltern=$(tray__eltern "$eltern")
    done
    return 1
}

# Pop-up menus are the program's windows that are tall and not titled boxes.
offene_menues() {
    local w g n=0
    for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
        g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [[ -n $g ]] && ((${g#*x} >= 200)) && [[ $(xdotool getwindowname "$w" 2>/dev/null) == Wexa ]] && ((n += 1))
    done
    echo "$n"
}

tray__menue_offen() { (($(offene_menues "$1") > 0)); }

warte_auf_menue() {
    desktop__warte "$E2E_STANDARDZEIT" tray__menue_offen "$1" || fehlschlag "kein Menü nach ${E2E_STANDARDZEIT}s"
}
