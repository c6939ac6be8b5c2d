#!/usr/bin/env bash
# Installs what the browser build needs: Debian's emscripten (with node-acorn for its optimizer),
# Chromium for the browser test, and SDL2, Bullet, SQLite, zlib and libpng compiled to WebAssembly
# from Debian's own source packages into a cache folder (default: .cache/web-deps in the repository).
#
# Usage: [JOBS=N] tools/install-deps-web.sh [CACHE_DIR]
# Prints the cache folder's path on its last line. Exits 3, with one line saying why, where
# emscripten or the sources cannot be had from Debian's archive, so callers can skip the web build
# cleanly; a library that fails to build exits 1.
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
# One line saying why the web build cannot be made here, and the status callers skip on.
skip() {
  echo "install-deps-web: $1; the web build is skipped" >&2
  exit 3
}
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps-web: installing ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq || skip "cannot read Debian's archive"
  updated=1
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
    skip "cannot install ${missing[*]} from Debian's archive"
fi

# emscripten's optimizer finds acorn only through NODE_PATH. Debian's emscripten ships its system
# libraries prebuilt in a frozen cache of its own, so EM_CACHE stays unset.
export NODE_PATH=/usr/share/nodejs

prefix="$cache/prefix"
mkdir -p "$prefix"
# JOBS (as make's) limits the parallel compiles on a shared machine; all the cores by default.
jobs="${JOBS:-$(nproc)}"

# The libraries' sources come from Debian's archive, through a deb-src entry for this release's
# suites; the archive is read only when a library is not built yet.
sources_ready=0
ready_sources() {
  [ "$sources_ready" -eq 0 ] || return 0
  local src_list=/etc/apt/sources.list.d/liftyard-deb-src.sources
  if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
    echo "install-deps-web: adding Debian's source entries ($src_list)" >&2
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    "${sudo_cmd[@]}" tee "$src_list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    updated=0
  fi
  [ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq || skip "cannot read Debian's archive"
  sources_ready=1
}

# fetch SOURCE_PACKAGE: unpacks the package's source into $cache/src, read from the archive the
# first time. source_dir SOURCE_PACKAGE: the folder it is in.
source_dir() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n1; }
fetch() {
  local package="$1"
  mkdir -p "$cache/src"
  [ -z "$(source_dir "$package")" ] || return 0
  ready_sources
  (cd "$cache/src" && apt-get source --download-only "$package" >&2) ||
    skip "cannot fetch the source package $package from Debian's archive"
  (cd "$cache/src" && for dsc in "$package"_*.dsc; do dpkg-source -x --no-check "$dsc" >&2; done)
}

build_sdl2() {
  local dir
  dir="$(source_dir libsdl2)"
  echo "install-deps-web: building SDL2 from $(basename "$dir")" >&2
  # The answers to its configure checks, where they are known for this emscripten.
  local answers=()
  local known="$repo/tools/web/sdl2-checks-emscripten-$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p').cmake"
  [ ! -f "$known" ] || answers=(-C "$known")
  emcmake cmake "${answers[@]}" -S "$dir" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
  cmake --build "$cache/build/sdl2" -j "$jobs" >&2
  cmake --install "$cache/build/sdl2" >&2
}

build_bullet() {
  local dir
  dir="$(source_dir bullet)"
  echo "install-deps-web: building Bullet from $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF >&2
  # The game uses rigid bodies only: the three libraries of them and their headers, nothing else
  # of Bullet's (soft bodies, inverse dynamics, Bullet 3) is built.
  local libs=(LinearMath BulletCollision BulletDynamics) lib
  cmake --build "$cache/build/bullet" -j "$jobs" --target "${libs[@]}" >&2
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  for lib in "${libs[@]}"; do
    (cd "$dir/src" && find "$lib" -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  done
  cp "$dir/src/btBulletCollisionCommon.h" "$dir/src/btBulletDynamicsCommon.h" "$prefix/include/bullet/"
  # The library that marks Bullet as built comes last.
  for lib in "${libs[@]}"; do
    cp "$(find "$cache/build/bullet/src/$lib" -name "lib$lib.a" | head -n1)" "$prefix/lib/"
  done
}

build_sqlite3() {
  local dir
  dir="$(source_dir sqlite3)"
  echo "install-deps-web: building SQLite from $(basename "$dir")" >&2
  # The amalgamation is made by the source package's own build; one file is all the module needs.
  mkdir -p "$cache/build/sqlite3" "$prefix/lib" "$prefix/include"
  if [ ! -f "$cache/build/sqlite3/sqlite3.c" ]; then
    (cd "$cache/build/sqlite3" && "$dir/configure" --disable-tcl >&2 && make sqlite3.c >&2)
  fi
  emcc -O2 -c "$cache/build/sqlite3/sqlite3.c" -o "$cache/build/sqlite3/sqlite3.o" \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  cp "$cache/build/sqlite3/sqlite3.h" "$prefix/include/"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite3/sqlite3.o"
}

# Screenshots are PNG files on every platform: zlib and libpng, also from Debian's sources.
build_zlib() {
  local dir
  dir="$(source_dir zlib)"
  echo "install-deps-web: building zlib from $(basename "$dir")" >&2
  # Debian's zlib source leaves out the Windows files its CMake build lists, so its C files are
  # compiled directly.
  mkdir -p "$cache/build/zlib" "$prefix/lib" "$prefix/include"
  # The source package keeps its configuration header as zconf.h.in.
  cp "$dir/zconf.h.in" "$cache/build/zlib/zconf.h"
  local names=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
    uncompr zutil)
  printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} \
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$cache/build/zlib" -c "$dir/{}.c" -o "$cache/build/zlib/{}.o"
  cp "$dir/zlib.h" "$cache/build/zlib/zconf.h" "$prefix/include/"
  local objects=("${names[@]/%/.o}")
  emar rcs "$prefix/lib/libz.a" "${objects[@]/#/$cache/build/zlib/}"
}

build_libpng() {
  local dir
  dir="$(source_dir libpng1.6)"
  echo "install-deps-web: building libpng from $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$cache/build/libpng" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY="" >&2
  cmake --build "$cache/build/libpng" -j "$jobs" >&2
  cmake --install "$cache/build/libpng" >&2
}

# Each library is built once, marked by the file it installs last. Every missing source is
# fetched first (one read of the archive); then the libraries build side by side, since SDL2's
# and libpng's configure steps try their checks one at a time. libpng needs zlib first.
chains=()
[ -f "$prefix/lib/libSDL2.a" ] || { fetch libsdl2; chains+=(build_sdl2); }
[ -f "$prefix/lib/libBulletDynamics.a" ] || { fetch bullet; chains+=(build_bullet); }
[ -f "$prefix/lib/libsqlite3.a" ] || { fetch sqlite3; chains+=(build_sqlite3); }
png=()
[ -f "$prefix/lib/libz.a" ] || { fetch zlib; png+=(build_zlib); }
[ -f "$prefix/lib/libpng16.a" ] || { fetch libpng1.6; png+=(build_libpng); }
[ ${#png[@]} -eq 0 ] || chains+=("${png[*]}")
pids=()
for chain in "${chains[@]}"; do
  (for step in $chain; do "$step"; done) &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$?; done
if [ "$failed" -ne 0 ]; then
  echo "install-deps-web: a library failed to build (status $failed); its output is above" >&2
  exit 1
fi

echo "$cache"
