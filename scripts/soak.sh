#!/bin/sh
# Soak test: plays both bots (path and block) for a given number of frames each in the sanitizer
# build (ASan + UBSan + leak check), headless, on a throw-away data directory, and reports the
# resident memory once start-up is over (3 s in) and at the end of each run.
#   scripts/soak.sh FRAMES [PRESET]     e.g. scripts/soak.sh 40000; PRESET defaults to "sanitize"
# Exits 1 when a run fails (a sanitizer finding, a crash, a non-zero exit).
set -eu
cd "$(dirname "$0")/.."
frames=${1:?usage: scripts/soak.sh FRAMES [PRESET]}
preset=${2:-sanitize}
jobs=${SOAK_JOBS:-6}

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$jobs" --target tolvane >/dev/null
game=build/$preset/app/tolvane
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

status=0
for bot in path block; do
    log=$work/$bot.log
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --autoplay "$bot" --frames "$frames" \
        --seed 1 --data-dir "$work/data-$bot" >"$log" 2>&1 &
    pid=$!
    first="" last="" peak=0 samples=0
    while kill -0 "$pid" 2>/dev/null; do
        now=$(rss "$pid")
        if [ -n "$now" ]; then
            # "Start" is taken once start-up (content, sprites, sounds) is over, 3 s in.
            samples=$((samples + 1))
            if [ -z "$first" ] || [ "$samples" -eq 3 ]; then first=$now; fi
            last=$now
            [ "$now" -gt "$peak" ] && peak=$now
        fi
        sleep 1
    done
    rc=0
    wait "$pid" || rc=$?
    completed=$(grep -c -E '^(completed level|final score|game over)' "$log" || true)
    echo "$bot bot: $frames frames, exit $rc, RSS start ${first:-?} kB, end ${last:-?} kB, peak $peak kB," \
         "$completed result lines"
    if [ "$rc" -ne 0 ] || grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
        echo "$bot bot FAILED; the end of its log:"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
