#!/usr/bin/env bash
# Formats the tracked C++ sources (or the files given) with the repository's .clang-format.
#   scripts/format.sh            rewrites every file that is not formatted
#   scripts/format.sh --check    changes nothing; lists the files that are not formatted and fails
# The layout is clang-format 14's (Debian's clang-format package); other versions lay some code out apart.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
tool=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "${tool}" ]; then
  echo "format: clang-format is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if ! "${tool}" --version | grep -q "version 14\."; then
  echo "format: warning: $("${tool}" --version) is not clang-format 14; its layout may differ" >&2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
fi
jobs=$(nproc)

if ! ${check}; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -P "${jobs}" -n 16 "${tool}" -i --style=file
  exit 0
fi

unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -r -P "${jobs}" -n 16 sh -c '
  tool=$1; shift
  for file; do "${tool}" --style=file "${file}" | cmp -s - "${file}" || echo "${file}"; done' sh "${tool}" | sort)
if [ -z "${unformatted}" ]; then
  echo "format: ${#files[@]} files formatted"
  exit 0
fi
count=$(wc -l <<<"${unformatted}")
echo "format: ${count} of ${#files[@]} files are not formatted (fix them with scripts/format.sh):"
sed 's/^/  /' <<<"${unformatted}"
# The first differences, to show what the formatter wants.
while IFS= read -r file; do
  "${tool}" --style=file "${file}" | diff -u --label "${file}" --label "${file} (formatted)" "${file}" - || true
done <<<"${unformatted}" | head -n 60
exit 1
