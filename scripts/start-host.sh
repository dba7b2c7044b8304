#!/usr/bin/env bash
# Starts the suite's stand-in host on the embedded demo database (var/demo).
# On the first run it makes a role password for the demo (var/role-password,
# readable only by its owner) and generates the demo with it. Extra arguments
# go to orvex-host (e.g. --language 3, --company 2, --open, --db DIR).
#   ORVEX_BUILD_DIR   build folder (default: build)
#   ORVEX_DEMO_BOXES  boxes of a newly generated demo (default: orvex-db's)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${ORVEX_BUILD_DIR:-build}"
var=var
demo="$var/demo"
pwfile="$var/role-password"

mkdir -p "$var"
chmod 700 "$var"

if [ ! -s "$pwfile" ]; then
  if [ -e "$demo" ]; then
    echo "start-host: $demo exists but $pwfile is missing; remove $demo to make a new demo" >&2
    exit 2
  fi
  # 29 capital letters and digits, starting with a letter. head ends the
  # pipe itself, so no stage dies of a broken pipe.
  chars=$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'A-Z0-9')
  chars=${chars#"${chars%%[A-Z]*}"}
  if [ ${#chars} -lt 29 ]; then
    echo "start-host: could not make a role password" >&2
    exit 1
  fi
  (umask 077; printf '%s\n' "${chars:0:29}" >"$pwfile")
fi
chmod 600 "$pwfile"
ORVEX_ROLE_PASSWORD="$(head -n 1 "$pwfile")"
export ORVEX_ROLE_PASSWORD

if [ ! -e "$demo/main.db" ]; then
  echo "Generating the demo database in $demo (first run)..."
  boxes=()
  if [ -n "${ORVEX_DEMO_BOXES:-}" ]; then boxes=(--boxes "$ORVEX_DEMO_BOXES"); fi
  "$build/bin/orvex-db" demo "$demo" "${boxes[@]}"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No screen to show the window on: say how to get one, and show what the
  # module does by writing one report of the demo to a file.
  sample="$var/rastreabilidade-op1001.pdf"
  echo "No display found: the suite's window needs one (try: xvfb-run -a ./run.sh)."
  echo "Writing a sample report of the demo instead: production order 1001 of company 1..."
  "$build/bin/orvex-report" --db "$demo" --company 1 --order 1001 --out "$sample"
  echo "Report written to $sample"
  exit 0
fi

exec "$build/bin/orvex-host" --db "$demo" "$@"
