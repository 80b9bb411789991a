#!/usr/bin/env python3
"""Writes the store skins' textures into data/textures/skins/ (run from the repository root).

Each picture is drawn from a fixed seed, so running it again gives the same files."""
import random
from pathlib import Path

from png_file import write_png

SIDE = 64
OUT = Path("data/textures/skins")


def shade(rgb, amount):
    return tuple(max(0, min(255, int(c + amount))) for c in rgb)


def picture(name, colour_at, grain=6):
    rng = random.Random(name)
    pixels = [[shade(colour_at(x, y), rng.uniform(-grain, grain)) for x in range(SIDE)] for y in range(SIDE)]
    write_png(OUT / f"{name}.png", pixels)


def bricks(x, y):
    row = y // 8
    offset = 8 if row % 2 else 0
    mortar = y % 8 == 7 or (x + offset) % 16 == 15
    return (205, 200, 190) if mortar else (158, 74, 54)


def tiles(x, y):
    return (150, 155, 160) if x % 16 == 15 or y % 16 == 15 else (236, 238, 240)


def checker(x, y):
    return (60, 64, 72) if (x // 16 + y // 16) % 2 else (224, 222, 214)


def planks(x, y):
    board = x // 16
    edge = x % 16 == 15 or (y + board * 23) % 64 == 0
    tone = (150, 104, 62) if board % 2 else (138, 94, 55)
    return (90, 60, 36) if edge else shade(tone, 8 * ((y * 3 + board * 7) % 5 - 2) / 2)


def oak(x, y):
    return shade((176, 130, 84), 10 * (((x * 5 + y // 4) % 9) - 4) / 4)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    picture("plaster", lambda x, y: (242, 238, 228), grain=5)
    picture("brick", bricks)
    picture("wall_tiles", tiles, grain=3)
    picture("concrete", lambda x, y: (170, 170, 166), grain=10)
    picture("checker", checker, grain=3)
    picture("planks", planks, grain=4)
    picture("steel", lambda x, y: shade((204, 208, 213), 6 * ((y % 4) - 1.5) / 1.5), grain=3)
    picture("oak", oak, grain=4)
    picture("red_paint", lambda x, y: (196, 52, 48), grain=4)
    picture("mint_paint", lambda x, y: (120, 200, 170), grain=4)


if __name__ == "__main__":
    main()
