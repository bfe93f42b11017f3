#!/usr/bin/env bash
# Installs the browser toolchain and builds the libraries the game links (SDL2 and its image,
# mixer and font add-ons, FreeType, Box2D, SQLite) from their Debian source packages, static,
# with emscripten, into a prefix in the user's cache folder. Built once: later runs (and fresh
# clones) find the prefix by its key and reuse it. Prints the prefix on its last line.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

log() { echo "web-deps: $*" >&2; }

tools=(emscripten chromium nodejs ninja-build tcl dpkg-dev cmake python3 nlohmann-json3-dev
  fonts-comfortaa fonts-dejavu-core
  # The page's content: sounds as Ogg Vorbis (oggenc), the font cut to the game's glyphs.
  vorbis-tools python3-fonttools)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some machines carry a node that bundles its own npm; Debian's npm would conflict with it.
command -v npm >/dev/null || missing+=(npm)
updated=0
apt_update() {
  if [ "$updated" -eq 0 ]; then $sudo apt-get update -qq; updated=1; fi
}
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  apt_update
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The Debian packages whose sources we build: source name and the binary whose version keys it.
sources=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev box2d:libbox2d-dev sqlite3:libsqlite3-dev)

candidate() { apt-cache policy "$1" | awk '/Candidate:/ {print $2}'; }

versions=""
for s in "${sources[@]}"; do
  v="$(candidate "${s#*:}")"
  if [ -z "$v" ] || [ "$v" = "(none)" ]; then
    apt_update
    v="$(candidate "${s#*:}")"
  fi
  versions+="${s%%:*}=$v "
done
emver="$(emcc --version 2>/dev/null | head -1)"
# The script by its content alone: a clone in another folder finds the same prefix.
key="$( (echo "$versions"; echo "$emver"; sha256sum <"$here/deps.sh") | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/cakeshop"
prefix="$cache/web-deps-$key"
mkdir -p "$cache"
# One build of a prefix at a time: a second build started meanwhile waits, then reuses it.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  log "reusing $prefix"
  echo "$prefix"
  exit 0
fi

# Debian's source packages need a deb-src entry: add one for bookworm main when none is there.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  log "adding a deb-src entry for bookworm main (/etc/apt/sources.list.d/debian-src.sources)"
  $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  updated=0
fi
apt_update

export NODE_PATH=/usr/share/nodejs
jobs="${CAKE_JOBS:-$(nproc)}"
work="$cache/web-src-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
start=$(date +%s)

version_of() { for s in $versions; do [ "${s%%=*}" = "$1" ] && echo "${s#*=}"; done; }
# Fetches and unpacks one source package at the version the key names; prints its folder. apt
# checks what it fetches against the archive's signed index.
unpack() {
  local name="$1" version
  version="$(version_of "$1")"
  (cd "$work" && apt-get source --download-only -qq -o APT::Sandbox::User=root "$name=$version" >&2 &&
    dpkg-source -x "${name}_${version#*:}.dsc" "$name" >"$name.unpack.log" 2>&1) ||
    { echo "web-deps: cannot fetch or unpack $name $version" >&2; return 1; }
  echo "$work/$name"
}

# Small code: every library compiled for size and kept as LLVM bitcode, so that the game's
# link optimises it with the game's own code and drops what the game never calls.
lib_cflags="-Oz -DNDEBUG -flto"
cmake_lib() {
  local src="$1"
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$lib_cflags" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$src/configure.log" 2>&1 ||
    { tail -30 "$src/configure.log" >&2; return 1; }
  cmake --build "$src/build-web" -j"$jobs" >"$src/build.log" 2>&1 ||
    { tail -30 "$src/build.log" >&2; return 1; }
  cmake --install "$src/build-web" >/dev/null
}

timed() {
  local t0=$(date +%s)
  "$@"
  log "$2 built in $(( $(date +%s) - t0 )) s"
}

# SDL's resampler tables (20 KB of floats, nearly 18 KB brotli in the page's first download)
# are made on the first resampling instead, by SDL's own generator of them: its code up to its
# main() becomes the header, filling the same tables in the same way.
resampler_at_first_use() {
  local src="$1" audio="$1/src/audio"
  { echo '#include <math.h>'
    sed -n '/^#define RESAMPLER_ZERO_CROSSINGS/,/^int main(void)/p' \
      "$src/build-scripts/gen_audio_resampler_filter.c" | sed '$d'
    cat <<'C'
static int ResamplerFilterReady(void)
{
    static int ready = 0;
    if (!ready) {
        PrepareResampleFilter();
        ready = 1;
    }
    return ready;
}
C
  } >"$audio/SDL_audio_resampler_filter.h"
  grep -q 'static float ResamplerFilter\[' "$audio/SDL_audio_resampler_filter.h" &&
    sed -i 's/^    const int paddinglen = ResamplerPadding(inrate, outrate);$/    const int filterready = ResamplerFilterReady();\n&/' \
      "$audio/SDL_audiocvt.c" &&
    grep -q 'filterready = ResamplerFilterReady' "$audio/SDL_audiocvt.c" ||
    { echo "web-deps: SDL's resampler is not where it was" >&2; return 1; }
}
build_sdl2() {
  local src
  src="$(unpack libsdl2)"
  resampler_at_first_use "$src"
  # Only what a one-finger game in a page uses: no joysticks, haptics, sensors, power or
  # locale queries, no threads, and no audio or video drivers beyond the browser's.
  cmake_lib "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF
}
build_freetype() {
  local src
  src="$(unpack freetype)"
  # TrueType fonts alone: the drivers of every other font format, the SDF and SVG renderers,
  # compressed fonts and font variations left out; and the Adobe glyph list (55 KB of glyph
  # names, for fonts that have no character map: the game's font has one).
  sed -i -E '/FT_USE_MODULE/{/(autofit_module|tt_driver|psnames_module|sfnt_module|ft_smooth_renderer)_class/!d}' \
    "$src/include/freetype/config/ftmodule.h"
  sed -i -E 's@^#define (FT_CONFIG_OPTION_USE_LZW|FT_CONFIG_OPTION_USE_ZLIB|TT_CONFIG_OPTION_GX_VAR_SUPPORT|FT_CONFIG_OPTION_SVG|FT_CONFIG_OPTION_ADOBE_GLYPH_LIST)$@/* & */@' \
    "$src/include/freetype/config/ftoption.h"
  cmake_lib "$src" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_box2d() {
  local src
  src="$(unpack box2d)"
  cmake_lib "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF \
    -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
# Debian ships SQLite's full tree: make the amalgamation natively (needs tclsh), then compile
# it once for the browser: one thread, no extension loading.
build_sqlite3() {
  local src
  src="$(unpack sqlite3)"
  mkdir -p "$src/amalgamation"
  (cd "$src/amalgamation" && ../configure --disable-tcl >configure.log 2>&1 &&
    make sqlite3.c >make.log 2>&1) || { tail -30 "$src/amalgamation/make.log" >&2; return 1; }
  emcc $lib_cflags -c "$src/amalgamation/sqlite3.c" -o "$src/amalgamation/sqlite3.o" \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
  emar rcs "$prefix/lib/libsqlite3.a" "$src/amalgamation/sqlite3.o"
  cp "$src/amalgamation/sqlite3.h" "$src/amalgamation/sqlite3ext.h" "$prefix/include/"
}
addon_flags=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
build_sdl2_image() {
  local src
  # Its SVG rasteriser draws the main menu before the first frame: at -O2 it takes about a
  # third less time there than at -Oz, the same pixels, for 2 KB more brotli.
  local lib_cflags="-O2 -DNDEBUG -flto"
  src="$(unpack libsdl2-image)"
  cmake_lib "$src" "${addon_flags[@]}" \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_sdl2_mixer() {
  local src
  src="$(unpack libsdl2-mixer)"
  cmake_lib "$src" "${addon_flags[@]}" \
    -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
}
build_sdl2_ttf() {
  local src
  src="$(unpack libsdl2-ttf)"
  cmake_lib "$src" "${addon_flags[@]}" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# FreeType, Box2D and SQLite do not need SDL2: they build beside its long configure.
timed build_sdl2 libsdl2 &
sdl_pid=$!
timed build_freetype freetype
timed build_box2d box2d
timed build_sqlite3 sqlite3
wait "$sdl_pid"
timed build_sdl2_image libsdl2-image
timed build_sdl2_mixer libsdl2-mixer
timed build_sdl2_ttf libsdl2-ttf

# nlohmann-json is header-only: the system's copy, without the rest of /usr/include.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
echo "$versions" >"$prefix/versions.txt"
rm -rf "$work"
touch "$prefix/.complete"
log "libraries built in $(( $(date +%s) - start )) s with $jobs jobs into $prefix"
echo "$prefix"
