#!/usr/bin/env bash
# Installs the browser engines the page's tests run in besides Chromium: Firefox ESR (driven
# by puppeteer over WebDriver BiDi) and WebKitGTK (WebKitWebDriver, under Xvfb, with a bare
# WebKitGTK window in Python on a profile folder: tools/web/lib/webkit-browser.py). Run by the
# browser tests' set-up; does nothing when all are there.
set -euo pipefail
packages=(firefox-esr webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi xvfb xauth)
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
for f in /usr/bin/firefox-esr /usr/bin/WebKitWebDriver /usr/bin/Xvfb; do
  [ -x "$f" ] || { echo "engines: $f is missing after the install" >&2; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("WebKit2", "4.1")' ||
  { echo "engines: WebKitGTK's Python bindings do not load" >&2; exit 1; }
