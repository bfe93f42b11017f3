#!/usr/bin/env python3
"""The monkey: a seeded random storm of taps, drags, back presses, ad-network switches and short
and long frame steps through `cakeshop --drive`, across every scene. After every event it checks
that the game is alive and that the player's progress only ever moves forward.

    tools/monkey.py build/cakeshop --events 20000 --seed 7

A failure prints the seed and the event number that reproduce it and exits 1."""

import argparse
import random
import sys

from drive import DriverGone, Game
from level_table import levels

LEVELS = len(levels())

CARRIED = ("TimerCanvas", "CakeOrder", "ColliderMold")
SINGLES = ("BgMusic", "AdsManager")
SCENES = ("MainMenu", "SelectionScene", "CustomerOrder", "CakeMaking", "ToppingScene", "PackingScene",
          "ServingScene")


class Broken(Exception):
    pass


class Restart(Exception):
    """Start the game again on the same store (as a player would kill and reopen it)."""

    def __init__(self, scene="MainMenu"):
        super().__init__(scene)
        self.scene = scene


class Monkey:
    def __init__(self, game, rng):
        self.g, self.rng = game, rng
        self.level = None
        self.coin = None
        self.seen_single = set()
        self.same_scene_events = 0
        self.last_scene = None
        self.visited = set()

    def event(self):
        r = self.rng.random()
        g = self.g
        if r < 0.30:
            self.tap_button()
        elif r < 0.50:
            g.send("tap", at=[self.rng.uniform(-4.5, 11), self.rng.uniform(-3, 3)])
        elif r < 0.58:
            g.send("tap", at=[self.rng.uniform(0, 1500), self.rng.uniform(0, 1000)], space="screen")
        elif r < 0.68:
            g.send("drag", at=[self.rng.uniform(-4.5, 11), self.rng.uniform(-3, 3)],
                   to=[self.rng.uniform(-4.5, 11), self.rng.uniform(-3, 3)],
                   frames=self.rng.randint(1, 20))
        elif r < 0.72:
            g.send("key", key="back", frames=self.rng.randint(1, 5))
        elif r < 0.76:
            g.send("ads", fill=self.rng.random() < 0.7, latency=self.rng.choice([0, 0.2, 1.5]),
                   show_fails=self.rng.random() < 0.2)
        elif r < 0.93:
            g.step(self.rng.randint(1, 10))
        elif r < 0.97:
            g.step(self.rng.randint(30, 400))
        elif r < 0.98:
            # Jump straight into any scene so every scene gets its storm. Only a fresh start can
            # do that honestly: a load in mid-game would keep the carried objects of the old
            # scene alive where the game itself never could.
            raise Restart(self.rng.choice(SCENES))
        else:
            g.step(self.rng.randint(1, 4), dt=self.rng.choice([0.25, 1.0, 5.0]))

    def tap_button(self):
        objs = self.g.objects()
        if not objs:
            return
        for _ in range(4):
            name = self.rng.choice(objs)["name"]
            o = self.g.find(name)
            if o and o.get("button"):
                self.g.send("tap", name=name)
                return
        self.g.send("tap", name=self.rng.choice(objs)["name"])

    def check(self):
        p = self.g.prefs()
        level, coin = p.get("level"), p.get("coin")
        if level is not None:
            if not 1 <= level <= LEVELS:
                raise Broken("level %d is outside 1..%d" % (level, LEVELS))
            if self.level is not None and level < self.level:
                raise Broken("level fell from %d to %d" % (self.level, level))
            self.level = level
        if coin is not None:
            if coin < 0 or coin % 5:
                raise Broken("coin %d is not a non-negative multiple of 5" % coin)
            if self.coin is not None and coin < self.coin:
                raise Broken("coin fell from %d to %d" % (self.coin, coin))
            self.coin = coin
        names = [o["name"] for o in self.g.objects(active_only=False)]
        for n in CARRIED:
            if names.count(n) > 1:
                raise Broken("%d objects named %s" % (names.count(n), n))
        for n in SINGLES:
            c = names.count(n)
            if c:
                self.seen_single.add(n)
            if n in self.seen_single and c != 1:
                raise Broken("%d objects named %s (exactly one must live)" % (c, n))
        scene = self.g.scene()
        self.visited.add(scene)
        self.same_scene_events = self.same_scene_events + 1 if scene == self.last_scene else 0
        self.last_scene = scene
        if self.same_scene_events > 400:
            # Stuck (a paused failure box nobody tapped, a popup): start again from the menu.
            self.same_scene_events = 0
            raise Restart()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--events", type=int, default=20000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--content")
    ap.add_argument("--game-log", help="keep the game's standard error (sanitizer reports) in this file")
    args = ap.parse_args()
    log = open(args.game_log, "w") if args.game_log else None
    rng = random.Random(args.seed)
    store = Game(args.binary, seed=args.seed, content=args.content, stderr=log)  # owns the store's folder
    game = store
    m = Monkey(game, rng)
    n = 0
    try:
        for n in range(1, args.events + 1):
            try:
                m.event()
                m.check()
            except Restart as r:
                game.close_process()
                game = Game(args.binary, seed=args.seed + n, prefs=store.prefs_path, content=args.content,
                            stderr=log)
                m.g = game
                m.seen_single.clear()
                if r.scene != "MainMenu":
                    game.send("load", scene=r.scene)
            except DriverGone:
                # The exit popup's Yes quits the game: that is no crash. Start it again on the
                # same store, as a player would.
                if game.proc.wait(timeout=30) != 0:
                    raise
                game = Game(args.binary, seed=args.seed + n, prefs=store.prefs_path, content=args.content,
                            stderr=log)
                m.g = game
            if n % 5000 == 0:
                print("monkey: %d events, scene %s, level %s, coin %s" % (n, m.last_scene, m.level, m.coin),
                      flush=True)
    except (Broken, DriverGone, RuntimeError) as e:
        print("monkey FAILED at event %d with seed %d: %s" % (n, args.seed, e))
        print("reproduce: tools/monkey.py %s --seed %d --events %d" % (args.binary, args.seed, n))
        game.close()
        return 1
    status = game.close()
    if game is not store:
        store.close()
    if status not in (0, None):
        print("monkey FAILED: the game exited with status %s (seed %d)" % (status, args.seed))
        return 1
    print("monkey: %d events passed (seed %d); scenes visited: %s" %
          (args.events, args.seed, ", ".join(sorted(m.visited))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
