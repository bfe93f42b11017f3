"""The item catalogue (content/catalogue.json), as the art generator and the tools read it."""

import json
import os

PATH = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     "content", "catalogue.json"))
KINDS = ("shapes", "colours", "creams", "toppings", "centreToppings", "boxes", "ribbons")


def load(path=None):
    """The catalogue at path (default PATH, which the generator may point elsewhere first)."""
    with open(path or PATH, encoding="utf-8") as f:
        return json.load(f)


def numbered(kind):
    """Every item of a kind by number from 0: the plain one first when the kind has one, so that
    entry n is item number n whatever the kind's first number."""
    items = kind["items"]
    if "plain" in kind:
        return [kind["plain"]] + items
    return [None] * kind["first"] + items


def numbers(kind):
    """The numbers of a kind's items (not its plain one), as buttons and orders use them."""
    return list(range(kind["first"], kind["first"] + len(kind["items"])))


def counts(path=None):
    """How many items of each kind there are, by kind name."""
    cat = load(path)
    return {k: len(cat[k]["items"]) for k in KINDS}
