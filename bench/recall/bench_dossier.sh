#!/usr/bin/env bash
# The recall report and the dossier of one lot to PDF with orvex-report, pinned
# to cores 0 and 1, run by turns (report, dossier, report, ...) so that a
# change of the machine's load weighs on both alike: the median wall time of
# each, the process's peak resident memory and the pages. The dossier is the
# report plus its own pages (the customers to call); what it costs beyond
# them shows here.
#   bench/recall/bench_dossier.sh DEMO_DIR LOT [RUNS]
# The role password comes from ORVEX_ROLE_PASSWORD; build/ must be built.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir="$1"; lot="$2"; runs="${3:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
declare -A times peak
for _ in $(seq "$runs"); do
  for kind in report dossier; do
    extra=()
    [ "$kind" = dossier ] && extra=(--dossier)
    line=$(taskset -c 0,1 /usr/bin/time -f "%e %M" build/bin/orvex-report --db "$dir" --company 1 \
             --forward-lot "$lot" "${extra[@]}" --out "$out/$kind.pdf" 2>&1 >/dev/null | tail -1)
    times[$kind]+="${line% *} "
    kib="${line#* }"
    [ "$kib" -gt "${peak[$kind]:-0}" ] && peak[$kind]="$kib"
  done
done
for kind in report dossier; do
  median=$(printf '%s\n' ${times[$kind]} | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  pages=$(pdfinfo "$out/$kind.pdf" | awk '/^Pages:/ {print $2}')
  echo "$kind lot $lot: ${median} s (median of $runs: ${times[$kind]% }), peak resident $((peak[$kind] / 1024)) MiB, $pages pages"
done
echo "load: $(uptime)"
