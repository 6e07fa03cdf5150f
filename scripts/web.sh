#!/usr/bin/env bash
# The browser build: installs what it needs (as root, like scripts/deps.sh), builds
# the libraries into the cache (scripts/web-libs.sh), the game to WebAssembly, and
# the page into build/web/ (cut font, icons, manifest, service worker, compressed
# copies of every file).
#   scripts/web.sh build
#   scripts/web.sh serve [--host ADDR] [--port N]   (builds first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
what="${1:-build}"
[ $# -gt 0 ] && shift
jobs="${FISH_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs # emcc's tools look for acorn there

# What the web build adds to the native build's packages.
packages=(emscripten chromium fonttools python3-pil brotli dpkg-dev nodejs npm)
scripts/deps.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The machine's own node and npm count as well as Debian's.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "error: these Debian packages are missing: ${missing[*]}" >&2
    echo "install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

cache="${FISH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fishgame-web}"
FISH_WEB_CACHE="$cache" scripts/web-libs.sh

out=build/web
cm=build/web-cmake
mkdir -p "$out" "$cm"
# The font, cut to the characters the game's texts use.
# (Replaced only when it changed: the page is linked again after it.)
/usr/bin/python3 scripts/web-font.py --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out "$cm/game.new.ttf" \
  --texts "$cm/texts.txt"
if cmp -s "$cm/game.new.ttf" "$cm/game.ttf"; then rm "$cm/game.new.ttf"; else mv "$cm/game.new.ttf" "$cm/game.ttf"; fi
emcmake cmake -S . -B "$cm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFISH_WERROR=ON \
  -DFISH_WEB_LIBS="$cache/current.cmake" -DFISH_WEB_FONT="$PWD/$cm/game.ttf" >/dev/null
cmake --build "$cm" --parallel "$jobs" --target fishgame

# The page: the game, its shell, icons, manifest and service worker.
cp "$cm/App/fishgame.js" "$cm/App/fishgame.wasm" "$cm/App/fishgame.data" "$out/"
cp web/index.html "$out/"
/usr/bin/python3 scripts/web-page.py --out "$out" --icons "$root/web/icon.png"
# Compressed copies beside the originals: the server (and a static host) sends them.
for f in "$out"/*; do
  case "$f" in *.gz | *.br | *.png) continue ;; esac
  gzip -9 -k -f -n "$f"
  brotli -q 11 -f -k "$f"
done
echo "web: the page is in $out/"

if [ "$what" = serve ]; then
  exec node web/serve.mjs "$@"
fi
