#!/usr/bin/env bash
# Writes tools/link/hot-code.txt, the functions that the game runs from its launch to its title and through a fight,
# the costliest first. The release build lays them out in that order at the front of the code, so the pages that the
# game runs lie together and the rest is never read into its memory. Run it again after a large change to what the
# start or a fight runs: a name that is no longer there is passed over, and a new function is only placed with the rest.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "${1:-}" != --in-display ]; then
  . tools/scripts/setup.sh
  install_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" xvfb xauth valgrind
  build release
  exec xvfb-run -a -s '-screen 0 1280x720x24' "$PWD/tools/link/order.sh" --in-display
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$PWD/tools/link/hot-code.txt
cd build
export SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
grind() {
  local name=$1
  shift
  exec valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/$name.%p.out" "$@"
}

# The player's program until its title is up, first on new data and then on the data that it made.
start() {
  grind "$1" bin/tessbrook --verbose --data-dir "$work/data-$road" >"$work/$1.log" 2>&1 &
  local pid=$!
  until grep -qx ready "$work/$1.log"; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/$1.log" >&2; exit 1; }
    sleep 0.5
  done
  kill -TERM "$pid"
  wait "$pid" || true
}

for road in software default; do
  if [ "$road" = software ]; then export SDL_RENDER_DRIVER=software; else unset SDL_RENDER_DRIVER; fi
  start "start-$road"
  start "again-$road"
  (grind "fight-$road" bin/tessbrook-bench --benchmark_filter='^PlayInWindow/(Fight|FightWithSkills)/' >/dev/null)
done

# What each function of the two programs cost itself, over every run. Callgrind names a function, an object and a
# file in full once and by number after that; the line after a call holds the call's cost, which is not the caller's.
awk '
  function named(table, text,   id, rest) {
    id = substr(text, 2, index(text, ")") - 2)
    rest = substr(text, index(text, ")") + 2)
    if (rest != "") names[table, id] = rest
    return names[table, id]
  }
  FNR == 1 { delete names; object = ""; function_ = ""; call = 0 }
  /^ob=/ { object = named("ob", substr($0, 4)); next }
  /^cob=/ { named("ob", substr($0, 5)); next }
  /^fn=/ { function_ = named("fn", substr($0, 4)); next }
  /^cfn=/ { named("fn", substr($0, 5)); next }
  /^calls=/ { call = 1; next }
  /^[0-9+*-]/ {
    if (call) { call = 0; next }
    if (object ~ /\/tessbrook(-bench)?$/) {
      name = function_
      sub(/'\''[0-9]+$/, "", name)
      cost[name] += $2
    }
  }
  END { for (name in cost) print cost[name], name }
' "$work"/*.out | sort -k1,1nr -k2 | awk '!seen[$2]++ { print $2 }' >"$out"
echo "$(wc -l <"$out") functions in $out"
