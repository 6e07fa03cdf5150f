#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) on the C++ sources this branch changes against
# main, and on those changed in the working tree: the whole tree takes minutes, a
# branch's files seconds. A changed header is checked through the source of its name.
# usage: scripts/tidy.sh BUILD_DIR (a configured build with compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base"; git ls-files --others --exclude-standard; } |
    grep -E '^(Runtime|Script|Content|Demo|App)/.*\.(cpp|h)$' | sed 's/\.h$/.cpp/' | sort -u)
files=()
for f in "${changed[@]}"; do [ -f "$f" ] && files+=("$f"); done
[ ${#files[@]} -eq 0 ] && exit 0
echo "clang-tidy: ${#files[@]} changed source files"
printf '%s\n' "${files[@]}" | xargs -P "${FISH_JOBS:-4}" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null |
    grep -E 'warning:|error:' >&2 && { echo "clang-tidy found the above (.clang-tidy)" >&2; exit 1; }
exit 0
