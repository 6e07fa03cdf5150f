#!/usr/bin/env bash
# Remakes web/icon.png, the page's icon: the player's fish as the first tutorial
# page draws it, cut square from a large headless screenshot of the native build.
#   scripts/web-icon.sh [path of a native fishgame]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/App/fishgame}"
tmp=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$game" --headless --scene 1-1 --frames 200 --size 2560x1440 --data-dir "$tmp/data" \
  --screenshot "$tmp/shot.png"
/usr/bin/python3 - "$tmp/shot.png" web/icon.png <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
shot.crop((1146, 342, 1434, 630)).resize((512, 512), Image.LANCZOS).save(sys.argv[2], optimize=True)
PY
rm -rf "$tmp"
