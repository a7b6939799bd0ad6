#!/usr/bin/env bash
# Takes the desktop metadata's screenshots (packaging/screenshots) from the game itself: a
# fresh profile, English, no ads, a 720 x 1280 window under Xvfb, driven by a script through
# the menu, the collectibles, the level select and a question.
# Usage: tools/gen_screenshots.sh [BINARY]   (default: build/app/probeta)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build/app/probeta}")"
shots="$root/packaging/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots"
cat >"$work/tour.txt" <<SCRIPT
wait 1
tap cmdEmpezarFase1
wait 1.5
screenshot $shots/menu.png
tap cmdPremios
wait 1.5
# the collection's first-visit explanation
key Return
wait 1
screenshot $shots/collectibles.png
tap cmdBack
wait 2
tap Fase1
wait 1.5
screenshot $shots/levels.png
tap F1_Nivel1
wait 3
screenshot $shots/quiz.png
quit
SCRIPT
xvfb-run -a -s "-screen 0 1280x1400x24" "$binary" --window 720x1280 --script "$work/tour.txt" \
    --profile-dir "$work/profile" --language en --seed 1 --ads none 2>&1 | grep screenshot
