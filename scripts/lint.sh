#!/usr/bin/env bash
# The lint stage of scripts/test.sh: the format check, the layering check and clang-tidy (.clang-tidy) over
# the project's sources in the dev build's compile_commands.json, in parallel. Needs only a configured
# dev build (it configures it); fails on the first stage that finds something.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== lint: format"
scripts/format.sh --check

echo "== lint: configure dev"
cmake --preset dev >/dev/null

echo "== lint: layers"
scripts/check-layers.py build/dev

echo "== lint: clang-tidy"
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "${tidy}" ]; then
  echo "lint: clang-tidy is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# The translation units of the repository's own sources (the database holds nothing else today; this
# keeps out anything generated into the build folder).
mapfile -d '' sources < <(python3 - "${PWD}" <<'PY'
import json, sys
root = sys.argv[1].rstrip("/") + "/"
for entry in json.load(open("build/dev/compile_commands.json")):
    path = entry["file"]
    if path.startswith(root) and not path.startswith(root + "build/"):
        sys.stdout.write(path + "\0")
PY
)
log=build/dev/clang-tidy.log
# The build's flags are GCC's: clang does not know some of its warning options.
status=0
printf '%s\0' "${sources[@]}" | xargs -0 -r -P "$(nproc)" -n 1 "${tidy}" -p build/dev --quiet \
  --extra-arg=-Wno-unknown-warning-option >"${log}" 2>&1 || status=$?
# clang counts the warnings it suppressed in headers outside the project; those lines say nothing.
findings=$(grep -vE '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' "${log}" || true)
if [ "${status}" -ne 0 ] || [ -n "${findings}" ]; then
  printf '%s\n' "${findings}"
  echo "lint: clang-tidy found problems in ${#sources[@]} translation units (log: ${log})" >&2
  exit 1
fi
echo "lint: clang-tidy: ${#sources[@]} translation units clean"
