#!/usr/bin/env bash
# CPU cost of a drawn window frame for each SDL renderer, under Xvfb (1280 x 1024, no GPU): the block
# autoplay bot plays FRAMES frames (every frame moves, so every frame is drawn and presented) with
# the accelerated (OpenGL) and the software renderer; prints CPU ms per frame, wall fps and peak RSS,
# median of RUNS runs. Used to choose the renderer (engine/render/README.md).
#   bench/scripts/renderer_cost.sh [FRAMES] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${TOLVANE_BIN:-$here/../../build/default/app/tolvane}"
frames="${1:-600}"
runs="${2:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for driver in opengl software; do
  rows=()
  for _ in $(seq "$runs"); do
    rm -rf "$work/data"; mkdir -p "$work/data"
    SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v -o "$work/t" \
      "$game" --autoplay block --frames "$frames" --seed 7 --data-dir "$work/data" >/dev/null 2>&1 || true
    rows+=("$(awk -F': ' -v f="$frames" '
      /User time/ { u = $2 } /System time/ { s = $2 } /Maximum resident/ { r = $2 }
      /Elapsed/ { n = split($2, p, ":"); w = 0; for (i = 1; i <= n; ++i) w = w * 60 + p[i] }
      END { printf "%.3f %.1f %.1f\n", 1000 * (u + s) / f, f / w, r * 1024 / 1e6 }' "$work/t")")
  done
  printf '%s\n' "${rows[@]}" | sort -g | awk -v d="$driver" '{ v[NR] = $0 } END {
    split(v[int((NR + 1) / 2)], m, " ");
    printf "%-9s CPU %6.2f ms/frame (incl. start-up)  %5.1f fps  peak RSS %5.1f MB\n", d, m[1], m[2], m[3] }'
done
