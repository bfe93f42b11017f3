#!/usr/bin/env python3
"""Progress in the browser stays: the bot plays level 1 from an empty store through the node
bridge; after a reload of the page, and again in a new browser on the same profile, level 2 is
open and the coins are kept.

    tests/browser/progress_kept.py tools/web/cakeshop-web    (CAKE_WEB_DIR names the build)
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from bot import Bot  # noqa: E402
from drive import Game  # noqa: E402
from level_table import levels  # noqa: E402


class Lost(Exception):
    pass


def level_two_open(game, when):
    """From the main menu to the level selection; level 2's button must take a tap."""
    bot = Bot(game)
    bot.start()
    bot.wait(60)
    a = game.ok("find", handler="SelectionScene.SelectLevel", arg=2)
    button = a.get("object", {}).get("button") if a.get("found") else None
    if not button or not button.get("interactable"):
        raise Lost("%s: level 2's button is not open: %s" % (when, a))


def expect(prefs, when, coin):
    if prefs.get("level") != 2 or prefs.get("coin") != coin:
        raise Lost("%s: store holds level %s and coin %s, expected level 2 and coin %d"
                   % (when, prefs.get("level"), prefs.get("coin"), coin))


def tail(log, lines=40):
    """The bridge's last log lines: why a page stopped answering is only said there."""
    log.flush()
    log.seek(0)
    return "".join(log.readlines()[-lines:])


def main(bridge):
    log = tempfile.TemporaryFile(mode="w+")
    game = Game(bridge, stderr=log)
    try:
        bot = Bot(game)
        bot.start()
        bot.play_level(1)
        coin = 5 * bot.customers[0]
        expect(game.prefs(), "after level 1", coin)
        a = game.ok("reload")
        if a.get("scene") != "MainMenu":
            raise Lost("after the reload the game is in %s, not MainMenu" % a.get("scene"))
        expect(game.prefs(), "after a reload", coin)
        level_two_open(game, "after a reload")
        game.close_process()
        again = Game(bridge, prefs=game.prefs_path, stderr=log)
        try:
            expect(again.prefs(), "in a new browser on the same profile", coin)
        finally:
            again.close_process()
    except Exception as e:
        print("progress_kept FAILED: %s" % e)
        print("the bridge's log, to the end:\n" + tail(log))
        return 1
    finally:
        game.close()
    print("progress_kept: level 2 open and %d coins kept after a reload and a new browser" % coin)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
