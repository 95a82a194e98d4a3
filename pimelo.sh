#!/bin/bash
# Pimelo: installs what is missing, builds, then starts the suite or runs the tests.
#   bash pimelo.sh start   install, build and start the suite (the launcher)
#   bash pimelo.sh test    install, build and run every test with CTest
#   bash pimelo.sh package install, build and make the Debian package pimelo_<version>_amd64.deb
#   bash pimelo.sh bench   install, build and measure start-up time and memory of every program
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES="qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgtest-dev cmake ninja-build g++ ccache"
RUN_PACKAGES="fonts-noto-color-emoji fonts-dejavu-core qt6-translations-l10n qt6-qpa-plugins libqt6svg6 espeak-ng sox"
TEST_PACKAGES="xvfb x11-utils xdotool imagemagick poppler-utils"
PACKAGE_PACKAGES="dpkg-dev lintian"

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installation des paquets manquants : ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# configure [cmake options...]: configures the build folder once (options given later are applied to it).
configure() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  elif [ $# -gt 0 ]; then
    cmake -S . -B build "$@" >/dev/null
  fi
}

# build [target]: everything, or only what runs (pimelo_runtime: the programs, their voices, pictures
# and noises, without the tests and benchmarks).
build() {
  cmake --build build -j"$(nproc)" ${1:+--target "$1"}
}

package() {
  rm -f build/pimelo_*_amd64.deb
  (cd build && cpack -G DEB >/dev/null) || { echo "Le paquet n'a pas pu être construit." >&2; exit 1; }
  ls build/pimelo_*_amd64.deb
}

case "${1:-start}" in
  start)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES
    configure
    build pimelo_runtime
    prog=build/pimelo/vestibo
    [ -x "$prog" ] || prog=build/pimelo/pistelle
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "Pimelo est construit dans build/pimelo/, mais aucun écran graphique n'est disponible (DISPLAY est vide)."
      echo "Lancez $prog depuis une session graphique."
      exit 1
    fi
    exec "$prog"
    ;;
  test)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES
    configure -DPIM_WERROR=ON
    build
    package
    cd build
    ctest --output-on-failure -j2 --timeout 600
    ;;
  package)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $PACKAGE_PACKAGES
    configure
    build pimelo_runtime
    package
    if command -v lintian >/dev/null; then lintian build/pimelo_*_amd64.deb || true; fi
    ;;
  bench)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES libx11-dev
    configure
    build
    bash bench/startup.sh build/pimelo
    ;;
  *)
    echo "usage: bash pimelo.sh start|test|package|bench" >&2
    exit 2
    ;;
esac
