#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game (see --help).
# The game's web service (events and leaderboards) is started beside it when nothing answers on its
# address yet ("webApi.baseUrl" of assets/settings.json), and stopped when the game ends.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target game game_service

address=$(python3 -c 'import json; print(json.load(open("assets/settings.json"))["webApi"]["baseUrl"])')
hostport=${address#http://}
hostport=${hostport%%/*}
if ! (exec 3<>"/dev/tcp/${hostport%:*}/${hostport##*:}") 2>/dev/null; then
  mkdir -p build/service
  build/dev/server/game_service --database build/service/game_service.db --seed assets/service/seed.json \
    >>build/service/service.log 2>&1 &
  service=$!
  trap 'kill "$service" 2>/dev/null || true' EXIT
fi
build/dev/game/game "$@"
