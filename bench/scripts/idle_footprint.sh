#!/usr/bin/env bash
# Idle CPU and peak memory of the game, measured from outside (no timing inside any test).
# Starts tolvane under Xvfb (1280 x 1024) for SECONDS (15) with no input, three times, and prints
# the medians of: CPU share of one core over the whole run, from 1 s to 4 s (only the decorative
# twinkle moves; it rests after 4 s without input) and after the first 5 s (read from
# /proc/PID/stat), and peak RSS (/usr/bin/time -v). With --headless the game runs without a window
# for the same number of frames a windowed run would draw at 60 fps.
# Targets: windowed idle CPU <= 1 % after 5 s without input, <= 15 % while only decoration runs,
# peak RSS < 80 MB; headless RSS < 40 MB. CPU shares are noisy on a shared machine: use medians.
#   bench/scripts/idle_footprint.sh [--headless] [--runs N] [--seconds S] [-- extra tolvane args]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
game="${TOLVANE_BIN:-$here/../../build/default/app/tolvane}"
seconds=15
runs=3
headless=0
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1 ;;
    --runs) runs="$2"; shift ;;
    --seconds) seconds="$2"; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$game" ] || { echo "no game at $game (build first)" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 1; }

tick=$(getconf CLK_TCK)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpu_ticks() { # utime + stime of a pid, in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}

one_run() {
  local log="$work/time.log" data="$work/data"
  rm -rf "$data"; mkdir -p "$data"
  if [ "$headless" = 1 ]; then
    /usr/bin/time -v -o "$log" "$game" --headless --frames $((seconds * 60)) --data-dir "$data" \
      "${extra[@]}" >/dev/null 2>&1
    echo "- - $(awk -F': ' '/Maximum resident/ { print $2 }' "$log") -"
    return
  fi
  /usr/bin/time -v -o "$log" "$game" --data-dir "$data" "${extra[@]}" >/dev/null 2>&1 &
  local timepid=$!
  local pid=""
  for _ in $(seq 50); do
    pid="$(pgrep -P "$timepid" || true)"
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "the game did not start" >&2; return 1; }
  # 1 s .. 4 s: start-up is over, decoration still moves; after 5 s without input it rests.
  sleep 1
  local t1; t1=$(cpu_ticks "$pid")
  sleep 3
  local t4; t4=$(cpu_ticks "$pid")
  sleep 1
  local t5; t5=$(cpu_ticks "$pid")
  sleep $((seconds - 5))
  local t15; t15=$(cpu_ticks "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait "$timepid" || true
  local user sys rss wall
  wall=$(awk -F': ' '/Elapsed/ { n = split($2, p, ":"); w = 0; for (i = 1; i <= n; ++i) w = w * 60 + p[i]; print w }' "$log")
  user=$(awk -F': ' '/User time/ { print $2 }' "$log")
  sys=$(awk -F': ' '/System time/ { print $2 }' "$log")
  rss=$(awk -F': ' '/Maximum resident/ { print $2 }' "$log")
  awk -v u="$user" -v s="$sys" -v t="$seconds" -v w="$wall" -v a="$t5" -v b="$t15" -v hz="$tick" -v r="$rss" \
    -v d1="$t1" -v d4="$t4" \
    'BEGIN { printf "%.2f %.2f %d %.2f\n", 100 * (u + s) / w, 100 * (b - a) / hz / (t - 5), r, 100 * (d4 - d1) / hz / 3 }'
}

results=()
for i in $(seq "$runs"); do
  if [ "$headless" = 1 ]; then
    line=$(one_run)
  else
    line=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -p game seconds headless extra work tick); $(declare -f one_run cpu_ticks); one_run")
  fi
  echo "run $i: cpu-whole% cpu-after-5s% peak-rss-KiB cpu-1s-to-4s% = $line"
  results+=("$line")
done
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf '%s\n' "${results[@]}" | awk '{ print $1 }' | median | xargs printf 'median CPU whole run:    %s %% of a core\n'
printf '%s\n' "${results[@]}" | awk '{ print $2 }' | median | xargs printf 'median CPU after 5 s:    %s %% of a core (target <= 1)\n'
[ "$headless" = 1 ] || printf '%s\n' "${results[@]}" | awk '{ print $4 }' | median | xargs printf 'median CPU 1 s .. 4 s:    %s %% of a core (decoration only; target <= 15)\n'
printf '%s\n' "${results[@]}" | awk '{ print $3 }' | median | awk '{ printf "median peak RSS:         %.1f MB (target < %d)\n", $1 * 1024 / 1e6, '"$([ "$headless" = 1 ] && echo 40 || echo 80)"' }'
