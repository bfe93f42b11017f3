#!/usr/bin/env python3
"""The page's content packs (tools/web/pack.py) on a small content folder: the first pack holds
what the main menu's first frame needs, each scene waits for the packs that hold what its file
and templates name, pictures no scene names come before every scene whose code builds paths,
and the sounds and music come last, waited for by no scene."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import pack  # noqa: E402

FILES = {
    "settings.json": "{}",
    "fonts/Game.ttf": "font",
    "scenes/MainMenu.json": {"scene": "MainMenu", "include": ["Toggles"],
                             "objects": [{"sprite": {"image": "UI/Title"}}]},
    "scenes/SelectionScene.json": {"scene": "SelectionScene",
                                   "objects": [{"sprite": {"image": "UI/Lock"}},
                                               {"sound": {"clip": "sounds/Click.wav"}}]},
    "scenes/CakeMaking.json": {"scene": "CakeMaking", "include": [{"file": "Toggles"}],
                               "objects": [{"fields": {"pic": "Machines/Mould"}}]},
    "templates/Toggles.json": {"objects": [{"fields": {"on": "UI/On", "off": "UI/Off"}}]},
    # Loaded by the code at run time: no scene includes it.
    "templates/Pause.json": {"objects": [{"sprite": {"image": "UI/Pause"}}]},
    "images/UI/Title.svg": "<svg/>", "images/UI/On.svg": "<svg/>", "images/UI/Off.png": "png",
    "images/UI/Pause.svg": "<svg/>", "images/UI/Lock.svg": "<svg/>",
    "images/Machines/Mould.svg": "<svg/>",
    # Named by no scene: the code builds its path.
    "images/Order/Shape3.svg": "<svg/>",
    "images/README.md": "notes",
    "sounds/Click.wav": "wav", "sounds/Music.wav": "music",
}


class PackTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.content = os.path.join(self.tmp.name, "content")
        self.out = os.path.join(self.tmp.name, "out")
        os.makedirs(self.out)
        for rel, body in FILES.items():
            path = os.path.join(self.content, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(body if isinstance(body, str) else json.dumps(body))
        self.index = pack.write(pack.Content(self.content), self.out)

    def tearDown(self):
        self.tmp.cleanup()

    def pack_of(self, rel):
        for i, p in enumerate(self.index["packs"]):
            if "/content/" + rel in [f[0] for f in p["files"]]:
                return i
        self.fail(rel + " is in no pack")

    def test_every_file_is_packed_whole_where_its_scene_waits(self):
        cases = [  # file, the scene that needs it first
            ("scenes/CakeMaking.json", "MainMenu"), ("templates/Pause.json", "MainMenu"),
            ("settings.json", "MainMenu"), ("fonts/Game.ttf", "MainMenu"),
            ("images/UI/Title.svg", "MainMenu"), ("images/UI/On.svg", "MainMenu"),
            ("images/UI/Off.png", "MainMenu"), ("images/UI/Pause.svg", "MainMenu"),
            ("images/UI/Lock.svg", "SelectionScene"), ("images/Machines/Mould.svg", "CakeMaking"),
            ("images/Order/Shape3.svg", "CakeMaking"), ("images/README.md", "CakeMaking"),
        ]
        for rel, scene in cases:
            with self.subTest(rel):
                self.assertLessEqual(self.pack_of(rel), self.index["scenes"][scene])
        self.assertEqual(self.index["scenes"]["MainMenu"], 0)
        self.assertGreater(self.pack_of("images/UI/Lock.svg"), 0,
                           "the level selection's pictures held up the first frame")
        self.assertGreater(self.pack_of("images/Order/Shape3.svg"),
                           self.index["scenes"]["SelectionScene"],
                           "the level selection waits for pictures it never shows")
        for i, p in enumerate(self.index["packs"]):
            with open(os.path.join(self.out, p["file"]), "rb") as f:
                self.assertEqual(len(f.read()), sum(n for _, n in p["files"]), p["file"])

    def test_sounds_and_music_come_last_and_no_scene_waits_for_them(self):
        waits = max(self.index["scenes"].values())
        self.assertGreater(self.pack_of("sounds/Click.wav"), waits)
        self.assertGreater(self.pack_of("sounds/Music.wav"), self.pack_of("sounds/Click.wav"))

    def test_the_page_preloads_the_first_pack_by_its_name(self):
        page = os.path.join(self.out, "index.html")
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web", "page",
                               "index.html")) as f:
            shipped = f.read()
        with open(page, "w") as f:
            f.write(shipped)
        preload = 'href="%s" as="fetch" crossorigin data-pack="first"' % (
            self.index["packs"][0]["file"])
        for build in ["first", "again over a named page"]:
            with self.subTest(build):
                pack.name_first_pack(self.out, self.index)
                with open(page) as f:
                    self.assertIn(preload, f.read())
        with open(page, "w") as f:
            f.write("<html></html>")
        with self.assertRaises(SystemExit):
            pack.name_first_pack(self.out, self.index)


if __name__ == "__main__":
    unittest.main()
