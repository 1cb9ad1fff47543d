#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages of the named groups of
# scripts/packages that are not installed yet, and says so in one line.
# Does nothing when all are there. Needs root or sudo only when it installs.
#
#   scripts/install-missing.sh GROUP...       # e.g. build test
#   scripts/install-missing.sh --list GROUP... # prints the packages, one line
set -euo pipefail

list=0
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
if [ $# -eq 0 ]; then
  echo "usage: install-missing.sh [--list] GROUP..." >&2
  exit 2
fi

table="$(dirname "$0")/packages"
packages=()
for group in "$@"; do
  line=$(grep -E "^$group:" "$table" || true)
  if [ -z "$line" ]; then
    echo "install-missing.sh: no group '$group' in $table" >&2
    exit 2
  fi
  read -r -a words <<<"${line#*:}"
  packages+=("${words[@]}")
done
if ((list)); then
  echo "${packages[*]}"
  exit 0
fi

# A package counts as there when it is installed, or when an installed package
# provides it (a nodejs build that carries npm provides "npm", and conflicts
# with Debian's npm).
there=" $(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 ~ /^ii/ { print $2; n = split($3, p, /, */); for (i = 1; i <= n; i++) { sub(/ .*/, "", p[i]); if (p[i] != "") print p[i] } }' |
  tr '\n' ' ')"
missing=()
for p in "${packages[@]}"; do
  if [[ "$there" != *" $p "* ]]; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

echo "installing Debian packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-missing.sh: not root and no sudo: install them as root, then run again" >&2
    exit 1
  fi
  sudo=(sudo)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" apt-get update &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-missing.sh: apt-get failed (its output is above)" >&2
  exit 1
fi
