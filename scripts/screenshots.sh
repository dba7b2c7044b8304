#!/usr/bin/env bash
# Takes the README's pictures of the screen again under a virtual display with
# a window manager (Xvfb + openbox): the filter form, the preview with its
# side panel, the find bar, and the order lookup.
#   scripts/screenshots.sh DEMO_DIR [BUILD_DIR]
# ORVEX_ROLE_PASSWORD must be the demo's role password. Writes into docs/images.
set -euo pipefail
cd "$(dirname "$0")/.."
demo="$1"
build="${2:-build}"
out=docs/images
display=:77

Xvfb "$display" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $host $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

shot() { sleep "${2:-1}"; import -window root "$out/$1"; echo "wrote $out/$1"; }
# The active window alone, with its frame.
shotwin() { sleep "${2:-1}"; import -frame -window "$(xdotool getactivewindow)" "$out/$1"; echo "wrote $out/$1"; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
type() { xdotool type --delay 40 "$1"; sleep 0.3; }

"$build/bin/orvex-host" --db "$demo" --open >/dev/null 2>&1 &
host=$!
xdotool search --sync --name "Rastreabilidade Item Produzido" >/dev/null
sleep 2

# The filter form: a label typed and left locks the other fields; the field
# with the focus is framed.
key Tab
type 100000000001; key Tab
shotwin screen-filter-form.png 1
# Emptied again, Tab goes on to the order field.
key shift+Tab; key ctrl+a; key BackSpace; key Tab

# The order lookup: F3 in the order field.
key F3
xdotool search --sync --name "Pesquisa" >/dev/null
shot screen-lookup.png 2
key Escape

# Order 1001 in the preview, with the side panel.
key ctrl+a; type 1001; key Tab
key alt+v
xdotool search --sync --name "Visualiza" >/dev/null
shot screen-preview-panel.png 4

# Finding a customer's name.
key ctrl+f
type "MERCADO"
key F3
shot screen-preview-find.png 1
key Escape; key Escape
sleep 1
key alt+s
wait "$host" || true
