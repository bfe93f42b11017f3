#!/usr/bin/env python3
"""The bot: plays every level of the level table in order from the main menu with an empty
store, through taps and drags alone, reading each order from the objects on screen, the way a
player would.

    tools/bot.py build/cakeshop [--levels N] [--seed 1] [--content DIR]

After each level it checks that "level" opened the next one, that "coin" rose by 5 per
customer, and that no carried-over object is left behind. Exits 1 on the first failure."""

import argparse
import os
import re
import sys
import time
import traceback

from drive import Game
from level_table import levels

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "assets"))
import catalogue  # noqa: E402

CARRIED = ("TimerCanvas", "CakeOrder", "ColliderMold")


class Stuck(Exception):
    pass


class Bot:
    def __init__(self, game, log=False, content=None):
        self.g = game
        self.log = log
        self.frames = 0
        # Customers per level, level 1 first.
        self.customers = [row["TotleCustomer"] for row in levels(content)]
        # How many of each item the machines have: the catalogue of the content played.
        self.items = catalogue.counts(os.path.join(content, "catalogue.json") if content
                                      else catalogue.PATH)

    def say(self, *a):
        if self.log:
            print("bot:", *a, flush=True)

    def wait(self, frames):
        """Lets time pass, closing any advert that covers the screen as a player would."""
        left = frames
        while left > 0:
            n = min(left, 30)
            self.g.step(n)
            self.frames += n
            left -= n
            self.close_ads()

    def close_ads(self):
        close = self.g.find("AdCloseBtn")
        if close and close["active_in_hierarchy"]:
            self.g.send("tap", name="AdCloseBtn")

    def active(self, name):
        o = self.g.find(name)
        return bool(o and o["active_in_hierarchy"])

    def until(self, what, test, budget=1200):
        for _ in range(budget // 5):
            if test():
                return
            self.wait(5)
        raise Stuck("waited in vain for " + what + " in scene " + self.g.scene())

    def until_scene(self, scene, budget=1200):
        self.until("scene " + scene, lambda: self.g.scene() == scene, budget)

    def press(self, handler, arg=None):
        args = {"handler": handler}
        if arg is not None:
            args["arg"] = arg
        a = self.g.send("tap", **args)
        if not a.get("ok"):
            raise Stuck("cannot press %s(%s): %s" % (handler, arg, a.get("error")))

    def tap(self, name):
        a = self.g.send("tap", name=name)
        if not a.get("ok"):
            raise Stuck("cannot tap %s: %s" % (name, a.get("error")))

    # ---- reading the order from the display ----

    def read_order(self):
        top = self.g.get("CustomerOrder.CakeCount")
        creams = self.g.get("CustomerOrder.CakeLayerCreamColor")
        layers = []
        for i in range(top + 1):
            body = self.g.find("Cake%d" % i)["sprite"]["image"]
            s, c = map(int, re.search(r"Shape(\d+)/Shape(\d+)$", body).groups())
            layers.append((s, c, creams[i]))
        topping = int(re.search(r"Topping(\d+)$", self.g.find("Topping")["sprite"]["image"]).group(1))
        centre = int(re.search(r"CenterTopping(\d+)$", self.g.find("CenterTopping")["sprite"]["image"]).group(1))
        return layers, topping, centre

    # ---- the stations ----

    def customer_order(self):
        self.until_scene("CustomerOrder")
        # The order is on show once its layers are drawn and Next has come up.
        self.until("the order", lambda: self.g.find("Cake0") is not None and self.active("NextBtn"))
        order = self.read_order()
        self.say("order", order)
        self.press("CustomerOrder.NextScene")
        return order

    def cake_making(self, layers, seen=lambda moment, layer: None):
        """Builds the cake; seen(moment, layer) is told of each moment worth a look."""
        self.until_scene("CakeMaking")
        self.wait(40)
        for i, (shape, colour, cream) in enumerate(layers):
            self.tap("MoldBase")
            self.press("CakeMaking.MoldButtons", shape - 1)
            self.wait(70)
            self.press("BeltController.RightBtn")
            self.wait(40)
            self.tap("ColorBase")
            seen("colour-panel", i)
            self.press("CakeMaking.CakeButtons", colour)
            self.wait(70)
            self.press("BeltController.RightBtn")
            self.wait(40)
            self.tap("CreamBaseChild")
            seen("cream-panel", i)
            self.press("CakeMaking.CreamButtons", cream)
            self.wait(160)
            if i + 1 < len(layers):
                self.wait(40)
                self.press("BeltController.LeftBtn")
                self.wait(40)
                seen("belt-left", i)
                self.press("BeltController.LeftBtn")
                self.wait(40)
        self.until("the cake accepted", lambda: self.active("NextBtn"), 600)
        seen("next", 0)
        self.press("CakeMaking.NextScene")

    def topping(self, topping, centre):
        self.until_scene("ToppingScene")
        self.wait(70)
        for _ in range(topping):
            self.press("BeltControllerTopping.RightBtn")
            self.wait(40)
        self.press("ToppingScene.Toping_Button", topping)
        self.wait(40)
        for _ in range(self.items["toppings"] - topping):  # on to the centre-topping machine
            self.press("BeltControllerTopping.RightBtn")
            self.wait(40)
        self.press("ToppingScene.HandleBtn")
        self.wait(70)
        self.press("ToppingScene.CakeTopDecorationButton", centre)
        self.wait(40)
        self.until("the topped cake", lambda: self.active("NextBtn"), 300)
        self.press("ToppingScene.NextScene")

    def packing(self, box, ribbon):
        self.until_scene("PackingScene")
        self.wait(100)
        self.press("PackingScene.BoxShow")
        self.press("PackingScene.BoxesButton", box)
        self.press("PackingScene.RibbonShow")
        self.press("PackingScene.RibbonButton", ribbon)
        self.until("the packed box", lambda: self.active("NextBtn"), 300)
        self.press("PackingScene.NextScene")

    def serving(self):
        self.until_scene("ServingScene")
        self.wait(70)
        a = self.g.send("drag", name="PackingBox", to=[1.3, 0.9], frames=12)
        if not a.get("ok"):
            raise Stuck("cannot drag the box: %s" % a.get("error"))
        self.wait(45)
        self.tap("Coins")
        self.wait(130)

    def serve(self, n):
        layers, topping, centre = self.customer_order()
        self.cake_making(layers)
        self.topping(topping, centre)
        self.packing(1 + n % self.items["boxes"], 1 + (n * 3) % self.items["ribbons"])
        self.serving()

    # ---- the whole game ----

    def start(self):
        self.until_scene("MainMenu")
        if self.active("PrivacyOkBtn"):
            self.press("ConcentAndPolicy.PrivacyOkay")
        self.press("MainMenu.Play")
        self.until_scene("SelectionScene")

    def play_level(self, level):
        before = self.g.prefs()
        self.wait(60)
        self.select_level(level)
        customers = self.customers[level - 1]
        for n in range(customers):
            self.serve(n)
            if n + 1 < customers:
                self.until("the next customer button", lambda: self.active("NextBtn"), 300)
                self.press("ServingScene.NextScene")
        self.until("the level-complete popup", lambda: self.active("NextLevelBtn"), 300)
        self.press("ServingScene.NextLevel")
        self.until_scene("SelectionScene")
        self.check(level, before, self.g.prefs())

    def select_level(self, level):
        """Turns the pages of the level selection to the level's tile and presses it."""
        for _ in range(len(self.customers)):
            if self.active("Level%d" % level):
                break
            per_page = self.g.get("SelectionScene.Columns") * self.g.get("SelectionScene.Rows")
            forward = (level - 1) // per_page > self.g.get("SelectionScene.Page")
            self.press("SelectionScene.NextPage" if forward else "SelectionScene.PreviousPage")
            self.wait(60)  # the page's tiles pop in
        self.press("SelectionScene.SelectLevel", level)

    def check(self, level, before, after):
        want_level = min(level + 1, len(self.customers))
        if after.get("level") != max(want_level, before.get("level", 1)):
            raise Stuck("level %d: stored level is %s, expected %d" % (level, after.get("level"), want_level))
        gained = after.get("coin", 0) - before.get("coin", 0)
        if gained != 5 * self.customers[level - 1]:
            raise Stuck("level %d: coin rose by %d, expected %d" % (level, gained, 5 * self.customers[level - 1]))
        names = [o["name"] for o in self.g.objects(active_only=False)]
        for n in CARRIED:
            if n in names:
                raise Stuck("level %d: %s was left behind" % (level, n))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--levels", type=int, help="play levels 1 to N (default: all of the table)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--content", help="the content folder the game plays (default: the shipped one)")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    game = Game(args.binary, seed=args.seed, content=args.content)
    bot = Bot(game, args.verbose, args.content)
    args.levels = args.levels or len(bot.customers)
    t0 = time.monotonic()
    level = 0
    try:
        bot.start()
        for level in range(1, args.levels + 1):
            bot.play_level(level)
            print("bot: level %d done (%d customers), store %s" % (level, bot.customers[level - 1], game.prefs()),
                  flush=True)
    except Exception as e:  # report any failure with where it happened
        traceback.print_exc()
        print("bot FAILED in level %d: %s" % (level, e))
        game.close()
        return 1
    wall = time.monotonic() - t0
    game.close()
    print("bot: %d levels in %.2f s wall, %.0f s game time (%.0f game s per wall s)" %
          (args.levels, wall, bot.frames / 60.0, bot.frames / 60.0 / wall))
    return 0


if __name__ == "__main__":
    sys.exit(main())
