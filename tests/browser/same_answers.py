#!/usr/bin/env python3
"""The browser driver answers as the desktop one does: the bot plays level 1 with the same seed
on both, and every answer must be the same (the page's `screen` point aside, which only the
page has); and leaving through the exit popup ends both, with status 0.

    tests/browser/same_answers.py build/cakeshop tools/web/cakeshop-web   (CAKE_WEB_DIR: the build)
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from bot import Bot  # noqa: E402
from drive import DriverGone, Game  # noqa: E402

SEED = 3


class Recorded(Game):
    """A game that keeps every request with its answer."""

    def __init__(self, binary):
        super().__init__(binary, seed=SEED)
        self.talk = []

    def send(self, op, **args):
        a = super().send(op, **args)
        a.pop("screen", None)
        self.talk.append((dict(op=op, **args), a))
        return a


def play(binary):
    g = Recorded(binary)
    try:
        bot = Bot(g)
        bot.start()
        bot.play_level(1)
    finally:
        g.close()
    return g.talk


def leave(binary):
    """The exit popup's Yes: the answer comes, then the game is gone; its exit status."""
    g = Game(binary, seed=SEED)
    try:
        g.step(30)
        g.ok("tap", handler="ConcentAndPolicy.PrivacyOkay")
        g.step(30)
        g.ok("key", key="back")
        g.step(30)
        g.ok("tap", handler="ExitPopUp.YesButton")
        try:
            g.send("scene")
        except DriverGone:
            return g.proc.wait(timeout=60)
        return "still answering after the exit popup's Yes"
    finally:
        g.close()


def main(desktop, bridge):
    for binary in (desktop, bridge):
        status = leave(binary)
        if status != 0:
            print("same_answers FAILED: %s after leaving through the exit popup: %s" % (binary, status))
            return 1
    want, got = play(desktop), play(bridge)
    for i, ((req, a), (_, b)) in enumerate(zip(want, got)):
        if a != b:
            print("same_answers FAILED at request %d %s:\n  desktop %s\n  browser %s"
                  % (i, json.dumps(req), json.dumps(a)[:400], json.dumps(b)[:400]))
            return 1
    if len(want) != len(got):
        print("same_answers FAILED: %d requests on the desktop, %d in the browser"
              % (len(want), len(got)))
        return 1
    print("same_answers: %d answers alike" % len(want))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
