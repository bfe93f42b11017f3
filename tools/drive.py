"""A small client for `cakeshop --drive`: one JSON request per line, one answer per line."""

import json
import os
import subprocess
import tempfile


class DriverGone(Exception):
    """The game process ended (crashed or quit) while a request was pending."""


class Game:
    """Runs the game headless and talks to it; the store is a fresh temporary file by default."""

    def __init__(self, binary, seed=1, prefs=None, content=None, env=None, stderr=None):
        self._tmp = None
        if prefs is None:
            self._tmp = tempfile.TemporaryDirectory(prefix="cakeshop-")
            prefs = os.path.join(self._tmp.name, "progress.db")
        self.prefs_path = prefs
        args = [binary, "--drive", "--seed", str(seed), "--prefs", prefs]
        if content:
            args += ["--content", content]
        self.proc = subprocess.Popen(
            args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=stderr if stderr is not None else subprocess.DEVNULL,
            env=env, text=True, bufsize=1)

    def send(self, op, **args):
        req = dict(op=op, **args)
        try:
            self.proc.stdin.write(json.dumps(req) + "\n")
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError) as e:
            raise DriverGone(str(e))
        line = self.proc.stdout.readline()
        if not line:
            raise DriverGone("no answer to %s (exit status %s)" % (req, self.proc.poll()))
        return json.loads(line)

    def ok(self, op, **args):
        """Sends and insists on "ok": true."""
        a = self.send(op, **args)
        if not a.get("ok"):
            raise RuntimeError("%s %s failed: %s" % (op, args, a.get("error")))
        return a

    def step(self, frames=1, dt=None):
        args = {"frames": frames}
        if dt is not None:
            args["dt"] = dt
        return self.ok("step", **args)

    def scene(self):
        return self.ok("scene")["scene"]

    def find(self, name):
        a = self.ok("find", name=name)
        return a["object"] if a.get("found") else None

    def get(self, field):
        a = self.send("get", field=field)
        return a["value"] if a.get("ok") else None

    def prefs(self):
        return self.ok("prefs")["prefs"]

    def objects(self, active_only=True):
        return self.ok("objects", active_only=active_only)["objects"]

    def close_process(self):
        """Ends the game process but keeps the store's folder."""
        try:
            if self.proc.poll() is None:
                self.proc.stdin.close()
                self.proc.wait(timeout=30)
        except Exception:
            self.proc.kill()

    def close(self):
        """Ends the game process and removes the temporary store; returns the exit status."""
        self.close_process()
        if self._tmp:
            self._tmp.cleanup()
        return self.proc.returncode
