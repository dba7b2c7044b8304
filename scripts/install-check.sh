#!/usr/bin/env bash
# Checks an installation of the build, from outside the build folder:
#   scripts/install-check.sh [BUILD_DIR]         cmake --install into a temporary prefix
#   scripts/install-check.sh --deb [BUILD_DIR]   the Debian package (cmake --build BUILD_DIR --target
#                                                package), unpacked with dpkg-deb -x and checked
#                                                with dpkg --dry-run against this system
# Then: every installed file is where it belongs, the programs answer
# --version, orvex-db builds a small demo and orvex-report writes a sample
# report from it, the desktop entry is valid and an integrator's project finds
# the module with find_package(Orvex).
set -euo pipefail
cd "$(dirname "$0")/.."

deb=0
if [ "${1:-}" = "--deb" ]; then deb=1; shift; fi
builddir="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [ "$deb" = 1 ]; then
  rm -f "$builddir"/*.deb
  cmake --build "$builddir" --target package >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
  package="$(ls "$builddir"/*.deb)"
  echo "== package $package"
  dpkg-deb --info "$package" | sed -n '/Package:/,$p'
  # The package's dependencies are met here (nothing is installed).
  dpkg --dry-run -i "$package" >/dev/null
  dpkg-deb -x "$package" "$work/root"
else
  cmake --install "$builddir" --prefix "$work/root/usr" >/dev/null
fi
usr="$work/root/usr"

fail() { echo "install check: $*" >&2; exit 1; }
one() { # the one installed file matching a path pattern
  local found
  found="$(cd "$usr" && find . -path "./$1" | head -1)"
  [ -n "$found" ] || fail "missing $1"
  echo "$usr/${found#./}"
}
for pattern in bin/orvex-host bin/orvex-report bin/orvex-db 'lib*/librastreabilidade.so' \
               'lib*/qt6/plugins/sqldrivers/libqorvex.so' share/orvex/traducaodevexpress.ini \
               share/man/man1/orvex-host.1 share/man/man1/orvex-report.1 share/man/man1/orvex-db.1 \
               share/applications/orvex-host.desktop share/icons/hicolor/scalable/apps/orvex-host.svg \
               include/orvex/ModuleExports.h 'lib*/cmake/Orvex/OrvexConfig.cmake' \
               'share/doc/*/README.md'; do
  one "$pattern" >/dev/null
done
if (cd "$usr" && find . -path '*tst_*' -o -path '*bench*' | grep -q .); then
  fail "tests or benchmarks were installed"
fi
grep -q '^\.SH' "$(one share/man/man1/orvex-report.1)" || fail "orvex-report.1 is no manual page"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$(one share/applications/orvex-host.desktop)"
fi

# Nothing of the build may help the installed programs.
mkdir -m 700 "$work/runtime"
run() {
  env -u QT_PLUGIN_PATH -u LD_LIBRARY_PATH -u ORVEX_BUILD_DIR QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/runtime" "$@"
}
for program in orvex-host orvex-report orvex-db; do
  version="$(run "$usr/bin/$program" --version)"
  [ "$version" = "$program $(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] \
    || fail "$program --version said \"$version\""
done
echo "== $(run "$usr/bin/orvex-report" --version) runs from $usr/bin"

export ORVEX_ROLE_PASSWORD="Instalacao-Teste-123"
run "$usr/bin/orvex-db" demo "$work/demo" --boxes 2000 --seed 1 >/dev/null
run "$usr/bin/orvex-report" --db "$work/demo" --company 1 --order 1001 --out "$work/report.pdf" --times
[ "$(head -c 5 "$work/report.pdf")" = "%PDF-" ] || fail "orvex-report wrote no PDF"
echo "== sample report: $(stat -c %s "$work/report.pdf") bytes"

cmake -S tests/install/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$usr" >/dev/null
cmake --build "$work/consumer" >/dev/null
run "$work/consumer/consumer"
echo "== installation checked"
