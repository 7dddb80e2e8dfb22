#!/usr/bin/env bash
# Installs the Debian packages Orvane needs; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libxml2-dev libxslt1-dev libperl-dev libpng-dev zlib1g-dev libminizip-dev
  gettext locales perl libbenchmark-dev libeigen3-dev libre2-dev
  libxml2-utils xsltproc socat strace
  zbar-tools zip unzip poppler-utils
  python3 python3-aiosmtpd
  xvfb x11-utils openbox libx11-dev libxtst6
  xdg-utils
  libcups2-dev
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  cups-daemon cups-client
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq > /dev/null
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
