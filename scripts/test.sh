#!/usr/bin/env bash
# Installs what is missing, runs the lint stage (format, layers, clang-tidy: scripts/lint.sh), then
# configures, builds and runs every test in the dev and asan presets and the engine, framework and save-data
# tests in the tsan preset, then fuzzes the JSON parser for a minute and the expression language for half a
# minute.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/lint.sh

jobs=$(nproc)
# ccache (when present) keys its objects on paths relative to this clone, so another clone of the same
# sources on this machine reuses them.
export CCACHE_BASEDIR="${PWD}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
for preset in dev asan tsan; do  # tsan builds and runs only the engine, framework and save-data tests
  echo "== ${preset}: configure"
  cmake --preset "${preset}"
  echo "== ${preset}: build"
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "== ${preset}: test"
  ctest --preset "${preset}" -j "${jobs}"
done

# The optimised build with the benchmark programs: built, not run (their figures are read by hand), so
# that they and the -O3 warnings stay sound.
echo "== release: configure and build"
cmake --preset release >/dev/null
cmake --build --preset release -j "${jobs}"

# The fuzz targets: the JSON parser for 60 seconds over the seed corpus and the project's own JSON files,
# the expression language for 30 seconds over its seeds. Any crash, leak, hang (an input taking over
# 10 s) or sanitizer report fails the run; the failing input is kept in tests/fuzz/findings/.
echo "== fuzz: build"
cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "${jobs}"
mkdir -p tests/fuzz/findings
# fuzz <target> <seconds> <corpus folder>
fuzz() {
  echo "== fuzz: $1"
  "build/fuzz/$1" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=tests/fuzz/findings/ "$3"
}
corpus=build/fuzz/corpus
rm -rf "${corpus}"
mkdir -p "${corpus}"
cp tests/fuzz/corpus/*.json "${corpus}/"
if [ -d assets ]; then
  n=0
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    cp "${file}" "${corpus}/asset-${n}.json"
  done < <(find assets -name '*.json' -print0)
fi
fuzz json_fuzz 60 "${corpus}"
expressions=build/fuzz/expression-corpus
rm -rf "${expressions}"
mkdir -p "${expressions}"
cp tests/fuzz/expressions/*.txt "${expressions}/"
fuzz expression_fuzz 30 "${expressions}"

echo "== all tests passed"
