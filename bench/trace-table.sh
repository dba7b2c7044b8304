#!/usr/bin/env bash
# The traceability report on demo plants of 200,000, 2,000,000 and
# 10,000,000 boxes, as the README's performance table shows it.
#
#   bench/trace-table.sh [BUILD_DIR]        (default: build)
#
# Each demo is built once with orvex-db (niced) into var/bench/demo-N and
# kept there for later runs (var/ is outside git; the 10 M demo takes
# minutes and about 2.5 GB). Then, per size, orvex-report writes a PDF for
# each way of tracing (medians of REPEAT runs, whole program: start-up,
# session, queries, layout, PDF; wall and processor time), the whole-company trace with generation
# and writing timed apart (--times), and bench_datasets times the main
# statement alone for a date and for the whole company (median ms).
#
# Environment: SIZES (default "200000 2000000 10000000"), REPEAT (5),
# ALL_SIZES, the sizes at which the whole-company trace runs (default
# "200000 2000000"; it writes thousands of pages), ALL_REPEAT (1).
# The role password of the demos is kept in var/bench/role-password.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sizes=${SIZES:-200000 2000000 10000000}
repeat=${REPEAT:-5}
all_sizes=${ALL_SIZES:-200000 2000000}
all_repeat=${ALL_REPEAT:-1}
bin=$build/bin
work=var/bench
mkdir -p "$work/out"
if [ ! -s "$work/role-password" ]; then
  (umask 077; head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$work/role-password")
fi
ORVEX_ROLE_PASSWORD=$(cat "$work/role-password")
export ORVEX_ROLE_PASSWORD QT_QPA_PLATFORM=offscreen

median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "-"; else if (NR % 2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

# Builds the demo of N boxes unless a complete one is there.
demo() {
  local n=$1 dir=$work/demo-$1
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    echo "building the $n-box demo in $dir ..." >&2
    nice "$bin/orvex-db" demo "$dir" --boxes "$n" >&2
    touch "$dir/.complete"
  fi
  echo "$dir"
}

# Median wall seconds of orvex-report for one trace (PDF), and in
# parentheses the median processor seconds (user + system): on a shared
# machine the wall time mostly measures the others' load.
trace() {
  local dir=$1; shift
  local runs; runs=$(for _ in $(seq "$repeat"); do
    /usr/bin/time -f '%e %U %S' -o "$work/out/time.txt" \
      "$bin/orvex-report" --db "$dir" --company 1 "$@" --out "$work/out/trace.pdf" >/dev/null 2>&1 || { echo "fail"; return; }
    cat "$work/out/time.txt"
  done)
  echo "$(echo "$runs" | awk '{print $1}' | median) s ($(echo "$runs" | awk '{printf "%.2f\n", $2 + $3}' | median) s)"
}

# Whole company: wall seconds, generation and writing seconds (wall),
# pages and processor seconds, of the median run.
whole() {
  local dir=$1 rows=()
  for _ in $(seq "$all_repeat"); do
    local line
    line=$(/usr/bin/time -f 'cpu %U %S' -o "$work/out/time.txt" \
      "$bin/orvex-report" --db "$dir" --company 1 --all --times --out "$work/out/all.pdf" 2>&1 >/dev/null | grep '^tempos:' || true)
    rows+=("$(echo "$line" | awk '{print $3 + $6, $3, $6, $8}') $(awk '/^cpu/ {print $2 + $3}' "$work/out/time.txt")")
  done
  printf '%s\n' "${rows[@]}" | sort -g | awk 'NR == int((n + 1) / 2) {printf "%.1f %.1f %.1f %d %.1f\n", $1, $2, $3, $4, $5}' n="${#rows[@]}"
}

# Median ms of the main statement alone, from bench_datasets: wall and
# processor time.
statements() {
  "$bin/bench_datasets" "$1" --repeat 3 --no-plans 2>/dev/null |
    awk 'function f(l,  w, p) { w = l; sub(/.*median +/, "", w); sub(/ ms.*/, "", w);
                                p = l; sub(/.*processor +/, "", p); sub(/ ms.*/, "", p); return w "_ms_(" p "_ms)" }
         /^date trace/ {d = f($0)} /^company-wide production branch/ {c = f($0)}
         END {print d, c}'
}

printf '| Boxes | label | order 1001 | product + date | date alone | date alone, main statement | whole company, main statement | whole company to PDF: generation + writing (processor), pages |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for n in $sizes; do
  dir=$(demo "$n")
  label=$(trace "$dir" --label 100000000001)
  order=$(trace "$dir" --order 1001)
  proddate=$(trace "$dir" --product 10007 --date 14/03/2024)
  date_alone=$(trace "$dir" --date 14/03/2024)
  read -r st_date st_all <<<"$(statements "$dir")"
  all="not run"
  if [[ " $all_sizes " == *" $n "* ]]; then
    read -r wall gen write pages cpu <<<"$(whole "$dir")"
    all="$gen s + $write s = $wall s ($cpu s), $pages pages"
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' \
    "$n" "$label" "$order" "$proddate" "$date_alone" "${st_date//_/ }" "${st_all//_/ }" "$all"
done
