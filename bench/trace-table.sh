#!/usr/bin/env bash
# The traceability report on demo plants of 200,000, 2,000,000, 10,000,000
# and 20,000,000 boxes, as the README's performance table shows it.
#
#   bench/trace-table.sh [BUILD_DIR]        (default: build)
#
# Each demo is built once with orvex-db (niced) into var/bench/demo-N and
# kept there for later runs (var/ is outside git; the 10 M and 20 M demos
# take minutes and about 2.5 GB each). Then, per size, orvex-report writes a
# PDF for each way of tracing (medians of REPEAT runs, whole program:
# start-up, session, queries, layout, PDF; wall and processor time), the
# whole-company trace with generation and writing timed apart (--times),
# bench_preview shows the whole-company trace in the preview window (first
# page, all pages), and bench_datasets times the main statement alone for a
# date and for the whole company (median ms). Beside each time: the peak of
# the process's own memory (RssAnon: its heap and private memory, not the
# database files it reads through a memory map), sampled every 20 ms.
#
# Environment: SIZES (default "200000 2000000 10000000 20000000"), REPEAT
# (5), ALL_SIZES, the sizes at which the whole-company trace runs (default
# all of SIZES; it writes tens of thousands of pages at 20 M), ALL_REPEAT
# (1), PREVIEW_SIZES, those at which it runs in the preview (default
# ALL_SIZES).
# The role password of the demos is kept in var/bench/role-password.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sizes=${SIZES:-200000 2000000 10000000 20000000}
repeat=${REPEAT:-5}
all_sizes=${ALL_SIZES:-$sizes}
all_repeat=${ALL_REPEAT:-1}
preview_sizes=${PREVIEW_SIZES:-$all_sizes}
bin=$build/bin
work=var/bench
mkdir -p "$work/out"
if [ ! -s "$work/role-password" ]; then
  (umask 077; head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' > "$work/role-password")
fi
ORVEX_ROLE_PASSWORD=$(cat "$work/role-password")
export ORVEX_ROLE_PASSWORD QT_QPA_PLATFORM=offscreen

# Runs a command, writing the peak RssAnon (MiB) of the process it starts
# (or of that process's child: /usr/bin/time runs the program as its child)
# into the file named by $1.
peak_anon() {
  local out=$1; shift
  "$@" & local pid=$! peak=0 kb target
  while kill -0 "$pid" 2>/dev/null; do
    target=$(pgrep -P "$pid" | head -1); target=${target:-$pid}
    kb=$(awk '/^RssAnon:/ {print $2}' "/proc/$target/status" 2>/dev/null || true)
    [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
    sleep 0.02
  done
  local status=0; wait "$pid" || status=$?
  echo $((peak / 1024)) > "$out"
  return $status
}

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

# Median wall seconds of orvex-report for one trace (PDF), in parentheses
# the median processor seconds (user + system): on a shared machine the wall
# time mostly measures the others' load; then the most own memory of a run.
trace() {
  local dir=$1; shift
  local runs; runs=$(for _ in $(seq "$repeat"); do
    peak_anon "$work/out/anon.txt" /usr/bin/time -f '%e %U %S' -o "$work/out/time.txt" \
      "$bin/orvex-report" --db "$dir" --company 1 "$@" --out "$work/out/trace.pdf" >/dev/null 2>&1 || { echo "fail"; return; }
    echo "$(cat "$work/out/time.txt") $(cat "$work/out/anon.txt")"
  done)
  echo "$(echo "$runs" | awk '{print $1}' | median) s ($(echo "$runs" | awk '{printf "%.2f\n", $2 + $3}' | median) s), $(echo "$runs" | awk '$4 > m {m = $4} END {print m}') MiB"
}

# Whole company: wall seconds, generation and writing seconds (wall; the
# pages are written while the next ones are laid out, so writing is what
# finishing the file took after the last page), pages, processor seconds and
# the own memory's peak (MiB), of the median run.
whole() {
  local dir=$1 rows=()
  for _ in $(seq "$all_repeat"); do
    peak_anon "$work/out/anon.txt" /usr/bin/time -f 'cpu %U %S' -o "$work/out/time.txt" \
      "$bin/orvex-report" --db "$dir" --company 1 --all --times --out "$work/out/all.pdf" 2>"$work/out/times.txt" >/dev/null || true
    local line; line=$(grep '^tempos:' "$work/out/times.txt" || true)
    rows+=("$(echo "$line" | awk '{print $3 + $6, $3, $6, $8}') $(awk '/^cpu/ {print $2 + $3}' "$work/out/time.txt") $(cat "$work/out/anon.txt")")
  done
  printf '%s\n' "${rows[@]}" | sort -g | awk 'NR == int((n + 1) / 2) {printf "%.1f %.1f %.1f %d %.1f %d\n", $1, $2, $3, $4, $5, $6}' n="${#rows[@]}"
}

# Whole company in the preview window: seconds to the first page and to the
# last, and the own memory's peak (MiB).
preview() {
  local dir=$1 line
  peak_anon "$work/out/anon.txt" "$bin/bench_preview" --db "$dir" --company 1 --all --out "$work/out/preview.pdf" >"$work/out/preview.txt" 2>/dev/null || true
  line=$(grep '^pages' "$work/out/preview.txt" || true)
  echo "$line" | awk -v anon="$(cat "$work/out/anon.txt")" '{gsub(",", ""); printf "%s s / %s s, %d pages, %s MiB\n", $5, $9, $2, anon}'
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

printf '| Boxes | label | order 1001 | product + date | date alone | date alone, main statement | whole company, main statement | whole company to PDF: generation + writing (processor), pages, own memory | whole company in the preview: first page / all pages, own memory |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for n in $sizes; do
  dir=$(demo "$n")
  label=$(trace "$dir" --label 100000000001)
  order=$(trace "$dir" --order 1001)
  proddate=$(trace "$dir" --product 10007 --date 14/03/2024)
  date_alone=$(trace "$dir" --date 14/03/2024)
  read -r st_date st_all <<<"$(statements "$dir")"
  all="not run"
  if [[ " $all_sizes " == *" $n "* ]]; then
    read -r wall gen write pages cpu anon <<<"$(whole "$dir")"
    all="$gen s + $write s = $wall s ($cpu s), $pages pages, $anon MiB"
  fi
  shown="not run"
  if [[ " $preview_sizes " == *" $n "* ]]; then
    shown=$(preview "$dir")
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' \
    "$n" "$label" "$order" "$proddate" "$date_alone" "${st_date//_/ }" "${st_all//_/ }" "$all" "$shown"
done
