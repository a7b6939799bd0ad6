#!/usr/bin/env bash
# Draws the game's icons from its own glassware picture on the background of its screens:
# the page's icons (platform/web/site/icons) and the desktop's hicolor icons
# (packaging/icons/hicolor: the scalable SVG and PNGs rasterised from it), with headless
# Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
id=example.probeta.Probeta
web="$root/platform/web/site/icons"
hicolor="$root/packaging/icons/hicolor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)

# compose SHARE CORNER: an SVG of side 512 whose picture takes SHARE % of the side on a rounded
# square of corner CORNER % (a maskable icon keeps the picture inside the safe circle and fills
# the corners).
compose() {
    local side=512 size=$((512 * $1 / 100)) corner=$((512 * $2 / 100))
    local at=$(((side - size) / 2))
    cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$side" height="$side" viewBox="0 0 $side $side">
<defs><linearGradient id="iconBackground" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#14213D"/><stop offset="1" stop-color="#1F3B73"/></linearGradient></defs>
<rect width="$side" height="$side" rx="$corner" fill="url(#iconBackground)"/>
SVG
    # The picture nested as an inner svg, placed and scaled by its own viewBox.
    sed -e '/^<?xml/d' \
        -e "1,/<svg/s/<svg [^>]*\(viewBox=\"[^\"]*\"\)[^>]*>/<svg x=\"$at\" y=\"$at\" width=\"$size\" height=\"$size\" \1>/" \
        "$root/data/img/imgCristaleria.svg"
    echo '</svg>'
}

# render SVG SIZE PNG
render() {
    cp "$1" "$work/icon.svg"
    cat >"$work/icon.html" <<HTML
<!doctype html><html><body style="margin:0;overflow:hidden;background:transparent">
<img src="icon.svg" style="display:block;width:100vw;height:100vh"></body></html>
HTML
    chromium --headless=new "${sandbox[@]}" --hide-scrollbars --default-background-color=00000000 \
        --window-size="$2,$2" --screenshot="$3" "file://$work/icon.html" 2>/dev/null
}

compose 72 22 >"$work/rounded.svg"
compose 56 0 >"$work/maskable.svg"
mkdir -p "$web" "$hicolor/scalable/apps"
render "$work/rounded.svg" 192 "$web/icon-192.png"
render "$work/rounded.svg" 512 "$web/icon-512.png"
render "$work/maskable.svg" 512 "$web/icon-maskable-512.png"
cp "$work/rounded.svg" "$hicolor/scalable/apps/$id.svg"
for size in 48 64 128 256 512; do
    mkdir -p "$hicolor/${size}x${size}/apps"
    render "$work/rounded.svg" "$size" "$hicolor/${size}x${size}/apps/$id.png"
done
ls -l "$web" "$hicolor"/*/apps
