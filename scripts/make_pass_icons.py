#!/usr/bin/env python3
"""Writes the season pass's reward icons into data/textures/pass/ (run from the repository root).

Each icon is a few flat shapes on a transparent ground, drawn at 4x4 samples a pixel.
Shapes are given in units of the icon's side, x to the right and y down."""
import math
from pathlib import Path

from png_file import write_png

SIDE = 96
SAMPLES = 4
OUT = Path("data/textures/pass")


def colour(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (0, 2, 4))


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return x0 <= x <= x1 and y0 <= y <= y1 and dx * dx + dy * dy <= radius * radius
    return inside


def ellipse(cx, cy, rx, ry, turn=0.0):
    c, s = math.cos(turn), math.sin(turn)

    def inside(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = -(x - cx) * s + (y - cy) * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1
    return inside


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(*points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def stroke(width, *points):
    """A line of the given width through the points, with round ends."""
    def near(x, y, a, b):
        (ax, ay), (bx, by) = a, b
        lx, ly = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * lx + (y - ay) * ly) / (lx * lx + ly * ly)))
        return math.hypot(x - ax - t * lx, y - ay - t * ly) <= width / 2

    def inside(x, y):
        return any(near(x, y, a, b) for a, b in zip(points, points[1:]))
    return inside


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*points)


def flattened(shape, cy, factor):
    """The shape squeezed upright about the line y = cy."""
    return lambda x, y: shape(x, cy + (y - cy) / factor)


def draw(name, layers):
    """Paints the layers, each a shape and a colour, in order; later layers cover earlier ones."""
    pixels = []
    step = 1 / (SIDE * SAMPLES)
    for py in range(SIDE):
        row = []
        for px in range(SIDE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    y = (py * SAMPLES + sy + 0.5) * step
                    for shape, rgb in reversed(layers):
                        if shape(x, y):
                            for i in range(3):
                                total[i] += rgb[i]
                            total[3] += 1
                            break
            covered = total[3]
            n = SAMPLES * SAMPLES
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(total[i] / covered) for i in range(3)) + (round(255 * covered / n),))
        pixels.append(row)
    write_png(OUT / f"{name}.png", pixels)


DOLLAR = [(0.62, 0.40), (0.56, 0.37), (0.44, 0.37), (0.39, 0.42), (0.40, 0.48), (0.47, 0.51),
          (0.55, 0.53), (0.61, 0.57), (0.61, 0.63), (0.56, 0.67), (0.44, 0.67), (0.38, 0.64)]


def money():
    dark, green, light = colour("1E5E2E"), colour("3FA34D"), colour("8ED48F")
    draw("money", [
        (rect(0.14, 0.16, 0.94, 0.66, 0.05), dark),
        (rect(0.17, 0.19, 0.91, 0.63, 0.04), colour("2F8A3F")),
        (rect(0.04, 0.28, 0.86, 0.80, 0.05), dark),
        (rect(0.07, 0.31, 0.83, 0.77, 0.04), green),
        (rect(0.12, 0.36, 0.78, 0.72, 0.03), light),
        (ellipse(0.45, 0.54, 0.20, 0.17), green),
        (stroke(0.055, *[(x * 0.8 + 0.09, y * 0.8 + 0.12) for x, y in DOLLAR]), dark),
        (stroke(0.05, (0.45, 0.37), (0.45, 0.71)), dark),
    ])


def premium():
    edge, gold, face, shine = colour("7A5200"), colour("E0A21C"), colour("F6CB45"), colour("FFF0A8")
    layers = []
    for top in (0.66, 0.52, 0.38):
        layers += [
            (rect(0.16, top, 0.84, top + 0.16), edge),
            (ellipse(0.5, top + 0.16, 0.34, 0.12), edge),
            (rect(0.19, top, 0.81, top + 0.15), gold),
            (ellipse(0.5, top + 0.15, 0.31, 0.10), gold),
            (ellipse(0.5, top, 0.34, 0.13), edge),
            (ellipse(0.5, top, 0.31, 0.10), face),
        ]
    # The star lies on the top coin's face, flattened as the face is.
    layers += [(flattened(star(0.5, 0.38, 0.16, 0.07), 0.38, 0.7), edge),
               (flattened(star(0.5, 0.38, 0.12, 0.05), 0.38, 0.7), shine)]
    draw("premium", layers)


def gem():
    outline = colour("123A66")
    crown = [(0.12, 0.38), (0.30, 0.16), (0.70, 0.16), (0.88, 0.38)]
    draw("gem", [
        (polygon((0.07, 0.38), (0.27, 0.11), (0.73, 0.11), (0.93, 0.38), (0.5, 0.93)), outline),
        (polygon(*crown), colour("8FE3FF")),
        (polygon((0.30, 0.16), (0.70, 0.16), (0.62, 0.38), (0.38, 0.38)), colour("D4F6FF")),
        (polygon((0.12, 0.38), (0.5, 0.38), (0.5, 0.86)), colour("2E8FD6")),
        (polygon((0.5, 0.38), (0.88, 0.38), (0.5, 0.86)), colour("5EC8F0")),
        (polygon((0.38, 0.38), (0.62, 0.38), (0.5, 0.86)), colour("44AEE6")),
        (stroke(0.035, (0.12, 0.38), (0.88, 0.38)), outline),
    ])


def box():
    outline = colour("5A3A1A")
    front = [(0.10, 0.40), (0.62, 0.40), (0.62, 0.88), (0.10, 0.88)]
    top = [(0.10, 0.40), (0.34, 0.18), (0.88, 0.18), (0.62, 0.40)]
    side = [(0.62, 0.40), (0.88, 0.18), (0.88, 0.66), (0.62, 0.88)]
    draw("delivery", [
        (polygon((0.06, 0.38), (0.32, 0.14), (0.92, 0.14), (0.92, 0.68), (0.64, 0.92), (0.06, 0.92)), outline),
        (polygon(*front), colour("C8955A")),
        (polygon(*top), colour("E2B67E")),
        (polygon(*side), colour("A8733F")),
        (polygon((0.30, 0.40), (0.42, 0.40), (0.66, 0.18), (0.54, 0.18)), colour("F2E2BE")),
        (rect(0.30, 0.40, 0.42, 0.58), colour("F2E2BE")),
        (stroke(0.03, (0.10, 0.40), (0.62, 0.40), (0.88, 0.18)), outline),
        (stroke(0.03, (0.62, 0.40), (0.62, 0.88)), outline),
        (rect(0.16, 0.70, 0.36, 0.74), colour("8A5A2E")),
        (rect(0.16, 0.77, 0.30, 0.81), colour("8A5A2E")),
    ])


def plant():
    leaf, vein = colour("3E9E48"), colour("24662C")
    leaves = []
    for cx, cy, turn in ((0.5, 0.26, 0.0), (0.30, 0.36, -0.9), (0.70, 0.36, 0.9), (0.36, 0.50, -1.3), (0.64, 0.50, 1.3)):
        leaves += [(ellipse(cx, cy, 0.11, 0.21, turn), vein), (ellipse(cx, cy, 0.085, 0.185, turn), leaf)]
    draw("plant", leaves + [
        (polygon((0.22, 0.58), (0.78, 0.58), (0.70, 0.94), (0.30, 0.94)), colour("7A3420")),
        (polygon((0.26, 0.62), (0.74, 0.62), (0.67, 0.91), (0.33, 0.91)), colour("C0603A")),
        (rect(0.18, 0.55, 0.82, 0.66, 0.02), colour("7A3420")),
        (rect(0.21, 0.57, 0.79, 0.64, 0.02), colour("D87A50")),
    ])


def xp_boost():
    draw("xp_boost", [
        (circle(0.5, 0.5, 0.46), colour("7A5200")),
        (circle(0.5, 0.5, 0.42), colour("F0B429")),
        (circle(0.5, 0.5, 0.35), colour("5A35B0")),
        (polygon((0.56, 0.16), (0.30, 0.55), (0.47, 0.55), (0.42, 0.84), (0.70, 0.43), (0.53, 0.43)), colour("FFE46A")),
    ])


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    money()
    premium()
    gem()
    box()
    plant()
    xp_boost()


if __name__ == "__main__":
    main()
