#!/usr/bin/env bash
# Prints what the game costs: start-up, CPU, memory, the slowest frame, the tables and the server.
# An argument picks benchmarks by a regular expression: ./bench.sh Fight. Windows open under Xvfb, drawn by the CPU.
set -euo pipefail
cd "$(dirname "$0")"
. tools/scripts/setup.sh
install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" xvfb xauth
build release

cd build
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# A process each, so that one's memory is not counted for the next.
bin/tessbrook-bench --benchmark_list_tests --benchmark_filter="${1:-.}" | while read -r name; do
  xvfb-run -a -s '-screen 0 1280x720x24' bin/tessbrook-bench --benchmark_filter="^$name\$" 2>/dev/null </dev/null | tail -n +4
done
