#!/usr/bin/env bash
# Sets up, builds and runs the Linux program on the sample deck, or on the
# folder given as the first argument (the program's working directory; the
# program itself reads no arguments).
#
# With a display the window opens there. Without one the program runs on a
# private X server: once the start page has settled, a screenshot of the
# window is written and its path printed, and the program is closed again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="$(cd "${1:-$here/content}" && pwd)"

"$here/scripts/deps.sh" run
cmake -S "$here" -B "$here/build" -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$here/build" >/dev/null
program="$here/build/velmora"

if [ -n "${DISPLAY:-}" ]; then
  cd "$folder"
  exec "$program"
fi

exec /usr/bin/python3 "$here/scripts/headless_screenshot.py" --program "$program" --folder "$folder" \
  --output "$here/build/screenshot.png"
