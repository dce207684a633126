#!/bin/sh
# The README's pictures: the headless runners play the magazine with key
# scripts and the screens are written, twice the size, into docs/images.
# The story's screens are reached by the walkthrough to Canada
# (tests/walkthroughs/canada.keys), which the tests keep in step with the
# story files.
# Usage: scripts/screenshots.sh [BUILD [OUT]]   (default: build docs/images)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
out=${2:-docs/images}
mkdir -p "$out"
out=$(cd "$out" && pwd)
disk="$build/disk"
bin="$build/bin"
walkthrough="$root/tests/walkthroughs/canada.keys"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The walkthrough's keys up to the line of the keys typed on page $1, that
# is, the keys that bring the story to that page.
keys_to_page() {
  awk -v page="$1" '
    { comment = $0; sub(/^[^#]*#[ ]*/, "", comment) }
    /#/ && comment == page { exit }
    { print }' "$walkthrough"
}

# shoot RUNNER NAME KEYS [EXPECTED-EVENT]: runs the runner with the keys and
# "shot:NAME" after them; the log must hold the expected event.
shoot() {
  runner=$1 name=$2 keys=$3 expected=${4:-}
  printf '%s\nshot:%s\n' "$keys" "$name" > "$work/$name.keys"
  "$bin/$runner" --dir "$disk" --keys "$work/$name.keys" --shots "$work" \
    --log "$work/$name.log" --seed 1850 >/dev/null
  if [ -n "$expected" ] && ! grep -q " $expected\$" "$work/$name.log"; then
    echo "screenshots: $name: the run never reached \"$expected\"; see $walkthrough" >&2
    exit 1
  fi
  "$bin/picture" preview "$work/$name.png" "$out/$name.png" --scale 2
  echo "$out/$name.png"
}

# The title stays three seconds: the screen after one of them.
"$bin/guide-headless" --dir "$disk" --max-ms 1000 --screen "$work/title.png" >/dev/null
"$bin/picture" preview "$work/title.png" "$out/title.png" --scale 2
echo "$out/title.png"

shoot guide-headless menu "" "open qlguide.cbf"
shoot story-headless story-page "$(keys_to_page 5)" "page 5"
# Page 6 offers Code Book, Continue and Quit, on Continue.
shoot story-headless code-book "$(keys_to_page 6; echo LEFT ENTER)" "page 6"
# Page 19 leads into decoding the letter; the first word decoded.
shoot story-headless decode "$(keys_to_page 19; echo 'ENTER ENTER "SAFETY" ENTER')" "page 19"
# Page 60 leads into the forest; a few steps north.
shoot story-headless forest "$(keys_to_page 60; echo ENTER UP SPACE UP SPACE UP SPACE UP SPACE UP SPACE)" "page 60"
