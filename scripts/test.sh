#!/usr/bin/env bash
# Installs what is missing, runs the format and layering checks, then configures, builds and runs every
# test in the dev preset, runs clang-tidy over the sources (skipping the units unchanged since they last
# passed: scripts/clang-tidy-cached.py), builds and runs every test in the asan preset and the tests of
# the libraries that run threads in the tsan preset, builds the release preset with the benchmarks, and
# fuzzes the JSON parser for a minute and the expression language for half a minute. Each stage prints
# its time, and a table of them ends the run.
#
# --prune removes each build folder once nothing later reads it (the dev build after clang-tidy, the
# sanitizer builds after their tests), so that the run needs room for about one build at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

prune=false
case "${1:-}" in
  "") ;;
  --prune) prune=true ;;
  *) echo "usage: scripts/test.sh [--prune]" >&2; exit 2 ;;
esac
# drop <preset>: with --prune, removes the preset's build folder.
drop() {
  if ${prune}; then
    echo "== removing build/$1"
    rm -rf "build/$1"
  fi
}

jobs=$(nproc)
# ccache (when present) keys its objects on paths relative to this clone, so another clone of the same
# sources on this machine reuses them.
export CCACHE_BASEDIR="${PWD}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# clang-tidy's record of the units that passed lives beside the compiler cache for the same reason (its keys
# are paths relative to the clone and the contents of what each unit reads).
export PROJECT_TIDY_CACHE="${PROJECT_TIDY_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/cardconveyor-tidy}"

timings=()
# stage <name> <command...>: runs the command and records how long it took.
stage() {
  local name=$1 start=${SECONDS}
  shift
  echo "== ${name}"
  "$@"
  local took=$((SECONDS - start))
  timings+=("$(printf '%-28s %4d s' "${name}" "${took}")")
  echo "== ${name}: ${took} s"
}

stage "install-deps" scripts/install-deps.sh
stage "lint: format and layers" scripts/lint.sh --no-tidy

# preset <name>: configure, build and test one preset. The tsan preset builds and runs only the test
# programs its build preset lists (CMakePresets.json, "targets"): those of the libraries that run
# threads. A library that starts threads of its own adds its <library>_tests there.
preset() {
  stage "$1: configure" cmake --preset "$1"
  stage "$1: build" cmake --build --preset "$1" -j "${jobs}"
  stage "$1: test" ctest --preset "$1" -j "${jobs}"
}

preset dev
# clang-tidy reads the dev build's dependency files, so that it checks only what changed.
stage "lint: clang-tidy" scripts/lint.sh --tidy-only
drop dev
preset asan
drop asan
preset tsan
drop tsan

# The optimised build with the benchmark programs: built, not run (their figures are read by hand), so
# that they and the -O3 warnings stay sound.
stage "release: configure" cmake --preset release
stage "release: build" cmake --build --preset release -j "${jobs}"

# The fuzz targets: the JSON parser for 60 seconds over the seed corpus and the project's own JSON files,
# the expression language for 30 seconds over its seeds. Any crash, leak, hang (an input taking over
# 10 s) or sanitizer report fails the run; the failing input is kept in tests/fuzz/findings/.
stage "fuzz: build" bash -c "cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null &&
  cmake --build build/fuzz -j ${jobs}"
mkdir -p tests/fuzz/findings
# fuzz <target> <seconds> <corpus folder>
fuzz() {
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
stage "fuzz: json_fuzz" fuzz json_fuzz 60 "${corpus}"
expressions=build/fuzz/expression-corpus
rm -rf "${expressions}"
mkdir -p "${expressions}"
cp tests/fuzz/expressions/*.txt "${expressions}/"
stage "fuzz: expression_fuzz" fuzz expression_fuzz 30 "${expressions}"

echo "== stage times"
printf '%s\n' "${timings[@]}"
echo "== total: ${SECONDS} s"
echo "== all tests passed"
