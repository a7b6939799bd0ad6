#!/usr/bin/env bash
# Rasterises the page's icons (platform/web/site/icons) from the game's own glassware picture
# on the background of its screens, with headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
icons="$root/platform/web/site/icons"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$icons"
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
# icon NAME SIZE PICTURE-SHARE CORNER: the picture takes PICTURE-SHARE of the side; a maskable
# icon keeps it inside the safe circle and fills the corners.
icon() {
    cp "$root/data/img/imgCristaleria.svg" "$work/picture.svg"
    cat >"$work/$1.html" <<HTML
<!doctype html><html><body style="margin:0;overflow:hidden;background:transparent">
<div style="width:100vw;height:100vh;border-radius:$4;display:flex;align-items:center;
justify-content:center;background:linear-gradient(#14213D,#1F3B73)">
<img src="picture.svg" style="width:$3;height:$3;object-fit:contain"></div></body></html>
HTML
    chromium --headless=new "${sandbox[@]}" --hide-scrollbars --default-background-color=00000000 \
        --window-size="$2,$2" --screenshot="$icons/$1.png" "file://$work/$1.html" 2>/dev/null
}
icon icon-192 192 72vw 22%
icon icon-512 512 72vw 22%
icon icon-maskable-512 512 56vw 0
ls -l "$icons"
