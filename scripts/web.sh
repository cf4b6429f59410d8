#!/usr/bin/env bash
# The game in a browser. Installs what the web build needs from Debian (emscripten, the libraries' source
# packages), builds SDL2, freetype, SDL2_ttf, SDL2_image and SQLite for WebAssembly into a cache folder that
# later runs reuse, then builds the game with the `web` preset into build/web.
#   scripts/web.sh          builds
#   scripts/web.sh serve    builds, then serves the page on http://localhost:8080 (PORT sets another port)
#   scripts/web.sh test     builds, then runs the unit tests under Node and the browser test in headless Chromium
# HEXSTEAD_JOBS sets how many compile jobs run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${HEXSTEAD_JOBS:-$(nproc)}"
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "HEXSTEAD_JOBS must be a whole number above 0, not \"$jobs\"" >&2; exit 2; }
# The folder the web preset reads the libraries from (CMakePresets.json names the same one).
deps="$HOME/.cache/hexstead/web-deps"
# Change this when the recipe below changes: a cache built by another recipe is built again.
recipe="6"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive

install_packages() {
  local packages=(emscripten build-essential cmake ninja-build pkg-config dpkg-dev tcl nlohmann-json3-dev chromium
    googletest)
  local missing=()
  # A machine may have node and npm from elsewhere; Debian's npm conflicts with some of those.
  command -v npm >/dev/null || missing+=(npm)
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
}

# `apt-get source` needs deb-src lines for the suites the machine installs from.
add_source_entries() {
  apt-get source --print-uris libsdl2 >/dev/null 2>&1 && return
  local list=/etc/apt/sources.list.d/hexstead-src
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed 's/^Types:.*deb\b.*/Types: deb-src/' "$file" | $sudo_cmd tee "$list-$(basename "$file")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $sudo_cmd tee "$list.list" >/dev/null
  fi
  $sudo_cmd apt-get update
}

# Unpacks a Debian source package into $src and prints the folder it made.
fetch_source() {
  local package="$1"
  (cd "$src" && apt-get source --download-only "$package" >/dev/null 2>&1 && \
    dpkg-source -x --no-check --skip-patches ./"${package}"_*.dsc "$package" >/dev/null)
  echo "$src/$package"
}

cmake_library() {
  local folder="$1"
  shift
  emcmake cmake -S "$folder" -B "$folder/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$folder/web-build" -j "$jobs" >/dev/null
  cmake --install "$folder/web-build" >/dev/null
}

build_sqlite() {
  local folder
  folder="$(fetch_source sqlite3)"
  # The amalgamation is generated on this machine, then compiled for the web with no threads (the page has
  # one) and no extension loading (there is no dynamic linker).
  (cd "$folder" && ./configure >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$folder/sqlite3.c" -o "$folder/sqlite3.o"
  emar rcs "$deps/lib/libsqlite3.a" "$folder/sqlite3.o"
  cp "$folder/sqlite3.h" "$folder/sqlite3ext.h" "$deps/include/"
}

# GoogleTest for the test suite under Node, from the sources Debian's googletest package installs. The suite's
# code throws and catches, so the framework is built with exceptions on as well.
build_googletest() {
  cp -r /usr/src/googletest "$src/googletest"
  cmake_library "$src/googletest" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
    -DCMAKE_CXX_FLAGS=-fexceptions
}

# SDL2_ttf and SDL2_image install no pkg-config file; the build finds all three libraries through one.
write_pkg_config() {
  local name="$1" libs="$2"
  cat >"$deps/lib/pkgconfig/$name.pc" <<PC
prefix=$deps
Name: $name
Description: $name built for the web
Version: 2
Requires: sdl2
Libs: -L\${prefix}/lib $libs
Cflags: -I\${prefix}/include/SDL2
PC
}

build_deps() {
  if [ "$(cat "$deps/recipe" 2>/dev/null)" = "$recipe" ]; then
    echo "Web libraries: reusing $deps"
    return
  fi
  add_source_entries
  rm -rf "$deps"
  mkdir -p "$deps/include" "$deps/lib/pkgconfig" "$deps/share/cmake"
  src="$(mktemp -d)"
  local started=$SECONDS
  echo "Web libraries: building into $deps"
  cmake_library "$(fetch_source libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake_library "$(fetch_source freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_library "$(fetch_source libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cmake_library "$(fetch_source libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  build_sqlite
  build_googletest
  write_pkg_config SDL2_ttf "-lSDL2_ttf -lfreetype"
  write_pkg_config SDL2_image "-lSDL2_image"
  # The JSON library is headers only: the same ones as the desktop build.
  cp -r /usr/include/nlohmann "$deps/include/"
  cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"
  rm -rf "$src"
  echo "$recipe" >"$deps/recipe"
  echo "Web libraries: built in $((SECONDS - started)) s"
}

install_packages
build_deps
# Emscripten's JavaScript tools need Debian's node modules, which a node from elsewhere does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
cp web/manifest.webmanifest web/icon-192.png web/icon-512.png build/web/
case "${1:-}" in
  serve) exec node web/serve.js build/web "${PORT:-8080}" ;;
  test)
    # The engine's and the game's unit tests as wasm under Node first, then the page in the browser.
    cmake --build --preset web -j "$jobs" --target hexstead_tests_node
    node --no-experimental-fetch build/web/hexstead_tests_node.js --gtest_brief=1
    (cd web && npm ci --no-audit --no-fund >/dev/null)
    exec node web/browser_test.js build/web build/web-test ;;
  "") echo "The page is in build/web (scripts/web.sh serve serves it)" ;;
  *) echo "scripts/web.sh takes serve, test or nothing, not \"$1\"" >&2; exit 2 ;;
esac
