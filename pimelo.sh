#!/bin/bash
# Pimelo: installs what is missing, builds, then starts the suite or runs the tests.
#   bash pimelo.sh start   install, build and start the suite (the launcher)
#   bash pimelo.sh test    install, build and run every test with CTest
#   bash pimelo.sh bench   install, build and measure start-up time and memory of every program
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES="qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgtest-dev cmake ninja-build g++ ccache"
RUN_PACKAGES="fonts-noto-color-emoji fonts-dejavu-core qt6-translations-l10n qt6-qpa-plugins libqt6svg6 espeak-ng sox"
TEST_PACKAGES="xvfb x11-utils xdotool imagemagick poppler-utils"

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

# build [cmake options...]: configures the build folder once (options given later are applied to it),
# then builds.
build() {
  if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  elif [ $# -gt 0 ]; then
    cmake -S . -B build "$@" >/dev/null
  fi
  cmake --build build -j"$(nproc)"
}

case "${1:-start}" in
  start)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES
    build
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
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES
    build -DPIM_WERROR=ON
    cd build
    ctest --output-on-failure -j2 --timeout 600
    ;;
  bench)
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES libx11-dev
    build
    bash bench/startup.sh build/pimelo
    ;;
  *)
    echo "usage: bash pimelo.sh start|test|bench" >&2
    exit 2
    ;;
esac
