#!/usr/bin/env bash
# scripts/check-layers.sh on small Script trees: one-way includes pass, any pair of
# folders that include each other (the top level counting as one) fails and is named.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
# case name | expected exit | the pair the failure names | files as path:included-path ...
check() {
    local name=$1 want=$2 pair=$3; shift 3
    local root; root=$(mktemp -d)
    mkdir -p "$root/scripts" && cp "$here/scripts/check-layers.sh" "$root/scripts/"
    for edge in "$@"; do
        local file=${edge%%:*} target=${edge#*:}
        mkdir -p "$root/$(dirname "$file")"
        echo "#include \"$target\"" >> "$root/$file"
    done
    local out rc
    out=$("$root/scripts/check-layers.sh" 2>&1); rc=$?
    if [ "$rc" -ne "$want" ] || { [ -n "$pair" ] && ! grep -qF "  $pair" <<<"$out"; }; then
        echo "FAIL $name: exit $rc (want $want)"; echo "$out"; failed=1
    fi
    rm -rf "$root"
}
check one_way 0 "" Script/Fish/Fish.cpp:Script/Shared/Role.h Script/Player/P.cpp:Script/Fish/Fish.h
check folders_both_ways 1 "Fish <-> Player" Script/Fish/Fish.cpp:Script/Player/P.h Script/Player/P.cpp:Script/Fish/Fish.h
check top_level_both_ways 1 "(top) <-> Event" Script/GameManager.cpp:Script/Event/E.h Script/Event/E.cpp:Script/GameManager.h
check within_a_folder 0 "" Script/Fish/A.cpp:Script/Fish/B.h Script/Fish/B.cpp:Script/Fish/A.h
exit $failed
