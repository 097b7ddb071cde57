#!/usr/bin/env python3
"""Draws the web app's icons from the game's own art: the key the loader and the play page show
(the KeyGlyph template of art/shell/templates.json), centred on the play page's background, as PNG
files of the sizes asked for.
  web/draw_icons.py TEMPLATES_JSON OUTPUT_FOLDER SIZE...   (writes icon-SIZE.png for each)
The shapes the glyph uses (rectangles, rounded rectangles, ellipses, polygons; fills and strokes) are
cut into spans along rows of four samples per pixel, so the edges are smooth. Python's standard
library only.
"""
import json
import math
import os
import struct
import sys
import zlib

BACKGROUND = "#1b2838"  # the play page's background (art/shell/main.json)
GLYPH = "KeyGlyph"
SAMPLES = 4  # sample rows per pixel row
WIDTH_SHARE = 0.66  # of the icon's width, inside the round crop a launcher may cut the icon to


def colour(text):
    text = text.lstrip("#")
    values = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return (values + [255])[:4]


def ellipse_spans(x, y, w, h, row):
    rx, ry = w / 2, h / 2
    if rx <= 0 or ry <= 0:
        return []
    dy = (row - (y + ry)) / ry
    if abs(dy) >= 1:
        return []
    half = rx * math.sqrt(1 - dy * dy)
    return [(x + rx - half, x + rx + half)]


def round_rect_spans(x, y, w, h, radius, row):
    if w <= 0 or h <= 0 or not y <= row < y + h:
        return []
    radius = max(0.0, min(radius, w / 2, h / 2))
    inset = 0.0
    centre = min(max(row, y + radius), y + h - radius)
    if radius > 0 and row != centre:
        dy = abs(row - centre)
        inset = radius - math.sqrt(max(0.0, radius * radius - dy * dy))
    return [(x + inset, x + w - inset)]


def polygon_spans(points, row):
    crossings = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 <= row < y1) or (y1 <= row < y0):
            crossings.append(x0 + (row - y0) * (x1 - x0) / (y1 - y0))
    crossings.sort()
    return list(zip(crossings[0::2], crossings[1::2]))


def outline(element, grow):
    """The element's shape grown by `grow` on every side (shrunk when negative), as a row -> spans."""
    if "ellipse" in element:
        x, y, w, h = element["ellipse"]
        return lambda row: ellipse_spans(x - grow, y - grow, w + 2 * grow, h + 2 * grow, row)
    if "rect" in element or "roundRect" in element:
        x, y, w, h = element.get("rect") or element["roundRect"]
        radius = element.get("radius", 0) + grow if "roundRect" in element else 0
        return lambda row: round_rect_spans(x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius, row)
    if "polygon" in element:
        if grow:
            raise ValueError("a stroked polygon is not drawn in icons")
        return lambda row: polygon_spans(element["polygon"], row)
    raise ValueError(f"a shape the icon drawer does not know: {sorted(element)}")


def minus(spans, holes):
    out = []
    for a, b in spans:
        pieces = [(a, b)]
        for ha, hb in holes:
            pieces = [p for x0, x1 in pieces for p in ((x0, min(x1, ha)), (max(x0, hb), x1)) if p[1] > p[0]]
        out += pieces
    return out


def layers(element, params):
    """(colour, row -> spans) for the element's fill, then its stroke, in the glyph's units."""
    def paint(name):
        value = element[name]
        return colour(params.get(value[1:], value) if value.startswith("$") else value)

    if "fill" in element:
        yield paint("fill"), outline(element, 0)
    if "stroke" in element:
        half = element.get("strokeWidth", 1) / 2
        outer, inner = outline(element, half), outline(element, -half)
        yield paint("stroke"), lambda row: minus(outer(row), inner(row))


def bounds(elements):
    xs, ys = [], []
    for element in elements:
        half = element.get("strokeWidth", 0) / 2 if "stroke" in element else 0
        if "polygon" in element:
            xs += [p[0] for p in element["polygon"]]
            ys += [p[1] for p in element["polygon"]]
        else:
            x, y, w, h = element.get("ellipse") or element.get("rect") or element["roundRect"]
            xs += [x - half, x + w + half]
            ys += [y - half, y + h + half]
    return min(xs), min(ys), max(xs), max(ys)


def draw(template, size):
    elements = template["symbol"]["elements"]
    params = template.get("params", {})
    left, top, right, bottom = bounds(elements)
    scale = size * WIDTH_SHARE / (right - left)
    # Glyph units to pixels: the glyph's box centred.
    ox = (size - (right - left) * scale) / 2 - left * scale
    oy = (size - (bottom - top) * scale) / 2 - top * scale
    pixels = [list(colour(BACKGROUND)[:3]) for _ in range(size * size)]
    for element in elements:
        for paint, spans_at in layers(element, params):
            alpha = paint[3] / 255
            for py in range(size):
                cover = {}
                for sample in range(SAMPLES):
                    row = ((py + (sample + 0.5) / SAMPLES) - oy) / scale
                    for a, b in spans_at(row):
                        x0, x1 = max(0.0, a * scale + ox), min(float(size), b * scale + ox)
                        for px in range(int(x0), min(size, math.ceil(x1))):
                            part = min(x1, px + 1) - max(x0, px)
                            if part > 0:
                                cover[px] = cover.get(px, 0.0) + part / SAMPLES
                for px, amount in cover.items():
                    weight = min(1.0, amount) * alpha
                    pixel = pixels[py * size + px]
                    for i in range(3):
                        pixel[i] += (paint[i] - pixel[i]) * weight
    return pixels


def png(pixels, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\0" + bytes(round(v) for p in pixels[y * size:(y + 1) * size] for v in p) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: web/draw_icons.py TEMPLATES_JSON OUTPUT_FOLDER SIZE...")
    with open(sys.argv[1], encoding="utf-8") as file:
        template = json.load(file)["templates"][GLYPH]
    os.makedirs(sys.argv[2], exist_ok=True)
    for size in map(int, sys.argv[3:]):
        with open(os.path.join(sys.argv[2], f"icon-{size}.png"), "wb") as file:
            file.write(png(draw(template, size), size))


if __name__ == "__main__":
    main()
