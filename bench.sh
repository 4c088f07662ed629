#!/usr/bin/env bash
# Prints what the game costs: start-up, CPU, memory, the slowest frame, the tables and the server.
# An argument picks benchmarks by a regular expression: ./bench.sh Fight. Windows open under Xvfb, drawn by the CPU:
# through SDL's software renderer, or with TESSBROOK_ROAD=default the way that the game picks by itself.
# Beside each figure stands the floor measured in the same process, one full frame copied to a window, and the ratio.
set -euo pipefail
cd "$(dirname "$0")"
. tools/scripts/setup.sh
install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" xvfb xauth
build release

# The server's benchmarks run on PostgreSQL too, beside SQLite, in a cluster of this run's own that syncs as a real one.
if [ -z "${TESSBROOK_TEST_POSTGRES:-}" ]; then
  . tools/scripts/postgres.sh
  POSTGRES_FSYNC=on start_postgres
fi

cd build
export SDL_FRAMEBUFFER_ACCELERATION=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
if [ "${TESSBROOK_ROAD:-software}" = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
# A process each, so that one's memory is not counted for the next.
for bench in tessbrook-bench tessbrook-pixman-bench; do
  bin/$bench --benchmark_list_tests --benchmark_filter="${1:-.}" 2>/dev/null | while read -r name; do
    xvfb-run -a -s '-screen 0 1280x720x24' bin/$bench --benchmark_filter="^$name\$" 2>/dev/null </dev/null |
      sed -e '/^-*$/d' -e '/^Benchmark  /d'
  done
done

# The pace of a plain player: fifteen game hours on five seeds at once, and no stage below 1000 may hold one of them
# for half an hour. It takes a few minutes.
if [[ Pacing =~ ${1:-.} ]]; then
  for seed in 1 2 3 4 5; do
    printf 'autoplay 15\nexpect not held-before 1000 30\n' | bin/tessbrook-drive --seed "$seed" >"pacing-$seed.log" 2>&1 &
  done
  failed=0
  for seed in 1 2 3 4 5; do
    wait -n || failed=1
  done
  for seed in 1 2 3 4 5; do
    echo "Pacing seed $seed: $(grep -h 'at stage' "pacing-$seed.log" | sed 's/^ *//')"
    echo "  $(grep -h 'longest hold' "pacing-$seed.log" | sed 's/^ *//')"
    grep -h 'error\|does not hold' "pacing-$seed.log" || true
  done
  [ "$failed" = 0 ] || { echo "Pacing: a stage below 1000 held a plain player for 30 minutes or more" >&2; exit 1; }
fi
