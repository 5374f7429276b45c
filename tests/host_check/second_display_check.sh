#!/usr/bin/env bash
# Starts the window host with a simulated second display under a virtual display, taps the main
# window to put a window on the second screen, checks that a second window shows it beside the
# main one, then drags in the main window (which ends the same way) and checks that it closes. Every step waits for what the host reports or
# what the display shows, never for a length of time.
set -euo pipefail
check="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing"; exit 1
fi

cat > "$out/session.sh" <<SESSION
set -u
report="$out/report.txt"
await() {
  for i in \$(seq 1 1200); do
    if eval "\$1"; then return 0; fi
    sleep 0.1
  done
  echo "gave up waiting for: \$2"
  return 1
}
WM_HOST_REPORT="\$report" WIREMARK_SECOND_DISPLAY=640x480 "$check" & pid=\$!
await 'grep -qx shown "\$report" 2>/dev/null' "the first frame" || { kill \$pid; exit 1; }
wid=\$(xdotool search --name "^Wiremark\\\$" | head -n 1)
xdotool mousemove --sync --window \$wid 150 150 click 1
await 'grep -qx "second up 640 480" "\$report"' "the second screen's window" || { kill \$pid; exit 1; }
second=""
await 'second=\$(xdotool search --name "second display" 2>/dev/null | head -n 1); [ -n "\$second" ]' \
  "the second window" || { kill \$pid; exit 1; }
xdotool getwindowgeometry \$wid > "$out/main-geometry.txt"
xdotool getwindowgeometry \$second > "$out/second-geometry.txt"
# The second window draws on the next turn of the host's loop.
await 'import -window \$second "$out/second.png" 2>/dev/null && [ "\$(convert "$out/second.png" -format "%[fx:int(255*p{320,240}.g)]" info:)" = 255 ]' \
  "the second window's picture" || { kill \$pid; exit 1; }
# A drag in the main window, with the second window open, still ends in the main window.
xdotool mousemove --sync --window \$wid 200 180 mousedown 1
for x in 220 240 260 280; do xdotool mousemove --sync --window \$wid \$x 200; done
xdotool mouseup 1
await 'grep -qx "second down" "\$report"' "the second screen's window to go" || { kill \$pid; exit 1; }
# Where the second window stood, the display shows no green any more.
at=\$(sed -n 's/.*Position: \\([0-9]*\\),\\([0-9]*\\).*/\\1 \\2/p' "$out/second-geometry.txt")
set -- \$at
await 'import -window root "$out/root.png" 2>/dev/null && [ "\$(convert "$out/root.png" -format "%[fx:int(255*p{\$((\$1 + 320)),\$((\$2 + 240))}.g)]" info:)" != 255 ]' \
  "the second window to close" || { kill \$pid; exit 1; }
echo "second window closed"
kill -TERM \$pid
wait \$pid
echo "host exit \$?"
SESSION
xvfb-run -a -s "-screen 0 2400x1024x24" bash "$out/session.sh" | tee "$out/session.log"

fail=0
expect() { if ! grep -q "$1" "$2"; then echo "missing '$1' in $(basename "$2")"; fail=1; fi; }
expect "second window closed" "$out/session.log"
expect "host exit 0" "$out/session.log"
expect "Geometry: 640x480" "$out/second-geometry.txt"
# Beside the main window: its left edge is the main window's right edge.
main_x=$(sed -n 's/.*Position: \([0-9]*\),.*/\1/p' "$out/main-geometry.txt")
second_x=$(sed -n 's/.*Position: \([0-9]*\),.*/\1/p' "$out/second-geometry.txt")
[ "$second_x" = "$((main_x + 1024))" ] || { echo "second window at x $second_x, main at $main_x"; fail=1; }

if [ $fail -ne 0 ]; then cat "$out/report.txt" || true; exit 1; fi
echo "second display check passed"
