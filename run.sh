#!/usr/bin/env bash
# Installs what is missing, builds (Release, in build/) and starts the suite's
# stand-in host on the embedded demo database. Extra arguments go to the host.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh
./scripts/build.sh build -DCMAKE_BUILD_TYPE=Release

if [ -x build/bin/orvex-host ]; then
  exec ./scripts/start-host.sh "$@"
fi
echo "Built:"
find build/bin build/lib build/plugins -maxdepth 2 -type f -perm -u+x 2>/dev/null | sort | sed 's/^/  /'
