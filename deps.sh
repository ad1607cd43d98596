#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the fuzz targets and the
# sample game need, and only those that are missing, so a second run costs
# nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev
  libvorbis-dev libogg-dev libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
  sox libsox-fmt-base
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  xvfb xauth x11-apps x11-utils imagemagick googletest libgtest-dev libgmock-dev libbenchmark-dev
  libpixman-1-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
