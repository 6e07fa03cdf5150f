#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's source packages, with
# Emscripten, into a cache outside the checkout: one folder per library and Debian
# version, so a second build (or another checkout) reuses them. Prints nothing but
# progress; the folders are listed in "$cache/current.cmake" for the game's build.
#
# The sources are fetched with a private apt list and state folder under the
# cache: the system's apt configuration is never changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${FISH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fishgame-web}"
jobs="${FISH_JOBS:-$(nproc)}"
mkdir -p "$cache"
export NODE_PATH=/usr/share/nodejs # emcc's tools look for acorn there

# name in the cache = Debian source package
declare -A source=([sdl2]=libsdl2 [freetype]=freetype [sdl2_ttf]=libsdl2-ttf [box2d]=box2d [fmt]=fmtlib
  [imgui]=imgui)
order=(sdl2 freetype sdl2_ttf box2d fmt imgui)

apt_dir="$cache/apt"
A=(-o Dir::Etc::SourceList="$apt_dir/src.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)

# The Debian mirror the system already uses, for the source entry.
mirror() {
  local uri
  uri=$(grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -v security | head -1)
  [ -n "$uri" ] || uri=$(grep -hs '^deb ' /etc/apt/sources.list | awk '{print $2}' | head -1)
  echo "${uri:-http://deb.debian.org/debian}"
}
codename() { . /etc/os-release && echo "${VERSION_CODENAME:-bookworm}"; }

lists_fresh=0
refresh_lists() {
  [ "$lists_fresh" -eq 1 ] && return 0
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src $(mirror) $(codename) main" >"$apt_dir/src.list"
  timeout 120 apt-get "${A[@]}" -qq update && lists_fresh=1
}

# The version the source lists name now, or the newest one built before (offline).
version_of() {
  local name=$1 v=""
  if [ "$lists_fresh" -eq 1 ]; then
    v=$(apt-cache "${A[@]}" showsrc "${source[$name]}" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)
  fi
  if [ -z "$v" ]; then
    v=$(ls -d "$cache/$name"-*/.done 2>/dev/null | sed "s|$cache/$name-||; s|/.done||" | sort -V | tail -1)
  fi
  [ -n "$v" ] || { echo "error: no source version of ${source[$name]} (no network and nothing cached)" >&2; exit 1; }
  echo "$v"
}

# Fetches and unpacks (with Debian's patches) one source package into $work.
unpack() {
  local name=$1 version=$2 work=$3
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${A[@]}" -qq source --download-only "${source[$name]}=$version" >/dev/null 2>&1 &&
    dpkg-source -x --no-check ./*.dsc src >/dev/null)
}

emflags="-O2"
build_sdl2() {
  emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DCMAKE_C_FLAGS="$emflags" >/dev/null
  cmake --build "$1/out" --parallel "$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}
build_freetype() {
  emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="$emflags" >/dev/null
  cmake --build "$1/out" --parallel "$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}
# One source file: compiled directly against the two libraries above.
build_sdl2_ttf() {
  mkdir -p "$2/lib" "$2/include/SDL2"
  emcc $emflags -c "$1/SDL_ttf.c" -o "$1/SDL_ttf.o" -I"$sdl2_prefix/include/SDL2" \
    -I"$freetype_prefix/include/freetype2"
  emar rcs "$2/lib/libSDL2_ttf.a" "$1/SDL_ttf.o"
  cp "$1/SDL_ttf.h" "$2/include/SDL2/"
}
# With the game's own settings header: its user data holds a 64-bit handle on wasm32 too.
build_box2d() {
  emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBOX2D_USER_SETTINGS=ON \
    -DCMAKE_CXX_FLAGS="$emflags -I$root/web/box2d" >/dev/null
  cmake --build "$1/out" --parallel "$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}
build_fmt() {
  emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
    -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS="$emflags" >/dev/null
  cmake --build "$1/out" --parallel "$jobs" >/dev/null
  cmake --install "$1/out" >/dev/null
}

# Dear ImGui (the debug overlay) with its SDL backends, from the same source package.
build_imgui() {
  mkdir -p "$2/lib" "$2/include/imgui" "$1/obj"
  local f objs=()
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp \
    backends/imgui_impl_sdlrenderer.cpp; do
    em++ $emflags -std=c++17 -c "$1/$f" -o "$1/obj/$(basename "$f").o" -I"$1" -I"$1/backends" \
      -I/usr/include/stb -I"$sdl2_prefix/include/SDL2"
    objs+=("$1/obj/$(basename "$f").o")
  done
  emar rcs "$2/lib/libimgui.a" "${objs[@]}"
  cp "$1"/*.h "$1"/backends/imgui_impl_sdl.h "$1"/backends/imgui_impl_sdlrenderer.h "$2/include/imgui/"
}

out="$cache/current.cmake.new"
: >"$out"
# Once, here: version_of runs in a subshell of its own for each library.
refresh_lists 2>/dev/null || echo "web: the source lists cannot be fetched; using the cached libraries"
for name in "${order[@]}"; do
  version=$(version_of "$name")
  prefix="$cache/$name-$version"
  if [ ! -f "$prefix/.done" ]; then
    echo "web: building $name $version into $prefix"
    start=$SECONDS
    work="$cache/work/$name"
    unpack "$name" "$version" "$work" || { echo "error: cannot fetch ${source[$name]} $version" >&2; exit 1; }
    rm -rf "$prefix"
    "build_$name" "$work/src" "$prefix"
    rm -rf "$work"
    touch "$prefix/.done"
    echo "web: $name built in $((SECONDS - start)) s"
  fi
  declare "${name}_prefix=$prefix"
  echo "set(FISH_WEB_${name^^} \"$prefix\")" >>"$out"
done
# Header-only libraries: Debian's -dev packages, under one folder of their own so the
# wasm build does not see the rest of /usr/include.
headers="$cache/headers"
mkdir -p "$headers"
for d in nlohmann CLI stb; do ln -sfn "/usr/include/$d" "$headers/$d"; done
echo "set(FISH_WEB_HEADERS \"$headers\")" >>"$out"
# stb_image_write's code (screenshots), from the same Debian headers.
stb_version=$(dpkg-query -W -f='${Version}' libstb-dev)
stb="$cache/stb-$stb_version"
if [ ! -f "$stb/.done" ]; then
  mkdir -p "$stb/lib"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' >"$stb/stb.c"
  emcc $emflags -c "$stb/stb.c" -o "$stb/stb.o" -I/usr/include/stb
  emar rcs "$stb/lib/libstb.a" "$stb/stb.o"
  touch "$stb/.done"
fi
echo "set(FISH_WEB_STB \"$stb\")" >>"$out"
mv "$out" "$cache/current.cmake"
