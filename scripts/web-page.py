#!/usr/bin/python3
"""Writes what makes build/web/ an installable page that works offline: the icons at
the sizes phones ask for (from web/icon.png, the game's own fish), the web app
manifest, and the service worker, whose cache is named after a hash of the build so
that a new build replaces the cached one."""
import argparse
import hashlib
import json
import pathlib

from PIL import Image

SIZES = [48, 72, 96, 144, 180, 192, 256, 384, 512]
GAME_FILES = ["index.html", "fishgame.js", "fishgame.wasm", "fishgame.data", "manifest.webmanifest"]

WORKER = """// The page's service worker: keeps the game's files for offline starts. The cache
// is named after the build, so a new build installs a new cache and drops the old.
const CACHE = 'fishgame-%(build)s';
const FILES = %(files)s;
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('fishgame-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
// The game's own files from the cache (the page's address as index.html); anything
// else from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit || fetch(event.request)));
});
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--icons", required=True, type=pathlib.Path, help="the square picture the icons are made from")
    a = ap.parse_args()
    art = Image.open(a.icons).convert("RGB")
    icons = []
    for size in SIZES:
        name = f"icon-{size}.png"
        art.resize((size, size), Image.LANCZOS).save(a.out / name, optimize=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    # The fish sits well inside the square, so the largest icon also serves as maskable.
    icons.append({"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"})
    manifest = {
        "name": "小鱼大冒险",
        "short_name": "小鱼大冒险",
        "description": "吃掉小鱼 · 长成大鱼 · 闯过三关",
        "lang": "zh-CN",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "background_color": "#0b3d5c",
        "theme_color": "#0b3d5c",
        "icons": icons,
    }
    (a.out / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=1) + "\n",
                                                 encoding="utf-8")
    files = GAME_FILES + [f"icon-{s}.png" for s in SIZES]
    digest = hashlib.sha256()
    for name in files:
        digest.update((a.out / name).read_bytes())
    worker = WORKER % {"build": digest.hexdigest()[:16], "files": json.dumps(files)}
    (a.out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
