#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unpacks five PHP web applications as Debian 12 ships them (WordPress,
# phpMyAdmin, MediaWiki, Roundcube, DokuWiki) into FOLDER, one folder each:
# real sites of some 30,000 files in about 3,000 folders, for the listing
# and first-search benchmarks (bench/bench_tree). Only the packages' own
# files are unpacked, nothing is installed. Needs apt-get and dpkg-deb.
#
#   bench/php-sites.sh FOLDER
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
folder=$1
[ -f "$folder/.done" ] && exit 0
mkdir -p "$folder"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -q wordpress phpmyadmin mediawiki roundcube-core dokuwiki >/dev/null)
for deb in "$work"/*.deb; do
  name=$(basename "$deb" | cut -d_ -f1)
  mkdir -p "$folder/$name"
  dpkg-deb -x "$deb" "$folder/$name"
done
touch "$folder/.done"
echo "$(find "$folder" -type f | wc -l) files in $(find "$folder" -type d | wc -l) folders below $folder"
