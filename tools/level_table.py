"""The level table the game plays, content/levels.json: the tools read the same file, so a
level added there is one the bot plays and the checks allow."""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def levels(content=None):
    """The table's rows, level 1 first, each a dict keyed by the column names."""
    with open(os.path.join(content or CONTENT, "levels.json"), encoding="utf-8") as f:
        return json.load(f)
