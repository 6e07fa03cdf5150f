#!/usr/bin/env bash
# Lists the project's C++ sources (headers and sources of every layer, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=()
for d in Runtime Script Content Demo App tests bench; do [ -d "$d" ] && dirs+=("$d"); done
find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort
