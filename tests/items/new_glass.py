#!/usr/bin/env python3
"""A new topping is its catalogue entry and its pictures: a copy of the game's content with a
sixth topping in its catalogue, its pictures drawn by the art generator and nothing else
changed, passes the content check, and a cake ordered with the sixth topping is made at the
sixth glass, accepted and served.

    tests/items/new_glass.py build-test/cakeshop
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from bot import Bot  # noqa: E402
from drive import Game  # noqa: E402


def content_with_a_sixth_topping(tmp):
    content = os.path.join(tmp, "content")
    shutil.copytree(os.path.join(ROOT, "content"), content)
    path = os.path.join(content, "catalogue.json")
    with open(path) as f:
        cat = json.load(f)
    cat["toppings"]["items"].append({"name": "mint dots", "plaque": "#CDEFE0",
                                     "pattern": "#3E9C7E", "look": "dots", "glassX": 0.62})
    with open(path, "w") as f:
        json.dump(cat, f, indent=2)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "assets", "generate.py"),
                    "--content", content], check=True, stdout=subprocess.DEVNULL)
    return content


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="cakeshop-glass-") as tmp:
        content = content_with_a_sixth_topping(tmp)
        subprocess.run([binary, "--check-content", "--content", content], check=True)
        game = Game(binary, seed=1, content=content)
        try:
            bot = Bot(game, content=content)
            if bot.items["toppings"] != 6:
                raise SystemExit("the bot sees %d toppings, not 6" % bot.items["toppings"])
            game.ok("setprefs", prefs={"Demo": 1})  # past the tutorial's fixed order
            bot.start()
            bot.wait(60)
            bot.press("SelectionScene.SelectLevel", 1)
            # Open every topping, then take new orders until one asks for the sixth.
            bot.until_scene("CustomerOrder")
            game.ok("setprefs", prefs={"ToppingLock": 6})
            for _ in range(60):
                bot.until("the order", lambda: game.find("Cake0") is not None
                          and bot.active("NextBtn"))
                if game.get("CustomerOrder.CakeTopping") == 5:
                    break
                bot.press("CustomerOrder.ReplayBtn")
                bot.wait(5)
            else:
                raise SystemExit("no order asked for the sixth topping in 60 tries")
            layers, topping, centre = bot.read_order()
            assert topping == 5, topping
            bot.press("CustomerOrder.NextScene")
            bot.cake_making(layers)
            bot.until_scene("ToppingScene")
            bot.wait(70)
            glass = game.find("Glass5")
            if not glass:
                raise SystemExit("the topping scene has no sixth glass")
            for _ in range(5):
                bot.press("BeltControllerTopping.RightBtn")
                bot.wait(40)
            stand = game.find("PositioningOfCake")["world"][0]
            if abs(stand - glass["world"][0]) > 1e-3:
                raise SystemExit("the stand stops at %.3f, not under the sixth glass" % stand)
            bot.press("ToppingScene.Toping_Button", 5)  # the sixth glass's button, TBtn5
            bot.wait(40)
            slot = game.find("MainTopping")["sprite"]["image"]
            if not slot.endswith("/Topping5"):
                raise SystemExit("the cake's topping is %s" % slot)
            bot.press("BeltControllerTopping.RightBtn")  # on to the centre machine, TBtn6
            bot.wait(40)
            bot.press("ToppingScene.HandleBtn")
            bot.wait(70)
            bot.press("ToppingScene.CakeTopDecorationButton", centre)
            bot.wait(40)  # Next is usable once the piece has landed
            bot.until("the topping accepted", lambda: bot.active("NextBtn"), 300)
            coins = game.prefs().get("coin", 0)
            bot.press("ToppingScene.NextScene")
            bot.packing(1, 1)
            bot.serving()
            if game.prefs().get("coin", 0) != coins + 5:
                raise SystemExit("the customer did not pay for the cake with the sixth topping")
        finally:
            game.close()
    print("new glass: the sixth topping is ordered, made at its glass, accepted and paid for")
    return 0


if __name__ == "__main__":
    sys.exit(main())
