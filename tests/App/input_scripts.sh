#!/usr/bin/env bash
# Input scripts given to the game's command line: a table of scripts with the exit
# code each must give, and what a good one must do. Each case is a test of its own
# (the game takes seconds to start under the sanitizers, so ctest runs them side by side).
# Usage: input_scripts.sh FISHGAME CASE   (CASE: one of the names in the table below)
set -uo pipefail
game="$1"
case_name="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/folder" "$work/shots"
echo '{"HasSeenTutorial":1}' > "$work/data/settings.json"

# The game on one script, headless in "1-1"; fails unless it exits with the expected code.
run() {
  local expected="$1" script="$2"
  shift 2
  "$game" --headless --scene 1-1 --size 320x180 --data-dir "$work/data" --input-script "$script" "$@" \
    > "$work/out" 2> "$work/err"
  local code=$?
  cat "$work/err" >&2
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL $case_name: exit code $code, expected $expected"
    exit 1
  fi
}
script() { printf "$1" > "$work/script"; echo "$work/script"; }
# The last screenshot of a run with --screenshot-every: how far it went.
last_shot() {
  local last
  last=$(ls "$work/shots" | sort | tail -1)
  [ "$last" = "$1" ] || { echo "FAIL $case_name: last screenshot $last, expected $1"; exit 1; }
}

case "$case_name" in
  folder) run 2 "$work/folder" ;;
  missing) run 2 "$work/none.txt" ;;
  huge_frame_tap) run 2 "$(script '9223372036854775807 key tap A\n')" ;;
  huge_frame_click) run 2 "$(script '9223372036854775806 pointer click 1 2\n')" ;;
  raw_bytes)
    run 2 "$(script '1 key down \033[2J\033]0;x\007\n')"
    if grep -q $'\033' "$work/err"; then
      echo "FAIL $case_name: the error message passes an escape byte to the terminal"
      exit 1
    fi
    ;;
  byte_order_mark) run 0 "$(script '\357\273\277# saved by an editor\n3 key tap M\n5 quit\n')" ;;
  # A panel button pressed while a second pointer misses every element (a use-after-free once).
  panel_button_two_pointers)
    run 0 "$(script '228 pointer move 1317.8 177.7\n256 key tap Escape\n266 touch move 1 599.0 -63.1\n327 pointer click 606.0 402.0\n')" \
      --frames 400
    ;;
  # Without --frames a headless run lasts to the script's end, past the usual 600 frames.
  runs_to_late_quit)
    run 0 "$(script '700 key tap M\n901 quit\n')" --screenshot-every 300 "$work/shots"
    last_shot frame-000900.png
    ;;
  runs_to_last_command)
    run 0 "$(script '900 key down M\n')" --screenshot-every 300 "$work/shots"
    last_shot frame-000900.png
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "ok   $case_name"
