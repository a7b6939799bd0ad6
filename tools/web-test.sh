#!/usr/bin/env bash
# Builds the browser version (tools/web.sh, which installs what is missing) and plays it in
# headless Chromium: the menu drawn, one right answer, the profile kept across a reload, the
# page served offline by its service worker. Screenshots and figures go to build-web/shots.
# Works as root or with sudo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$("$root/tools/web.sh" | tail -n 1)"
# Debian's python3 holds the DevTools client (python3-websocket).
/usr/bin/python3 "$root/tools/web_test.py" "$site" "$root/build-web/shots"
