#!/usr/bin/env bash
# How hard the levels are for a newcomer: the novice autopilot plays each level
# headless with seeds 1, 2 and 3 and the figures come out as a table; then the
# expert autopilot plays every level with the same seeds, which it should complete.
#
#   scripts/novice-figures.sh [path/to/fishgame]   (default: build/release/App/fishgame)
#
# Every run starts from an empty data folder, as a first-time player does (the
# first-run tutorial is paged through). The first minute is a run of its own with
# --seconds 60: runs are deterministic, so it is the first minute of the long one.
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/App/fishgame}"
if [ ! -x "$game" ]; then
  echo "no game at $game: cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
seeds=(1 2 3)

# run NAME ARGS...: the game's output of one run, kept in $work/NAME.out.
run() {
  local name="$1"
  shift
  "$game" --headless --data-dir "$work/$name.data" --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>&1 || true
}
field() { # field NAME PATTERN: the first match of a sed pattern in a run's summary
  sed -nE "s/^Autopilot summary: .*$2.*/\1/p" "$work/$1.out" | head -n 1
}

# The 1-1 puzzle at once: test key 4 once the level runs (after the first-run tutorial).
printf '600 key tap Alpha4\n' >"$work/puzzle.txt"

# Every novice run of a level and size, the seeds side by side.
novice_case() { # novice_case ID SECONDS ARGS...
  local id="$1" seconds="$2"
  shift 2
  for s in "${seeds[@]}"; do
    run "$id-$s-start" --autopilot-style novice --seconds 1 --seed "$s" "$@" &
    run "$id-$s-minute" --autopilot-style novice --seconds 60 --seed "$s" "$@" &
    run "$id-$s" --autopilot-style novice --seconds "$seconds" --seed "$s" "$@" &
  done
  wait
}
novice_case 1-1-wide 300 --scene 1-1 --size 1280x720
novice_case 1-1-tall 300 --scene 1-1 --size 720x1280
novice_case 1-2 420 --scene 1-2
novice_case 1-3 420 --scene 1-3
puzzle_sizes=(1280x720 720x1280 480x854)
for size in "${puzzle_sizes[@]}"; do
  for s in "${seeds[@]}"; do
    run "puzzle-$size-$s" --autopilot-style novice --seconds 110 --seed "$s" --scene 1-1 --size "$size" \
      --test-mode --input-script "$work/puzzle.txt" &
  done
done
wait

row() { # row ID LABEL BUDGET
  local id="$1" label="$2" budget="$3"
  for s in "${seeds[@]}"; do
    local out="$id-$s" score outcome time start lives minute done_in alive
    score="$(field "$out" 'score ([0-9]+),')"
    outcome="$(field "$out" 'outcome: (.*)$')"
    time="$(field "$out" 'game time ([0-9.]+) s')"
    start="$(field "$id-$s-start" 'lives left ([0-9]+),')"
    lives="$(field "$id-$s-minute" 'lives left ([0-9]+),')"
    minute="$(field "$id-$s-minute" 'outcome: (.*)$')"
    if [ "$outcome" = "level complete" ]; then done_in="$time s"; else done_in="no: $outcome at $time s (of $budget)"; fi
    if [ "$minute" = "game over" ]; then alive=no; else alive=yes; fi
    printf '| %s | %s | %s | %s | %s | %s |\n' "$label" "$s" "${score:-?}" "$done_in" \
      "$(( ${start:-0} - ${lives:-0} ))" "$alive"
  done
}

echo "Novice autopilot (--autopilot-style novice), seeds 1-3"
echo
echo "| level | seed | score | completed in | lives lost in the first 60 s | alive at 60 s |"
echo "|---|---|---|---|---|---|"
row 1-1-wide '"1-1" 1280×720' 300
row 1-1-tall '"1-1" 720×1280' 300
row 1-2 '"1-2" 1280×720' 420
row 1-3 '"1-3" 1280×720' 420
echo
echo "| puzzle in \"1-1\" (test key 4) | seed | every hole filled after |"
echo "|---|---|---|"
for size in "${puzzle_sizes[@]}"; do
  for s in "${seeds[@]}"; do
    out="$work/puzzle-$size-$s.out"
    filled="$(sed -nE 's/^Autopilot puzzle: every hole filled after ([0-9.]+) s/\1/p' "$out" | head -n 1)"
    if [ -z "$filled" ]; then
      result="$(sed -nE 's/^Autopilot puzzle: (.*)/\1/p' "$out" | head -n 1)"
      filled="not filled (${result:-no puzzle started})"
    elif awk -v t="$filled" 'BEGIN { exit !(t > 90) }'; then
      filled="$filled s (over the 90 s budget)"
    else
      filled="$filled s"
    fi
    printf '| %s | %s | %s |\n' "${size/x/×}" "$s" "$filled"
  done
done

# The expert: it should complete every level, whatever the seed.
for level in 1-1 1-2 1-3; do
  for s in "${seeds[@]}"; do
    run "expert-$level-$s" --autopilot --seconds 900 --seed "$s" --scene "$level" &
  done
done
wait
echo
echo "| expert autopilot (--autopilot) | seed | score | outcome | game time |"
echo "|---|---|---|---|---|"
for level in 1-1 1-2 1-3; do
  for s in "${seeds[@]}"; do
    printf '| "%s" | %s | %s | %s | %s s |\n' "$level" "$s" "$(field "expert-$level-$s" 'score ([0-9]+),')" \
      "$(field "expert-$level-$s" 'outcome: (.*)$')" "$(field "expert-$level-$s" 'game time ([0-9.]+) s')"
  done
done
