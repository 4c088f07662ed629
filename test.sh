#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Flags go to ctest: ./test.sh -R summon.
# TESSBROOK_PRESET picks another build: dev (quick to compile) or sanitize.
set -euo pipefail
cd "$(dirname "$0")"
. tools/scripts/setup.sh
install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"

preset=${TESSBROOK_PRESET:-release}
find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 32 clang-format-14 --dry-run --Werror
build "$preset"
# The server's tests run on PostgreSQL too, in a cluster of this run's own, unless one is given.
if [ -z "${TESSBROOK_TEST_POSTGRES:-}" ]; then
  . tools/scripts/postgres.sh
  start_postgres
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --test-dir "$(build_folder "$preset")" \
  --output-on-failure --no-tests=error -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
