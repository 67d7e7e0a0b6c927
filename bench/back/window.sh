#!/usr/bin/env bash
# Going back in the real window under Xvfb: the 17-ball selection sort, first and last
# exchanged, driven with xdotool to its end message at 4x, then a right click there, timed by
# title_watch from starting the xdotool that presses the button (a few milliseconds of its own)
# until the title names the step before; each time on again with a key.
# Usage: bench/back/window.sh [BUILD_DIR] [BACKS]   (defaults: build, 10)
set -euo pipefail
bin=$(cd "${1:-build}/bin" && pwd)
backs=${2:-10}
scratch=$(mktemp -d)
xvfb= program=
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $scratch/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$scratch/display")
"$bin/quendaro" --scale 1 --speed 4 2>/dev/null &
program=$!
for _ in $(seq 100); do
    window=$(xdotool search --name '^quendaro' 2>/dev/null | head -n1 || true)
    [[ -n $window ]] && break
    sleep 0.05
done
eval "$(xdotool getwindowgeometry --shell "$window")"

title() { xprop -id "$window" WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
until_title() { until [[ $(title) == "$1"* ]]; do :; done; }
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click "${3:-1}"; sleep 0.15; }
step() { echo "quendaro - Pasul $1 - "; }

click 300 200
for _ in $(seq 9 16); do click 377 239; done
click 260 275
digit() {
    if (($1 == 0)); then click 512 412; else click $((477 + 35 * (($1 - 1) % 3))) $((377 - 35 * (($1 - 1) / 3))); fi
}
for k in $(seq 1 17); do
    n=$k
    ((k == 1)) && n=17
    ((k == 17)) && n=1
    ((n >= 10)) && digit $((n / 10))
    digit $((n % 10))
    click 582 360
    sleep 0.3
done
until_title "$(step 1)"
last=1
while :; do
    xdotool key Return
    next=$((last + 1))
    until [[ $(title) == "$(step $next)"* ]]; do
        [[ $(title) == "quendaro" || $(title) == "quendaro - Pasul $last "* ]] || break 2
    done
    last=$next
    ((last < 50)) || break
done

times=()
for _ in $(seq "$backs"); do
    xdotool mousemove $((X + 5)) $((Y + 5))
    times+=("$("$bin/title_watch" "$window" "$(step $((last - 1)))" xdotool mousedown 3)")
    xdotool mouseup 3
    xdotool key Return
    until_title "$(step $last)"
done
mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
echo "selection sort of 17 balls, first and last exchanged: $last steps"
echo "one step back from the end message in the window: median ${sorted[$((backs / 2))]} ms," \
    "${sorted[0]} .. ${sorted[$((backs - 1))]} over $backs (goal at most 100 ms)"
