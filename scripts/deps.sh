#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Safe to run again: when everything is present it does nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-sqlite
  libsqlite3-dev libxlsxwriter-dev libgraphviz-dev libsodium-dev
  help2man dpkg-dev fakeroot file desktop-file-utils
  fonts-liberation2 fonts-dejavu-core
  poppler-utils unzip python3-openpyxl
  gcc-multilib g++-multilib qemu-user
  xvfb xauth imagemagick xdotool openbox
  locales qt6-translations-l10n
  clang
)

# The locales the tests run under: the users' pt_BR and those of the module's
# languages 2 (Spanish) and 3 (English). Generated only when `locale -a` lacks one.
locales_needed=(pt_BR.UTF-8 es_ES.UTF-8 en_US.UTF-8)

locale_present() {
  # `locale -a` spells them without the dash and in lower case: pt_BR.utf8.
  local want="${1%%.*}.utf8"
  locale -a 2>/dev/null | grep -qx "$want"
}

generate_locales() {
  local missing_locales=()
  for l in "${locales_needed[@]}"; do
    locale_present "$l" || missing_locales+=("$l")
  done
  [ ${#missing_locales[@]} -eq 0 ] && return 0
  echo "Generating locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    local line="$l UTF-8"
    if grep -q "^# *$line\$" /etc/locale.gen; then
      $SUDO sed -i "s/^# *$line\$/$line/" /etc/locale.gen
    elif ! grep -qx "$line" /etc/locale.gen; then
      echo "$line" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generate_locales
