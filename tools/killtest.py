#!/usr/bin/env python3
"""The kill test: the bot plays while the game is killed with SIGKILL at random moments, over and
over on one progress store, and after every kill the store must open, pass SQLite's integrity
check, hold every key as an integer, and never have lost progress ("level" and "coin" never go
back; "level" stays within the level table and "coin" a multiple of 5).

    tools/killtest.py build/cakeshop                          # CI: 300 runs, about 40 s here
    tools/killtest.py build/cakeshop --runs 5000 --seed 42    # the long run, about 12 minutes

Each run starts `cakeshop --drive` on the store, lets the bot play the next level (the stored
"level", or 1) and kills the game after a random number of driver requests: right after a request
is written (so the kill may land while the game handles it) or a moment later. A few runs are
killed while the game is still starting, before any request. A run whose level ends before its
kill point is killed at rest. After the last run the game starts once more and must report the
progress last seen, with no complaint about the store.

Prints one summary line and exits 0, or prints the seed and the run that failed and exits 1.
The same seed replays the same runs; where in a request a kill lands depends on the machine."""

import argparse
import json
import os
import random
import signal
import sqlite3
import sys
import tempfile
import time
import urllib.request

from bot import Bot
from drive import DriverGone, Game
from level_table import levels

CUSTOMERS = [row["TotleCustomer"] for row in levels()]

KEYS = {"level", "ActiveLevel", "CakeShapLock", "CakeColorLock", "CakeCreamLock", "ToppingLock",
        "TopLock", "Demo", "coin", "ConsentSet", "Privacy"}
INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1


class Killed(Exception):
    """The test killed the game on purpose."""


class Failure(Exception):
    pass


class Run:
    """One game process on the store, killed after `kill_at` requests (0: while starting)."""

    def __init__(self, binary, store, seed, kill_at, delay, errlog):
        self.game = Game(binary, seed=seed, prefs=store, stderr=errlog)
        self.kill_at, self.delay = kill_at, delay
        self.requests = 0
        send = self.game.send

        def counted_send(op, **args):
            self.requests += 1
            if self.requests < self.kill_at:
                return send(op, **args)
            self.write_only(op, args)
            self.kill()
            raise Killed()

        self.game.send = counted_send

    def write_only(self, op, args):
        try:
            self.game.proc.stdin.write(json.dumps(dict(op=op, **args)) + "\n")
            self.game.proc.stdin.flush()
        except OSError:
            pass
        if self.delay:
            time.sleep(self.delay)

    def kill(self):
        p = self.game.proc
        if p.poll() is None:
            os.kill(p.pid, signal.SIGKILL)
        p.wait()
        for f in (p.stdin, p.stdout):
            try:
                f.close()
            except OSError:
                pass
        return p.returncode


def read_store(path):
    """The store as {key: value}, checked; raises Failure on anything unsound."""
    if not os.path.exists(path):
        return {}
    uri = "file:%s?mode=ro" % urllib.request.pathname2url(path)
    db = sqlite3.connect(uri, uri=True)
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise Failure("integrity check: %s" % check)
        rows = db.execute("SELECT key, typeof(key), value, typeof(value) FROM prefs").fetchall()
    except sqlite3.Error as e:
        raise Failure("store does not read: %s" % e)
    finally:
        db.close()
    store = {}
    for key, ktype, value, vtype in rows:
        if ktype != "text" or key not in KEYS:
            raise Failure("unexpected key %r (%s)" % (key, ktype))
        if vtype != "integer" or not INT_MIN <= value <= INT_MAX:
            raise Failure("key %s holds %r (%s), not a 32-bit integer" % (key, value, vtype))
        store[key] = value
    return store


class Progress:
    """The last "level" and "coin" seen; both may only rise."""

    def __init__(self):
        self.level, self.coin = 1, 0

    def check(self, store):
        level, coin = store.get("level", 1), store.get("coin", 0)
        if not 1 <= level <= len(CUSTOMERS):
            raise Failure("level %d is outside 1..%d" % (level, len(CUSTOMERS)))
        if coin < 0 or coin % 5:
            raise Failure("coin %d is not a non-negative multiple of 5" % coin)
        if level < self.level:
            raise Failure("level went back from %d to %d" % (self.level, level))
        if coin < self.coin:
            raise Failure("coin went back from %d to %d" % (self.coin, coin))
        self.level, self.coin = level, coin


def store_errors(errlog_path):
    with open(errlog_path) as f:
        return [l.rstrip() for l in f if l.startswith("[error]") and "Progress store" in l]


def backups(store):
    folder, name = os.path.split(store)
    return [f for f in os.listdir(folder) if f.startswith(name + ".broken-")]


def one_run(args, rng, run, progress, errlog_path):
    """Plays one level until the kill; answers whether the level was finished."""
    level = progress.level
    # A level takes about 180 + 290 requests a customer; aim past its end now and then.
    budget = int(1.3 * (180 + 290 * CUSTOMERS[level - 1]))
    kill_at = 0 if rng.random() < 0.1 else rng.randint(1, budget)
    delay = rng.choice([0, 0, rng.uniform(0, 0.002)])
    start_wait = rng.uniform(0, 0.04)
    with open(errlog_path, "w") as errlog:
        r = Run(args.binary, args.store, args.seed * 100003 + run, kill_at, delay, errlog)
        finished = False
        try:
            if kill_at == 0:
                time.sleep(start_wait)
                r.kill()
            else:
                bot = Bot(r.game)
                bot.start()
                bot.play_level(level)
                finished = True
                r.kill()
        except Killed:
            pass
        except DriverGone as e:
            raise Failure("the game died on its own: %s" % e)
        except Exception as e:  # the bot stuck or a check failed while the game was alive
            r.kill()
            raise Failure("level %d: %s: %s" % (level, type(e).__name__, e))
    errors = store_errors(errlog_path)
    if errors:
        raise Failure("the game complained about the store: %s" % errors[0])
    if backups(args.store):
        raise Failure("the store was set aside as damaged: %s" % backups(args.store))
    progress.check(read_store(args.store))
    return finished, kill_at == 0


def final_check(args, progress, errlog_path):
    with open(errlog_path, "w") as errlog:
        g = Game(args.binary, seed=args.seed, prefs=args.store, stderr=errlog)
        try:
            prefs = g.prefs()
        finally:
            g.close()
    errors = store_errors(errlog_path)
    if errors:
        raise Failure("the last start complained about the store: %s" % errors[0])
    seen = (prefs.get("level", 1), prefs.get("coin", 0))
    if seen != (progress.level, progress.coin):
        raise Failure("the game reads level/coin %s, the file held %s" % (seen, (progress.level, progress.coin)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("binary")
    ap.add_argument("--runs", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--store", help="the store file (default: a fresh one in a temporary folder)")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="killtest-") as tmp_name:
        return kill_runs(args, tmp_name)


def kill_runs(args, tmp_name):
    if not args.store:
        args.store = os.path.join(tmp_name, "progress.db")
    errlog_path = os.path.join(tmp_name, "game-stderr.txt")
    rng = random.Random(args.seed)
    progress = Progress()
    t0 = time.monotonic()
    finished = at_start = 0
    run = 0
    try:
        for run in range(1, args.runs + 1):
            done, early = one_run(args, rng, run, progress, errlog_path)
            finished += done
            at_start += early
        run = args.runs + 1
        final_check(args, progress, errlog_path)
    except Failure as e:
        print("killtest FAILED in run %d with seed %d: %s" % (run, args.seed, e))
        print("reproduce: tools/killtest.py %s --seed %d --runs %d" % (args.binary, args.seed, run))
        with open(errlog_path) as f:
            sys.stdout.write(f.read()[-4000:])
        return 1
    print("killtest: %d runs, %d kills (%d while starting, %d mid-level, %d after a finished level), "
          "final level %d coin %d, %.1f s (seed %d)" %
          (args.runs, args.runs, at_start, args.runs - at_start - finished, finished,
           progress.level, progress.coin, time.monotonic() - t0, args.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
