#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Flags go to the game: try ./play.sh --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
  cd "$root"
  . tools/scripts/setup.sh
  install_packages "${PACKAGES[@]}"
  build release tessbrook tessbrook-drive tessbrook-server
)
exec "$root/build/bin/tessbrook" "$@"
