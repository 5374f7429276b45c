#!/usr/bin/env bash
# Starts the window host under a virtual display, drags the mouse across a view, takes a
# screenshot of the display, stops the host with SIGTERM and checks what came out.
set -euo pipefail
check="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing"; exit 1
fi

cat > "$out/session.sh" <<SESSION
set -u
WM_HOST_REPORT="$out/touches.txt" "$check" --screenshot "$out/window.png" & pid=\$!
wid=""
for i in \$(seq 1 100); do
  wid=\$(xdotool search --name '^Wiremark\$' 2>/dev/null | head -n 1 || true)
  [ -n "\$wid" ] && break
  sleep 0.1
done
[ -n "\$wid" ] || { echo "no window appeared"; kill \$pid; exit 1; }
sleep 0.5
xdotool mousemove --window \$wid 150 150 mousedown 1
for x in 170 190 210 230 250; do xdotool mousemove --window \$wid \$x 200; sleep 0.05; done
xdotool mouseup 1
sleep 0.3
import -window root "$out/display.png"
kill -TERM \$pid
wait \$pid
echo "host exit \$?"
SESSION
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$out/session.sh" | tee "$out/session.log"

fail=0
expect() { if ! grep -q "$1" "$2"; then echo "missing '$1' in $(basename "$2")"; fail=1; fi; }
expect "host exit 0" "$out/session.log"
expect "^began 50 50$" "$out/touches.txt"
expect "^moved " "$out/touches.txt"
expect "^ended 150 100$" "$out/touches.txt"
expect "^terminated$" "$out/touches.txt"

pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The window's own picture: white ground, the red view, the blue view with rounded corners.
[ "$(pixel "$out/window.png" 50 50)" = "255,255,255" ] || { echo "window ground: $(pixel "$out/window.png" 50 50)"; fail=1; }
[ "$(pixel "$out/window.png" 200 200)" = "255,0,0" ] || { echo "red view: $(pixel "$out/window.png" 200 200)"; fail=1; }
[ "$(pixel "$out/window.png" 700 500)" = "0,0,255" ] || { echo "blue view: $(pixel "$out/window.png" 700 500)"; fail=1; }
[ "$(pixel "$out/window.png" 602 402)" = "255,255,255" ] || { echo "rounded corner: $(pixel "$out/window.png" 602 402)"; fail=1; }
# The display shows the same: the window is centred on the 1280 x 1024 screen.
[ "$(pixel "$out/display.png" $((128 + 200)) $((128 + 200)))" = "255,0,0" ] || { echo "display: $(pixel "$out/display.png" 328 328)"; fail=1; }

if [ $fail -ne 0 ]; then cat "$out/touches.txt" || true; exit 1; fi
echo "window host check passed"
