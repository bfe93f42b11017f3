#!/usr/bin/env python3
"""Installs the built game into fresh prefixes (cmake --install BUILD --prefix ...) and checks
that it shows in the desktop's menus: the desktop entry passes desktop-file-validate, starts
the installed game by its full path, and names an icon that is there; the icon is installed at
every size of the hicolor theme, each PNG of its size, and as SVG.

    tools/desktop/check_install.py BUILD_DIR

Two prefixes: one where the desktop looks for icons (~/.local, with HOME pointed at a temporary
folder), where the entry names the icon by its theme name, and one elsewhere, where it names
the icon's file. Exits 1 naming each fault."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "assets"))
import webicons  # noqa: E402

VALIDATE = "desktop-file-validate"


def entry_keys(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                k, v = line.rstrip("\n").split("=", 1)
                keys[k] = v
    return keys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check(build, prefix, home, icon_by_name):
    faults = []
    env = dict(os.environ, HOME=home)
    run = subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env,
                         capture_output=True, text=True)
    if run.returncode != 0:
        return ["cmake --install into %s failed: %s" % (prefix, run.stderr.strip())]
    app = webicons.desktop_id(HERE)
    entry = os.path.join(prefix, "share", "applications", app + ".desktop")
    if not os.path.exists(entry):
        return ["no desktop entry at %s" % entry]
    valid = subprocess.run([VALIDATE, entry], capture_output=True, text=True)
    if valid.returncode != 0 or valid.stdout.strip():
        faults.append("%s finds fault with %s: %s" % (VALIDATE, entry, (valid.stdout + valid.stderr).strip()))
    keys = entry_keys(entry)
    game = os.path.join(prefix, "bin", "cakeshop")
    exec_ = keys.get("Exec", "")
    if " " in game:  # a path with a space is quoted
        exec_ = exec_[1:-1] if exec_.startswith('"') and exec_.endswith('"') else None
    if exec_ != game:
        faults.append("Exec is %r, not the installed game %s" % (keys.get("Exec"), game))
    elif not os.access(game, os.X_OK):
        faults.append("Exec names %s, which is not there to run" % game)
    icons = os.path.join(prefix, "share", "icons", "hicolor")
    want = app if icon_by_name else os.path.join(icons, "256x256", "apps", app + ".png")
    if keys.get("Icon") != want:
        faults.append("Icon is %r, not %r" % (keys.get("Icon"), want))
    for n in webicons.DESKTOP_SIZES:
        path = os.path.join(icons, "%dx%d" % (n, n), "apps", app + ".png")
        if not os.path.exists(path):
            faults.append("no icon at %s" % path)
        elif png_size(path) != (n, n):
            faults.append("%s is %s, not a %d x %d PNG" % (path, png_size(path), n, n))
    svg = os.path.join(icons, "scalable", "apps", app + ".svg")
    if not os.path.exists(svg):
        faults.append("no scalable icon at %s" % svg)
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not shutil.which(VALIDATE):
        print("desktop entry: %s is missing: apt-get install desktop-file-utils "
              "(tools/setup.sh installs it)" % VALIDATE)
        return 1
    build = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory(prefix="cakeshop-install-") as tmp:
        home = os.path.join(tmp, "home")
        cases = [(os.path.join(home, ".local"), True), (os.path.join(tmp, "opt", "cake shop"), False)]
        for prefix, by_name in cases:
            faults += ["%s: %s" % (prefix, f) for f in check(build, prefix, home, by_name)]
    for f in faults:
        print("desktop entry:", f)
    print("desktop entry: %d prefixes, %d faults" % (len(cases), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
