#!/usr/bin/env bash
# Starts the window host under a virtual display, drags the mouse across a view, takes a
# screenshot of the display, stops the host with SIGTERM and checks what came out. Every step
# waits for the host to report what it did (its first frame shown, the touch ended), never for
# a length of time, so a busy machine only makes it slower.
set -euo pipefail
check="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing"; exit 1
fi

cat > "$out/session.sh" <<SESSION
set -u
report="$out/touches.txt"
# Polls a condition until it holds; gives up only after two minutes.
await() {
  for i in \$(seq 1 1200); do
    if eval "\$1"; then return 0; fi
    sleep 0.1
  done
  echo "gave up waiting for: \$2"
  return 1
}
WM_HOST_REPORT="\$report" "$check" --screenshot "$out/window.png" & pid=\$!
await 'grep -qx shown "\$report" 2>/dev/null' "the first frame" || { kill \$pid; exit 1; }
wid=""
await 'wid=\$(xdotool search --name "^Wiremark\\\$" 2>/dev/null | head -n 1); [ -n "\$wid" ]' "the window" \
  || { kill \$pid; exit 1; }
xdotool mousemove --sync --window \$wid 150 150 mousedown 1
for x in 170 190 210 230 250; do xdotool mousemove --sync --window \$wid \$x 200; done
xdotool mouseup 1
await 'grep -q "^ended " "\$report"' "the touch to end" || { kill \$pid; exit 1; }
import -window root "$out/display.png"
kill -TERM \$pid
wait \$pid
echo "host exit \$?"
SESSION
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$out/session.sh" | tee "$out/session.log"

fail=0
expect() { if ! grep -q "$1" "$2"; then echo "missing '$1' in $(basename "$2")"; fail=1; fi; }
expect "host exit 0" "$out/session.log"
expect "^shown$" "$out/touches.txt"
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
