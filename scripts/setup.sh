#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (as root or with sudo).
set -euo pipefail
packages=(cmake g++ make clang libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
          nlohmann-json3-dev libcairo2-dev libpng-dev python3-ezdxf locales time
          pkg-config libedit-dev g++-mingw-w64-x86-64-posix googletest wine wine64 ccache)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
fi
# A decimal-comma locale, so the tests can show that numbers ignore it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: no de_DE.UTF-8 locale; its test will skip"
fi
