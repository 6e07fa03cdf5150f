#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it, and names the files.
# scripts/format.sh formats them all.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "error: clang-format is missing (scripts/deps.sh installs it)" >&2
    exit 1
fi
differ=$(scripts/source-files.sh | xargs -P "${FISH_JOBS:-4}" -n 20 sh -c '
    for f in "$@"; do clang-format "$f" | cmp -s - "$f" || echo "$f"; done' sh | sort)
if [ -n "$differ" ]; then
    echo "these files are not formatted (run scripts/format.sh):" >&2
    echo "$differ" | sed 's/^/  /' >&2
    exit 1
fi
