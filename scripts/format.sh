#!/usr/bin/env bash
# Formats every source file in place with the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/source-files.sh | xargs -P "${FISH_JOBS:-4}" -n 40 clang-format -i
