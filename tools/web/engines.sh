#!/usr/bin/env bash
# Installs the browser engines the page's tests run in besides Chromium: Firefox ESR (driven
# by puppeteer over WebDriver BiDi) and WebKitGTK (WebKitWebDriver with its MiniBrowser, under
# Xvfb). Run by the browser tests' set-up; does nothing when all are there.
set -euo pipefail
packages=(firefox-esr webkit2gtk-driver xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  echo "engines: installing ${missing[*]}" >&2
  $sudo apt-get update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi
# The binaries the tests start, where the packages put them.
for f in /usr/bin/firefox-esr /usr/bin/WebKitWebDriver /usr/bin/Xvfb \
  /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser; do
  [ -x "$f" ] || { echo "engines: $f is missing after the install" >&2; exit 1; }
done
