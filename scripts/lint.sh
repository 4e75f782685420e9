#!/usr/bin/env bash
# The lint stage of scripts/test.sh: the format check, the layering check and clang-tidy (.clang-tidy) over
# the project's sources in the dev build's compile_commands.json, in parallel. Needs only a configured
# dev build (it configures it); fails on the first stage that finds something. clang-tidy skips the
# translation units whose inputs are unchanged since they last passed (scripts/clang-tidy-cached.py; the
# inputs are what the dev build recorded each unit read, so a unit never built is always checked).
#   scripts/lint.sh                # everything
#   scripts/lint.sh --no-tidy      # the format and layering checks only
#   scripts/lint.sh --tidy-only    # clang-tidy only
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-all}

echo "== lint: configure dev"
cmake --preset dev >/dev/null

if [ "${mode}" != "--tidy-only" ]; then
  echo "== lint: format"
  scripts/format.sh --check
  echo "== lint: layers"
  scripts/check-layers.py build/dev
fi
[ "${mode}" = "--no-tidy" ] && exit 0

echo "== lint: clang-tidy"
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "${tidy}" ]; then
  echo "lint: clang-tidy is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# The build's flags are GCC's: clang does not know some of its warning options (the script passes
# -Wno-unknown-warning-option).
CLANG_TIDY="${tidy}" TIDY_JOBS="$(nproc)" scripts/clang-tidy-cached.py build/dev
