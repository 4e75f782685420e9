#!/usr/bin/env bash
# Installs what is missing, then configures, builds and runs every test in the dev and asan presets.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
for preset in dev asan; do
  echo "== ${preset}: configure"
  cmake --preset "${preset}"
  echo "== ${preset}: build"
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "== ${preset}: test"
  ctest --preset "${preset}" -j "${jobs}"
done
echo "== all tests passed"
