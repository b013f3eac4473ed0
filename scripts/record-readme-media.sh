#!/usr/bin/env bash
# Usage: scripts/record-readme-media.sh [BUILD_DIR]
# Remakes the README's pictures:
#   docs/brindlow-hover.gif  the pointer visiting each shape, recorded headless in simulated time
#                            by tools/record, 25 frames per second, at 75 % size;
#   docs/screenshot.png      the real program at rest under a virtual display, with its frame.
# Builds `record` and `brindlow` in BUILD_DIR (default: the release preset's build/release; any
# other directory is configured as a release build). Needs ImageMagick and what
# scripts/with-display.sh needs. JOBS sets the build's parallelism (default 2).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
jobs=${JOBS:-2}

for tool in cmake convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "record-readme-media: '$tool' is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  if [[ "$build" == "$root/build/release" ]]; then
    (cd "$root" && cmake --preset release)
  else
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
  fi
fi
cmake --build "$build" --target record brindlow -j "$jobs"

work=$(mktemp -d "${TMPDIR:-/tmp}/readme-media.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"

"$build/tools/record/record" "$work/frames"
echo "assembling docs/brindlow-hover.gif (takes a minute or two)"

# One palette for the whole picture, taken from every twelfth frame, and no dithering: unchanged
# areas then stay identical from frame to frame, which is what keeps the optimised file small
# (per-frame palettes with dithering make every frame differ everywhere and the file several MB).
frames=("$work"/frames/frame-*.png)
samples=()
for ((i = 0; i < ${#frames[@]}; i += 12)); do samples+=("${frames[i]}"); done
convert "${samples[@]}" -resize 75% -append +dither -colors 255 -unique-colors "$work/palette.png"
convert -delay 4 -loop 0 "${frames[@]}" -resize 75% +dither -remap "$work/palette.png" \
  -layers Optimize "$root/docs/brindlow-hover.gif"

echo "taking docs/screenshot.png"
BRINDLOW="$build/brindlow" "$root/scripts/with-display.sh" "$root/scripts/screenshot.sh" \
  "$root/docs/screenshot.png"

ls -l "$root/docs/brindlow-hover.gif" "$root/docs/screenshot.png"
