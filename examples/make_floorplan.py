#!/usr/bin/python3
"""Writes the example drawings: template.dxf and floorplan.dxf.

template.dxf is the drawing the example opens before it imports: the layers
with their colours, the linetypes the plan uses, the text style and the
blocks (door, window, chair, table, bed, toilet). floorplan.dxf is the plan
itself, a ground floor of a small house in metres, written the way an
exporting program writes one for import into a drawing that already has those
blocks: an ENTITIES section only. It uses all eight entity types the import
knows: LINE, CIRCLE, ARC, POINT, TEXT, INSERT, POLYLINE (with VERTEX and
SEQEND) and LWPOLYLINE.

Plain Python, no libraries; the output is the same on every run.
Usage: make_floorplan.py [output folder]   (default: this script's folder)
"""

import math
import os
import sys


def num(value):
    text = "%.6f" % value
    text = text.rstrip("0")
    if text.endswith("."):
        text += "0"
    return "0.0" if text in ("-0.0", "-0") else text


class Dxf:
    """Groups written in order, as DXF text."""

    def __init__(self):
        self.lines = []

    def group(self, code, value):
        self.lines.append("%3d" % code)
        self.lines.append(num(value) if isinstance(value, float) else str(value))

    def point(self, code, x, y, z=0.0):
        self.group(code, float(x))
        self.group(code + 10, float(y))
        self.group(code + 20, float(z))

    def text(self):
        return "\n".join(self.lines) + "\n"


class Entities:
    """Entity writers. With `markers`, entities carry the subclass markers
    of release 2000 and later, as an exporting program writes them."""

    def __init__(self, dxf, markers=False):
        self.d = dxf
        self.markers = markers
        self.count = 0

    def marker(self, name):
        if self.markers:
            self.d.group(100, name)

    def start(self, kind, layer, linetype=None, colour=None, subclass=None):
        self.count += 1
        self.d.group(0, kind)
        self.marker("AcDbEntity")
        self.d.group(8, layer)
        if linetype:
            self.d.group(6, linetype)
        if colour is not None:
            self.d.group(62, colour)
        if subclass:
            self.marker(subclass)

    def line(self, a, b, layer, linetype=None, colour=None):
        self.start("LINE", layer, linetype, colour, "AcDbLine")
        self.d.point(10, *a)
        self.d.point(11, *b)

    def circle(self, c, r, layer, linetype=None, colour=None):
        self.start("CIRCLE", layer, linetype, colour, "AcDbCircle")
        self.d.point(10, *c)
        self.d.group(40, float(r))

    def arc(self, c, r, start, end, layer, linetype=None, colour=None):
        self.start("ARC", layer, linetype, colour, "AcDbCircle")
        self.d.point(10, *c)
        self.d.group(40, float(r))
        self.marker("AcDbArc")
        self.d.group(50, float(start))
        self.d.group(51, float(end))

    def point(self, p, layer, colour=None):
        self.start("POINT", layer, None, colour, "AcDbPoint")
        self.d.point(10, *p)

    def text(self, p, height, value, layer, h=0, v=0, rotation=0.0, style=None, colour=None):
        self.start("TEXT", layer, None, colour, "AcDbText")
        self.d.point(10, *p)
        self.d.group(40, float(height))
        self.d.group(1, value)
        if rotation:
            self.d.group(50, float(rotation))
        if style:
            self.d.group(7, style)
        if h or v:
            self.d.group(72, h)
            self.d.point(11, *p)
        self.marker("AcDbText")
        if h or v:
            self.d.group(73, v)

    def insert(self, block, p, layer, scale=(1.0, 1.0), rotation=0.0, colour=None):
        self.start("INSERT", layer, None, colour, "AcDbBlockReference")
        self.d.group(2, block)
        self.d.point(10, *p)
        if scale != (1.0, 1.0):
            self.d.group(41, float(scale[0]))
            self.d.group(42, float(scale[1]))
        if rotation:
            self.d.group(50, float(rotation))

    def lwpolyline(self, points, layer, closed=False, width=None, linetype=None, colour=None):
        """points: (x, y) or (x, y, bulge) or (x, y, bulge, start width, end width)."""
        self.start("LWPOLYLINE", layer, linetype, colour, "AcDbPolyline")
        self.d.group(90, len(points))
        self.d.group(70, 1 if closed else 0)
        if width is not None:
            self.d.group(43, float(width))
        for p in points:
            self.d.group(10, float(p[0]))
            self.d.group(20, float(p[1]))
            if len(p) > 3:
                self.d.group(40, float(p[3]))
                self.d.group(41, float(p[4]))
            if len(p) > 2 and p[2]:
                self.d.group(42, float(p[2]))

    def polyline(self, points, layer, closed=False, linetype=None, colour=None):
        """An old-style polyline: header, VERTEX entities and SEQEND."""
        self.start("POLYLINE", layer, linetype, colour, "AcDb2dPolyline")
        self.d.group(66, 1)
        self.d.point(10, 0.0, 0.0)
        self.d.group(70, 1 if closed else 0)
        for p in points:
            self.d.group(0, "VERTEX")
            self.marker("AcDbEntity")
            self.d.group(8, layer)
            self.marker("AcDbVertex")
            self.marker("AcDb2dVertex")
            self.d.point(10, p[0], p[1])
            if len(p) > 2 and p[2]:
                self.d.group(42, float(p[2]))
        self.d.group(0, "SEQEND")
        self.marker("AcDbEntity")
        self.d.group(8, layer)

    def rectangle(self, x0, y0, x1, y1, layer, **options):
        points = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        if self.markers:
            self.lwpolyline(points, layer, closed=True, **options)
        else:  # release 12 has no LWPOLYLINE
            self.polyline(points, layer, closed=True, **options)


# ---------------------------------------------------------------- template

LAYERS = [  # name, colour, linetype
    ("0", 7, "CONTINUOUS"),
    ("WALLS", 7, "CONTINUOUS"),
    ("DOORS", 1, "CONTINUOUS"),
    ("WINDOWS", 4, "CONTINUOUS"),
    ("FURNITURE", 3, "CONTINUOUS"),
    ("KITCHEN", 30, "CONTINUOUS"),
    ("SANITARY", 5, "CONTINUOUS"),
    ("TILES", 9, "CONTINUOUS"),
    ("TEXT", 250, "CONTINUOUS"),
    ("DIMENSIONS", 6, "CONTINUOUS"),
    ("GRID", 8, "CENTER"),
    ("SITE", 94, "CONTINUOUS"),
]

LINETYPES = [  # name, description, pattern (dash > 0, gap < 0, dot 0)
    ("CONTINUOUS", "Solid line", []),
    ("DASHED", "Dashed __ __ __ __", [0.25, -0.125]),
    ("HIDDEN", "Hidden _ _ _ _ _", [0.125, -0.0625]),
    ("CENTER", "Center ____ _ ____ _", [0.6, -0.1, 0.1, -0.1]),
]


def block(d, name, write):
    d.group(0, "BLOCK")
    d.group(8, "0")
    d.group(2, name)
    d.group(70, 0)
    d.point(10, 0.0, 0.0)
    d.group(3, name)
    write(Entities(d))
    d.group(0, "ENDBLK")
    d.group(8, "0")


def door(e):
    # A leaf of unit width hinged at the origin, swinging a quarter turn.
    e.line((0, 0), (0, 1), "0")
    e.line((0.05, 0), (0.05, 1), "0")
    e.arc((0, 0), 1.0, 0.0, 90.0, "0")


def window(e):
    # Unit length along x, across a wall of 0.3.
    for y in (0.0, 0.12, 0.18, 0.3):
        e.line((0, y), (1, y), "0")
    e.line((0, 0), (0, 0.3), "0")
    e.line((1, 0), (1, 0.3), "0")


def chair(e):
    # Seat centred on the origin, back towards -y.
    e.polyline([(-0.22, -0.2), (0.22, -0.2), (0.22, 0.22, 0.4), (-0.22, 0.22)], "0", closed=True)
    e.rectangle(-0.24, -0.26, 0.24, -0.2, "0")


def table(e):
    e.rectangle(-0.6, -0.4, 0.6, 0.4, "0")
    e.rectangle(-0.55, -0.35, 0.55, 0.35, "0", linetype="HIDDEN")


def bed(e):
    # A double bed, head at y = 2.
    e.polyline([(0, 0), (1.6, 0), (1.6, 2.0), (0, 2.0)], "0", closed=True)
    e.polyline([(0.1, 1.6), (0.75, 1.6, 0.2), (0.75, 1.9), (0.1, 1.9, 0.2)], "0", closed=True)
    e.polyline([(0.85, 1.6), (1.5, 1.6, 0.2), (1.5, 1.9), (0.85, 1.9, 0.2)], "0", closed=True)
    e.line((0, 1.3), (1.6, 1.3), "0")
    e.line((0, 1.3), (0.5, 1.5), "0")


def toilet(e):
    # Tank against the wall at y = 0, bowl towards +y.
    e.rectangle(-0.22, 0.0, 0.22, 0.18, "0")
    e.arc((0, 0.42), 0.2, 180.0, 360.0, "0")
    e.line((-0.2, 0.42), (-0.18, 0.18), "0")
    e.line((0.2, 0.42), (0.18, 0.18), "0")
    e.arc((0, 0.42), 0.2, 0.0, 180.0, "0", colour=0)


def template():
    d = Dxf()
    d.group(999, "Norvale example: the drawing the floor plan is imported into")
    d.group(0, "SECTION")
    d.group(2, "HEADER")
    d.group(9, "$ACADVER")
    d.group(1, "AC1009")
    d.group(9, "$INSUNITS")
    d.group(70, 6)
    d.group(0, "ENDSEC")
    d.group(0, "SECTION")
    d.group(2, "TABLES")
    d.group(0, "TABLE")
    d.group(2, "LTYPE")
    d.group(70, len(LINETYPES))
    for name, description, pattern in LINETYPES:
        d.group(0, "LTYPE")
        d.group(2, name)
        d.group(70, 0)
        d.group(3, description)
        d.group(72, 65)
        d.group(73, len(pattern))
        d.group(40, float(sum(abs(p) for p in pattern)))
        for p in pattern:
            d.group(49, float(p))
    d.group(0, "ENDTAB")
    d.group(0, "TABLE")
    d.group(2, "LAYER")
    d.group(70, len(LAYERS))
    for name, colour, linetype in LAYERS:
        d.group(0, "LAYER")
        d.group(2, name)
        d.group(70, 0)
        d.group(62, colour)
        d.group(6, linetype)
    d.group(0, "ENDTAB")
    d.group(0, "TABLE")
    d.group(2, "STYLE")
    d.group(70, 2)
    for name, font in (("STANDARD", "txt"), ("ROMANS", "romans")):
        d.group(0, "STYLE")
        d.group(2, name)
        d.group(70, 0)
        d.group(40, 0.0)
        d.group(41, 1.0)
        d.group(50, 0.0)
        d.group(71, 0)
        d.group(42, 0.25)
        d.group(3, font)
        d.group(4, "")
    d.group(0, "ENDTAB")
    d.group(0, "ENDSEC")
    d.group(0, "SECTION")
    d.group(2, "BLOCKS")
    for name, write in (("DOOR", door), ("WINDOW", window), ("CHAIR", chair), ("TABLE", table),
                        ("BED", bed), ("TOILET", toilet)):
        block(d, name, write)
    d.group(0, "ENDSEC")
    d.group(0, "SECTION")
    d.group(2, "ENTITIES")
    d.group(0, "ENDSEC")
    d.group(0, "EOF")
    return d.text()


# ------------------------------------------------------------------- plan

def wall(e, a, b, thickness, openings=()):
    """Both faces of a straight wall from a to b (its centre line), broken
    at the openings (pairs of distances from a), with the jambs drawn."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    nx, ny = -uy * thickness / 2, ux * thickness / 2
    at = lambda s, side: (a[0] + ux * s + nx * side, a[1] + uy * s + ny * side)
    solid, s = [], 0.0
    for o0, o1 in sorted(openings):
        solid.append((s, o0))
        s = o1
    solid.append((s, length))
    for s0, s1 in solid:
        if s1 - s0 < 1e-9:
            continue
        e.line(at(s0, 1), at(s1, 1), "WALLS")
        e.line(at(s0, -1), at(s1, -1), "WALLS")
    for o0, o1 in openings:
        e.line(at(o0, 1), at(o0, -1), "WALLS")
        e.line(at(o1, 1), at(o1, -1), "WALLS")


def plan():
    d = Dxf()
    d.group(999, "Norvale example: ground floor of a small house, in metres")
    d.group(0, "SECTION")
    d.group(2, "ENTITIES")
    e = Entities(d, markers=True)

    # Outer walls: the outside and inside outlines, 0.3 thick.
    e.lwpolyline([(0, 0), (12, 0), (12, 9), (0, 9)], "WALLS", closed=True)
    e.lwpolyline([(0.3, 0.3), (11.7, 0.3), (11.7, 8.7), (0.3, 8.7)], "WALLS", closed=True)
    # Inner walls, 0.1 thick, with door openings.
    wall(e, (5.05, 0.3), (5.05, 8.7), 0.1, [(2.0, 2.9), (6.0, 6.9)])
    wall(e, (0.3, 5.05), (5.0, 5.05), 0.1, [(3.5, 4.4)])
    wall(e, (5.1, 4.05), (11.7, 4.05), 0.1, [(1.0, 1.8), (4.2, 5.0)])
    wall(e, (8.55, 4.1), (8.55, 8.7), 0.1)

    # Doors: the entrance in the south wall, the rest in the openings.
    e.insert("DOOR", (2.0, 0.15), "DOORS", (1.0, 1.0), 0.0)
    e.insert("DOOR", (5.05, 2.3), "DOORS", (0.9, 0.9), 90.0)
    e.insert("DOOR", (5.05, 6.3), "DOORS", (0.9, -0.9), 90.0)
    e.insert("DOOR", (3.8, 5.05), "DOORS", (0.9, 0.9), 0.0)
    e.insert("DOOR", (6.1, 4.05), "DOORS", (0.8, 0.8), 0.0)
    e.insert("DOOR", (9.3, 4.05), "DOORS", (0.8, 0.8), 0.0)
    # Windows in the outer walls.
    for x, width in ((0.8, 1.2), (6.5, 1.8), (9.5, 1.5)):
        e.insert("WINDOW", (x, 0.0), "WINDOWS", (width, 1.0))
    for x, width in ((1.0, 1.5), (3.2, 1.0), (6.0, 1.5), (9.5, 1.2)):
        e.insert("WINDOW", (x + width, 9.0), "WINDOWS", (width, 1.0), 180.0)
    for y, width in ((1.5, 1.8), (6.2, 1.4)):
        e.insert("WINDOW", (0.3, y), "WINDOWS", (width, 1.0), 90.0)
    e.insert("WINDOW", (12.0, 2.5), "WINDOWS", (1.2, 1.0), 90.0)

    # Living room: a sofa with rounded arms, a table, a television unit.
    e.lwpolyline([(0.8, 3.0), (3.4, 3.0), (3.4, 3.9, 0.0), (3.1, 3.9, 1.0), (3.1, 3.3),
                  (1.1, 3.3), (1.1, 3.9, 0.0), (0.8, 3.9, 1.0)], "FURNITURE", closed=True)
    e.insert("TABLE", (2.1, 2.1), "FURNITURE", (0.8, 0.8))
    e.rectangle(0.6, 0.45, 1.9, 0.85, "FURNITURE")
    e.rectangle(1.0, 1.4, 3.2, 2.8, "FURNITURE", linetype="DASHED")  # a rug
    e.circle((4.4, 4.4), 0.35, "FURNITURE")  # a plant
    e.circle((4.4, 4.4), 0.15, "FURNITURE")

    # Dining: a round table with four chairs.
    e.circle((9.2, 2.0), 0.6, "FURNITURE")
    for angle in (0, 90, 180, 270):
        a = math.radians(angle)
        e.insert("CHAIR", (9.2 - 0.85 * math.sin(a), 2.0 + 0.85 * math.cos(a)), "FURNITURE",
                 rotation=float(angle + 180))

    # Kitchen: an L-shaped counter (an open old-style polyline), a sink, a
    # hob, and the wall cupboards above in hidden lines.
    e.polyline([(5.1, 3.4), (7.4, 3.4), (7.4, 4.0)], "KITCHEN")
    e.polyline([(5.1, 4.0), (5.1, 3.4)], "KITCHEN")
    e.polyline([(7.4, 4.0), (7.4, 1.6), (8.0, 1.6), (8.0, 4.0)], "KITCHEN")
    e.rectangle(5.6, 3.55, 6.3, 3.9, "KITCHEN")
    e.circle((5.95, 3.72), 0.05, "KITCHEN")
    for x, y in ((7.55, 2.0), (7.85, 2.0), (7.55, 2.35), (7.85, 2.35)):
        e.circle((x, y), 0.11, "KITCHEN")
    e.line((5.1, 3.65), (7.4, 3.65), "KITCHEN", "HIDDEN")
    e.line((7.65, 1.6), (7.65, 4.0), "KITCHEN", "HIDDEN")

    # Bedroom: the bed, two night tables, a wardrobe.
    e.insert("BED", (0.85, 6.7), "FURNITURE")
    e.rectangle(0.35, 8.2, 0.8, 8.65, "FURNITURE")
    e.rectangle(2.5, 8.2, 2.95, 8.65, "FURNITURE")
    e.lwpolyline([(4.3, 6.0), (4.95, 6.0), (4.95, 8.4), (4.3, 8.4)], "FURNITURE")
    for y in (6.4, 6.8, 7.2, 7.6, 8.0):
        e.line((4.35, y), (4.9, y), "FURNITURE", "DASHED")

    # Study: a desk with a chair and a shelf.
    e.rectangle(5.2, 7.9, 6.8, 8.6, "FURNITURE")
    e.insert("CHAIR", (6.0, 7.6), "FURNITURE", rotation=180.0)
    e.lwpolyline([(8.45, 4.3, 0, 0.08, 0.08), (8.45, 7.0, 0, 0.08, 0.08)], "FURNITURE")

    # Bathroom: a bath with rounded ends, the toilet, a basin, floor tiles.
    e.lwpolyline([(8.8, 7.9), (10.3, 7.9, 0.4), (10.3, 8.6), (8.8, 8.6, 0.4)], "SANITARY",
                 closed=True)
    e.insert("TOILET", (11.7, 5.2), "SANITARY", rotation=90.0)
    e.arc((11.0, 4.1), 0.3, 0.0, 180.0, "SANITARY")
    e.line((10.7, 4.1), (11.3, 4.1), "SANITARY")
    x = 8.6
    while x < 11.65:
        e.line((x, 4.1), (x, 7.9), "TILES")
        x += 0.3
    y = 4.1
    while y < 7.85:
        e.line((8.6, y), (11.7, y), "TILES")
        y += 0.3

    # Grid lines with their bubbles.
    for name, x in (("A", 0.15), ("B", 5.05), ("C", 8.55), ("D", 11.85)):
        e.line((x, -1.2), (x, 10.0), "GRID", "CENTER")
        e.circle((x, 10.35), 0.35, "GRID")
        e.text((x, 10.35), 0.3, name, "GRID", h=1, v=2)
    for name, y in (("1", 0.15), ("2", 4.05), ("3", 8.85)):
        e.line((-1.2, y), (13.0, y), "GRID", "CENTER")
        e.circle((-1.55, y), 0.35, "GRID")
        e.text((-1.55, y), 0.3, name, "GRID", h=4)
    # Survey points at the outer corners and the column centres.
    for p in ((0, 0), (12, 0), (12, 9), (0, 9), (5.05, 4.05), (8.55, 4.05)):
        e.point(p, "GRID")

    # Room names (centred) with their areas below.
    for name, area, x, y in (("LIVING", "22.1 m2", 2.6, 1.5), ("BEDROOM", "16.8 m2", 2.3, 6.9),
                             ("KITCHEN / DINING", "24.4 m2", 9.6, 3.2),
                             ("STUDY", "15.6 m2", 6.8, 6.3), ("BATH", "13.8 m2", 10.1, 6.6)):
        e.text((x, y), 0.25, name, "TEXT", h=1, v=2, style="ROMANS")
        e.text((x, y - 0.2), 0.15, area, "TEXT", h=1, v=3)

    # Dimensions: lines, extension lines, ticks and their values.
    def dimension(a, b, offset, value):
        ux, uy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ux, uy)
        nx, ny = -uy / length * offset, ux / length * offset
        p, q = (a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny)
        e.line(a, (p[0] + nx * 0.1, p[1] + ny * 0.1), "DIMENSIONS")
        e.line(b, (q[0] + nx * 0.1, q[1] + ny * 0.1), "DIMENSIONS")
        e.line(p, q, "DIMENSIONS")
        for c in (p, q):
            e.line((c[0] - 0.1, c[1] - 0.1), (c[0] + 0.1, c[1] + 0.1), "DIMENSIONS")
        angle = math.degrees(math.atan2(uy, ux))
        middle = ((p[0] + q[0]) / 2 - uy / length * 0.08, (p[1] + q[1]) / 2 + ux / length * 0.08)
        e.text(middle, 0.2, value, "DIMENSIONS", h=1, v=1, rotation=angle)

    dimension((0, 0), (12, 0), -1.8, "12.00")
    dimension((0, 0), (0, 9), 2.6, "9.00")
    dimension((0, 0), (5.05, 0), -1.0, "5.05")
    dimension((5.05, 0), (12, 0), -1.0, "6.95")

    # Site: a terrace with a curved edge, a path, a north arrow.
    e.line((12.0, 0.8), (14.0, 0.8), "SITE")
    e.line((12.0, 3.8), (14.0, 3.8), "SITE")
    e.arc((14.0, 2.3), 1.5, 270.0, 90.0, "SITE")
    e.text((14.3, 2.3), 0.2, "TERRACE", "TEXT", h=1, v=2, rotation=90.0)
    e.lwpolyline([(2.0, 0.0), (2.0, -2.5), (3.0, -2.5), (3.0, 0.0)], "SITE", linetype="DASHED")
    e.circle((14.5, 8.0), 0.6, "SITE")
    e.lwpolyline([(14.5, 8.6, 0, 0.0, 0.3), (14.5, 7.6)], "SITE")
    e.text((14.5, 8.9), 0.3, "N", "SITE", h=1, v=1)

    # The plot: its boundary with fence posts, paving and trees.
    e.lwpolyline([(-3.5, -4.2), (17.0, -4.2), (17.0, 11.6), (-3.5, 11.6)], "SITE", closed=True,
                 linetype="DASHED")
    x = -3.5
    while x < 17.01:
        e.point((x, 11.6), "SITE")
        x += 1.025
    y = -4.2
    while y < 11.61:
        e.point((17.0, y), "SITE")
        y += 0.79
    y = 1.1
    while y < 3.6:
        e.line((12.0, y), (14.0, y), "SITE")
        y += 0.3
    for x, y, r in ((15.8, 10.2, 0.9), (15.6, 5.2, 0.7), (-2.2, 10.5, 0.8), (15.9, -2.8, 1.0),
                    (-2.2, -3.0, 0.6)):
        e.circle((x, y), r, "SITE")
        e.circle((x, y), 0.12, "SITE")
        e.arc((x, y), r * 0.6, 30.0, 150.0, "SITE")

    # Title above the rule, the scale note right aligned below it: a capital
    # is as tall as the height, so the two would not fit on one line.
    e.text((0.0, -3.2), 0.45, "GROUND FLOOR PLAN", "TEXT", style="ROMANS")
    e.text((12.0, -3.75), 0.25, "SCALE 1:100   DIMENSIONS IN METRES", "TEXT", h=2)
    e.line((0.0, -3.35), (12.0, -3.35), "TEXT")

    d.group(0, "ENDSEC")
    d.group(0, "EOF")
    return d.text(), e.count


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    drawing, count = plan()
    for name, content in (("template.dxf", template()), ("floorplan.dxf", drawing)):
        with open(os.path.join(folder, name), "w", newline="\n") as out:
            out.write(content)
    print("floorplan.dxf: %d entities" % count)


if __name__ == "__main__":
    main()
