#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless through CTest.
#   ./test.sh              release build in build/
#   ./test.sh --sanitize   address + undefined-behaviour sanitizers, in build-sanitize/
#   ./test.sh -R REGEX     only the tests whose names match (passed on to ctest)
# The suite runs twice: under pt_BR.UTF-8, the users' locale (comma decimals),
# and under C.UTF-8. Both must pass. Then the build is installed into a
# temporary prefix and tried from there (not with -R).
# With clang installed it then runs the SQL front end's fuzz target for a
# fixed number of inputs (ORVEX_FUZZ_RUNS, default 20000; 0 skips it) in its
# own clang build, build-fuzz/, and for a minute compares large grouped
# views computed in parts and whole (see docs/server.md, "Fuzzing").
set -euo pipefail
cd "$(dirname "$0")"

builddir=build
cmake_args=(-DCMAKE_BUILD_TYPE=Release)
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      builddir=build-sanitize
      cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=ON)
      ;;
    *) ctest_args+=("$1") ;;
  esac
  shift
done

./scripts/deps.sh
./scripts/build.sh "$builddir" "${cmake_args[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep some allocations until exit on purpose; leaks are
# not what the sanitizer build is for.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
run_suite() {
  local locale="$1"
  echo "== tests under LANG=LC_ALL=$locale"
  LANG="$locale" LC_ALL="$locale" \
    ctest --test-dir "$builddir" --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
}

status=0
run_suite pt_BR.UTF-8 || status=$?
run_suite C.UTF-8 || status=$?
[ "$status" -eq 0 ] || exit "$status"

# The installation: into a temporary prefix, then one program run from there
# (scripts/install-check.sh; --deb checks the Debian package the same way).
if [ ${#ctest_args[@]} -eq 0 ]; then
  echo "== installation"
  ./scripts/install-check.sh "$builddir"
fi

fuzz_runs="${ORVEX_FUZZ_RUNS:-20000}"
if [ "$fuzz_runs" != 0 ] && command -v clang++ >/dev/null; then
  if [ ! -f build-fuzz/build.ninja ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVEX_FUZZ=ON >/dev/null
  fi
  cmake --build build-fuzz --target fuzz_sql fuzz_seeds
  corpus="$(mktemp -d)"
  trap 'rm -rf "$corpus"' EXIT
  cp fuzz/corpus/* "$corpus"
  build-fuzz/bin/fuzz_seeds "$corpus"
  # A crash or timeout leaves its input in build-fuzz/ and fails the run.
  ASAN_OPTIONS=detect_leaks=0 build-fuzz/bin/fuzz_sql -runs="$fuzz_runs" -seed=1 -max_len=8192 -timeout=60 \
    -artifact_prefix=build-fuzz/ "$corpus" 2>build-fuzz/fuzz.log \
    || { tail -40 build-fuzz/fuzz.log; exit 1; }
  grep -E '^Done [0-9]+ runs' build-fuzz/fuzz.log
  # Then the queries are run, for ORVEX_FUZZ_SPLIT_SECONDS (default 60; 0
  # skips it), by a session that computes large grouped views in parts and
  # by one that computes them whole: the answers must be the same.
  split_seconds="${ORVEX_FUZZ_SPLIT_SECONDS:-60}"
  if [ "$split_seconds" != 0 ]; then
    ORVEX_FUZZ_SPLIT=1 ASAN_OPTIONS=detect_leaks=0 build-fuzz/bin/fuzz_sql -max_total_time="$split_seconds" -seed=1 \
      -max_len=8192 -timeout=60 -artifact_prefix=build-fuzz/split- "$corpus" 2>build-fuzz/fuzz-split.log \
      || { tail -40 build-fuzz/fuzz-split.log; exit 1; }
    grep -E '^Done [0-9]+ runs' build-fuzz/fuzz-split.log
  fi
fi
