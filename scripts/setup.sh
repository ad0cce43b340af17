#!/usr/bin/env bash
# Installs the Debian packages the project needs. Does nothing when all are present.
#   scripts/setup.sh          what building and running the program need
#   scripts/setup.sh --tests  that and what the tests need besides: LibreOffice, which
#                             the office tests convert the documents to PDF with, poppler's
#                             pdfinfo, pdftotext and pdfimages, which read the PDF, and
#                             the fonts the documents are laid out in there
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libzip-dev zlib1g-dev libpugixml-dev zip
  libgtest-dev libgmock-dev googletest libbenchmark-dev
)
test_packages=(
  libreoffice-writer-nogui poppler-utils fonts-dejavu-core
)

case "${1:-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
