#!/usr/bin/env bash
# Installs what the browser build needs: Debian's emscripten (with node-acorn for its optimizer),
# Chromium for the browser test, and SDL2, Bullet and SQLite compiled to WebAssembly from Debian's
# own source packages into a cache folder (default: .cache/web-deps in the repository).
#
# Usage: tools/install-deps-web.sh [CACHE_DIR]
# Prints the cache folder's path on its last line. Exits 3, with one line saying why, where
# emscripten cannot be installed, so callers can skip the web build cleanly.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="${1:-$repo/.cache/web-deps}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

# tcl: SQLite's build generates its one-file source with tclsh.
packages=(emscripten node-acorn chromium dpkg-dev cmake ninja-build python3 tcl)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps-web: installing ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  updated=1
  if ! "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
    echo "install-deps-web: cannot install ${missing[*]} from Debian's archive; the web build is skipped" >&2
    exit 3
  fi
fi

# emscripten's optimizer finds acorn only through NODE_PATH. Debian's emscripten ships its system
# libraries prebuilt in a frozen cache of its own, so EM_CACHE stays unset.
export NODE_PATH=/usr/share/nodejs

# The libraries' sources come from Debian's archive, through a deb-src entry for its suites.
src_list=/etc/apt/sources.list.d/liftyard-deb-src.sources
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  echo "install-deps-web: adding Debian's source entries ($src_list)" >&2
  "${sudo_cmd[@]}" tee "$src_list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  updated=0
fi
[ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq

# build_library NAME SOURCE_PACKAGE STAMP_FILE CMAKE_ARGS...: unpacks the source package once and
# installs its WebAssembly build into $cache/prefix.
prefix="$cache/prefix"
mkdir -p "$prefix"
unpack() {
  local package="$1"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" 2>/dev/null | head -n1)"
  if [ -z "$dir" ]; then
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source --download-only "$package" >&2 &&
      for dsc in "$package"_*.dsc; do dpkg-source -x --no-check "$dsc" >&2; done)
    dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)"
  fi
  echo "$dir"
}

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  dir="$(unpack libsdl2)"
  echo "install-deps-web: building SDL2 from $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
  cmake --build "$cache/build/sdl2" >&2
  cmake --install "$cache/build/sdl2" >&2
fi

if [ ! -f "$prefix/lib/libBulletDynamics.a" ]; then
  dir="$(unpack bullet)"
  echo "install-deps-web: building Bullet from $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF >&2
  cmake --build "$cache/build/bullet" >&2
  cmake --install "$cache/build/bullet" >&2
fi

if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  dir="$(unpack sqlite3)"
  echo "install-deps-web: building SQLite from $(basename "$dir")" >&2
  # The amalgamation is made by the source package's own build; one file is all the module needs.
  mkdir -p "$cache/build/sqlite3"
  if [ ! -f "$cache/build/sqlite3/sqlite3.c" ]; then
    (cd "$cache/build/sqlite3" && "$dir/configure" --disable-tcl >&2 && make sqlite3.c >&2)
  fi
  emcc -O2 -c "$cache/build/sqlite3/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o" \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$cache/build/sqlite3/sqlite3.h" "$prefix/include/"
fi

# Screenshots are PNG files on every platform: zlib and libpng, also from Debian's sources.
if [ ! -f "$prefix/lib/libz.a" ]; then
  dir="$(unpack zlib)"
  echo "install-deps-web: building zlib from $(basename "$dir")" >&2
  # Debian's zlib source leaves out the Windows files its CMake build lists, so its C files are
  # compiled directly.
  mkdir -p "$cache/build/zlib" "$prefix/lib" "$prefix/include"
  # The source package keeps its configuration header as zconf.h.in.
  cp "$dir/zconf.h.in" "$cache/build/zlib/zconf.h"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$cache/build/zlib" -c "$dir/$c.c" -o "$cache/build/zlib/$c.o"
    objects+=("$cache/build/zlib/$c.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$dir/zlib.h" "$cache/build/zlib/zconf.h" "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libpng16.a" ]; then
  dir="$(unpack libpng1.6)"
  echo "install-deps-web: building libpng from $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$cache/build/libpng" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY="" >&2
  cmake --build "$cache/build/libpng" >&2
  cmake --install "$cache/build/libpng" >&2
fi

echo "$cache"
