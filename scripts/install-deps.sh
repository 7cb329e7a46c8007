#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its tools need.
# This is the one list; nothing else is downloaded.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  # OpenGL for --gpu; Mesa's software driver (llvmpipe) lets its tests run without a card,
  # through EGL with SDL's offscreen video driver.
  libegl1 libgl1-mesa-dri
  fonts-comfortaa
  sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  SUDO=(sudo)
else
  echo "install-deps: cannot install packages (not root and no sudo)." >&2
  echo "Run this as root, then try again:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
