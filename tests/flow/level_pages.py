#!/usr/bin/env python3
"""Level selection with more levels than a page holds: the shipped content with a level table of
sixteen and of thirty rows (tests/fixtures/content/levels/). Checks the pages and their buttons,
that the page of the highest open level comes first, that every page keeps the touch areas
apart and big enough (tools/touch_areas.py's rules), and that the sixteenth level plays through
with "level" stopping at the last row.

    tests/flow/level_pages.py build-test/cakeshop
"""

import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(REPO, "tools"))

from bot import Bot  # noqa: E402
from drive import Game  # noqa: E402
from touch_areas import Screen, check  # noqa: E402

PER_PAGE = 15
faults = []
checks = [0]


def expect(ok, what):
    checks[0] += 1
    if not ok:
        faults.append(what)


def content_with(table, into):
    """A copy of the shipped content whose level table is the fixture of that name."""
    content = os.path.join(into, table)
    shutil.copytree(os.path.join(REPO, "content"), content)
    shutil.copy(os.path.join(REPO, "tests", "fixtures", "content", "levels", table + ".json"),
                os.path.join(content, "levels.json"))
    return content


def shown(game, name):
    o = game.find(name)
    return bool(o and o["active_in_hierarchy"])


def look_at_page(game, where, levels, page):
    """The page's tiles are shown and the others not, in the same slots; its page buttons are
    there exactly when there is such a page; touch areas as touch_areas.py wants them."""
    for level in range(1, levels + 1):
        on = (level - 1) // PER_PAGE == page
        expect(shown(game, "Level%d" % level) == on,
               "%s: Level%d is %s" % (where, level, "hidden" if on else "shown"))
    last = (levels - 1) // PER_PAGE
    expect(shown(game, "PreviousPageBtn") == (page > 0), "%s: the page-back button" % where)
    expect(shown(game, "NextPageBtn") == (page < last), "%s: the page-forward button" % where)
    checks[0] += 1
    faults.extend(check(Screen(game), where))


def pages(binary, content, table, levels):
    cases = [
        # stored "level", the page shown first
        (None, 0),
        (PER_PAGE, 0),
        (PER_PAGE + 1, 1),
        (levels, (levels - 1) // PER_PAGE),
        (levels + 40, (levels - 1) // PER_PAGE),  # an edited store: the last page
    ]
    game = Game(binary, content=content)
    try:
        game.ok("ads", fill=False)
        for stored, page in cases:
            where = "%s rows, stored level %s" % (table, stored)
            game.ok("setprefs", prefs={"level": stored} if stored else {})
            game.ok("load", scene="SelectionScene")
            game.step(90)
            expect(game.get("SelectionScene.Page") == page,
                   "%s: page %s shown first, not %d" % (where, game.get("SelectionScene.Page"), page))
            look_at_page(game, where, levels, page)
            # Every tile is open or locked already, on the pages not shown too.
            reached = min(stored or 1, levels)
            for level in range(1, levels + 1):
                tile = game.find("Level%d" % level)
                expect(tile["button"]["interactable"] == (level <= reached) and
                       ("Lock" in tile["children"]) == (level > reached),
                       "%s: Level%d is not %s" % (where, level, "open" if level <= reached else "locked"))
        # Page by page to the end and back again.
        game.ok("setprefs", prefs={"level": 1})
        game.ok("load", scene="SelectionScene")
        game.step(90)
        last = (levels - 1) // PER_PAGE
        slot_one = game.find("Level1")["local"]
        for page in list(range(1, last + 1)) + list(range(last - 1, -1, -1)):
            handler = "NextPage" if page > game.get("SelectionScene.Page") else "PreviousPage"
            game.ok("tap", handler="SelectionScene." + handler)
            game.step(90)
            where = "%s rows, turned to page %d" % (table, page)
            look_at_page(game, where, levels, page)
            first = game.find("Level%d" % (page * PER_PAGE + 1))
            expect(first["local"] == slot_one, "%s: its first tile is not in the first slot" % where)
            expect(first["scale"] == [1, 1, 1], "%s: its tiles popped in" % where)
    finally:
        game.close()


def plays_the_new_last_level(binary, content, levels):
    """Level 15 now opens level 16; level 16, on its own page, plays and "level" stays there."""
    game = Game(binary, content=content)
    try:
        game.ok("ads", fill=False)
        bot = Bot(game, content=content)
        for level in (levels - 1, levels):
            game.ok("setprefs", prefs={"level": level, "Demo": 1})
            game.ok("load", scene="SelectionScene")
            bot.play_level(level)
            expect(game.prefs().get("level") == levels,
                   "after level %d, stored level %s" % (level, game.prefs().get("level")))
    finally:
        game.close()


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="cake-pages-") as tmp:
        for table, levels in (("sixteen", 16), ("thirty", 30)):
            pages(binary, content_with(table, tmp), table, levels)
        plays_the_new_last_level(binary, os.path.join(tmp, "sixteen"), 16)
    for f in faults:
        print("level pages:", f)
    print("level pages: %d checks, %d faults" % (checks[0], len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
