#!/usr/bin/env bash
# Installs the Debian packages a task needs, and only those that are missing.
#   scripts/deps.sh run    building and running the Linux program
#   scripts/deps.sh test   everything the tests need (both programs, Wine)
#   scripts/deps.sh bench  what the benchmarks need besides the Linux build
#   scripts/deps.sh docs   making the README's screenshots (docs/make_screenshots.py)
set -euo pipefail

BUILD=(cmake ninja-build g++ pkg-config libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxml2-dev
       binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 mingw-w64-x86-64-dev)
RUN=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick fonts-ipafont-gothic
     adwaita-icon-theme dbus-x11
     # The web process's sandbox.
     bubblewrap xdg-dbus-proxy)
TEST=(libgtest-dev python3 g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
      mingw-w64-i686-dev wine64 fonts-wine python3-pefile locales clang libclang-rt-dev
      debian-reference-ja
      # Building and checking the release packages.
      dpkg-dev lintian desktop-file-utils appstream devscripts msitools wixl
      # The i686 product runs under the 32-bit Wine loader, emulated: this
      # kernel runs no 32-bit programs itself.
      qemu-user wine32:i386 wine32-preloader:i386
      # The desktops the window checks run under besides openbox: GNOME's
      # window manager on X11 and nested on Wayland (with Xwayland), Weston,
      # KDE's and Xfce's window managers. Never xdg-desktop-portal: with no
      # working portal every start of the engine stalls 25 s on D-Bus.
      mutter xwayland weston kwin-x11 kwin-style-breeze xfwm4 fluxbox)

DOCS=(pngquant optipng)

BENCH=(chromium libbenchmark-dev dbus-daemon g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev)

case "${1:-run}" in
  run) wanted=("${BUILD[@]}" "${RUN[@]}") ;;
  test) wanted=("${BUILD[@]}" "${RUN[@]}" "${TEST[@]}") ;;
  bench) wanted=("${BUILD[@]}" "${RUN[@]}" "${BENCH[@]}") ;;
  docs) wanted=("${BUILD[@]}" "${RUN[@]}" "${DOCS[@]}") ;;
  *) echo "usage: $0 run|test|bench|docs" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine's message texts and our Japanese user interface want this locale.
if [ "${1:-run}" = test ] && ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
