#!/usr/bin/env bash
# Writes the JSON dump of the traceability report for each way of tracing
# (label, order, order and product, product and date, date, whole company)
# on a demo database, so that two builds can be compared byte for byte:
#
#   scripts/dump-modes.sh BUILD_DIR DEMO_DIR OUT_DIR
#   diff -r OUT_BEFORE OUT_AFTER
#
# The demo's role password comes from ORVEX_ROLE_PASSWORD. The time the
# report was printed (today's date and the minute) is written as <agora>,
# so that dumps made at different times compare equal.
set -euo pipefail
build=$1 db=$2 out=$3
mkdir -p "$out"
report() {
  local name=$1; shift
  QT_QPA_PLATFORM=offscreen "$build/bin/orvex-report" --db "$db" --company 1 "$@" --out "$out/$name.json"
  sed -i "s#$(date +%d/%m/%Y) [0-9][0-9]:[0-9][0-9]#<agora>#g" "$out/$name.json"
}
report label --label 100000000001
report order --order 1001
report order-product --order 1002 --product 10007
report product-date --product 10007 --date 14/03/2024
report date --date 14/03/2024
report all --all
