#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target game
exec build/dev/game/game "$@"
