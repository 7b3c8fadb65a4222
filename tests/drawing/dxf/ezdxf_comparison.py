#!/usr/bin/python3
"""The drawing against an independent reader, python3-ezdxf.

- Sample files: the drawing opens each one and saves it again; ezdxf reads
  the original and the saved file, and both must hold the same kept
  entities (LINE, CIRCLE, ARC, POINT, TEXT, INSERT with its ATTRIBs and grid,
  DIMENSION, SOLID, TRACE, 2D and 3D polylines with LWPOLYLINE as POLYLINE) with the same
  properties, in model space and in every block; each MTEXT as TEXT lines
  that join up to its paragraphs, the first line a capital's height below a
  top attachment; the saved file passes ezdxf's audit without errors.
- Made entities: lists in the entmake log's format go to acdbEntMake in a
  drawing opened from the example template; ezdxf reads the saved file and
  finds exactly the accepted ones, with the lists' values.

Usage: ezdxf_comparison.py DRAWING_PROBE SAMPLES_FOLDER TEMPLATE
"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

import ezdxf

PROBE, SAMPLES, TEMPLATE = sys.argv[1:4]

KEPT = ("LINE", "CIRCLE", "ARC", "POINT", "TEXT", "INSERT", "POLYLINE", "LWPOLYLINE", "MTEXT",
        "DIMENSION", "SOLID", "TRACE", "ELLIPSE", "SPLINE", "ATTDEF", "3DFACE", "XLINE", "RAY",
        "MESH", "MLINE", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "MULTILEADER")
# Kept on open, but release 12 has no such entity: saves leave them out.
NOT_SAVED = ("ELLIPSE", "SPLINE", "MESH", "MLINE", "MULTILEADER")
# Kept on opening but not in a release-12 file: counted, not compared once saved.
OPENED_ONLY = ("LEADER", "ACAD_TABLE", "IMAGE", "WIPEOUT")

# Files ezdxf reads, of every kind: R12 and R2000+, entities only, blocks,
# justified texts, polylines of both kinds, CRLF, a large one, MTEXT,
# attributes and dimensions (in blocks too, one without a block), binary.
SAMPLES_COMPARED = [
    "js_floorplan.dxf", "nd_sample.dxf", "ez_text_stacked_shx_font.dxf", "lm_gear.dxf",
    "js_emptyr12.dxf", "z88_b16step3.dxf", "fc_a4_landscape.dxf", "lc_v32.dxf",
    "dp_polylines.dxf", "lm_dragon.dxf", "js_entities.dxf", "z88_b1_x.dxf",
    "ez_dimension_in_block.dxf", "ink_dxf_multiple_inserts.dxf", "lc_a4.dxf",
    "dp_arc1.dxf", "lm_squarewithcircleholesimpler12.dxf",  # mirrored entities
    # binary files, of release 12 (one-byte codes) and later (two-byte codes)
    "binary/ez_bin_dxf_r12.dxf", "binary/ix_diamond_bin.dxf", "binary/nd_sample_binary.dxf",
]
# Files whose names are in a code page other than Windows-1252, which the
# drawing reads as 1252: their names differ once saved, their entities do not.
SAMPLES_COUNTED = ["ink_test2_r14.dxf"]


def kept(layout):
    for e in layout:
        t = e.dxftype()
        if t not in KEPT:
            continue
        if e.dxf.get("paperspace", 0):
            continue
        if t == "DIMENSION" and not e.dxf.get("geometry"):
            continue  # kept and saved, but ezdxf's audit removes it from the saved file
        yield e


def kind(e):
    # Traces are counted with solids, rays with xlines, as the drawing keeps them.
    # and the other dimensions' entities with DIMENSION.
    return {"LWPOLYLINE": "POLYLINE", "TRACE": "SOLID", "RAY": "XLINE",
            "ARC_DIMENSION": "DIMENSION",
            "LARGE_RADIAL_DIMENSION": "DIMENSION"}.get(e.dxftype(), e.dxftype())


def close(a, b, tolerance=1e-9):
    return math.isclose(a, b, rel_tol=tolerance, abs_tol=tolerance)


def angle_close(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d) < 1e-7


def vertices(e):
    """(x, y, z, start width, end width, bulge) of a polyline of either kind."""
    if e.dxftype() == "LWPOLYLINE":
        const = e.dxf.get("const_width", 0.0)
        z = e.dxf.get("elevation", 0.0)
        out = []
        for x, y, s, w, b in e.get_points("xyseb"):
            if s == 0 and w == 0:
                s = w = const
            out.append((x, y, z, s, w, b))
        return out
    start = e.dxf.get("default_start_width", 0.0)
    end = e.dxf.get("default_end_width", 0.0)
    out = []
    for v in e.vertices:
        x, y, z = v.dxf.location
        out.append((x, y, z, v.dxf.get("start_width", start), v.dxf.get("end_width", end),
                    v.dxf.get("bulge", 0.0)))
    return out


def unicode_escapes(text):
    """A text with its \\U+XXXX escapes decoded (ezdxf's own decoder stops at
    two in a row)."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def paragraphs(mtext):
    """The paragraphs of an MTEXT that hold text."""
    return [line for line in mtext.plain_text(split=True, fast=False) if line]


def same_text(t):
    """A text as both sides can agree on: ezdxf leaves \\U+XXXX as it is, shows
    %%c as a letter O with a stroke and keeps a stacked text's separator."""
    t = unicode_escapes(t).replace("\u2300", "\u00d8")
    return re.sub(r" *[/#^] *", "/", t)


def paragraph_lines(paragraph, saved, j):
    """How many saved entities from index j join up to the paragraph, as the
    lines it was wrapped into: 0 when they do not."""
    want, got, k = same_text(paragraph), [], j
    while k < len(saved) and saved[k].dxftype() == "TEXT":
        got.append(saved[k].dxf.text)
        k += 1
        joined = same_text(" ".join(got))
        if len(joined) >= len(want):
            return k - j if joined == want else 0
    return 0


def mtext_line_differences(mtext, number, text):
    out = []
    if text.dxf.layer.upper() != mtext.dxf.layer.upper():
        out.append("layer")
    if not close(text.dxf.height, mtext.dxf.char_height):
        out.append("height %r != %r" % (mtext.dxf.char_height, text.dxf.height))
    if not angle_close(text.dxf.get("rotation", 0.0), mtext.get_rotation()):
        out.append("rotation %r != %r" % (mtext.get_rotation(), text.dxf.get("rotation", 0.0)))
    if number == 0 and mtext.dxf.get("attachment_point", 1) == 1:
        # The first baseline lies a capital's height below the top left.
        angle = math.radians(mtext.get_rotation())
        h = mtext.dxf.char_height
        x = mtext.dxf.insert[0] + h * math.sin(angle)
        y = mtext.dxf.insert[1] - h * math.cos(angle)
        dx, dy = text.dxf.insert[0] - x, text.dxf.insert[1] - y
        along = dx * math.cos(angle) + dy * math.sin(angle)
        across = dy * math.cos(angle) - dx * math.sin(angle)
        # A paragraph centred, right-aligned or justified (\pxqc;) starts
        # along its baseline within the reference width.
        aligned = re.search(r"\\p[^;]*q[crj]", mtext.text) is not None
        width = mtext.dxf.get("width", 0.0)
        if not (close(across, 0, 1e-6) and
                (close(along, 0, 1e-6) or (aligned and -1e-6 <= along <= width))):
            out.append("first line at %r, not (%r, %r)" % (tuple(text.dxf.insert), x, y))
    return out


def attribute_differences(a, b):
    out = []
    sa, sb = list(a.attribs), list(b.attribs)
    if len(sa) != len(sb):
        return ["attribute count %d != %d" % (len(sa), len(sb))]
    for x, y in zip(sa, sb):
        for name in ("tag", "text", "layer", "style"):
            if x.dxf.get(name, "STANDARD").upper() != y.dxf.get(name, "STANDARD").upper():
                out.append("attribute %s %r != %r" % (name, x.dxf.get(name), y.dxf.get(name)))
        if not all(close(u, v) for u, v in zip(x.dxf.insert, y.dxf.insert)):
            out.append("attribute %s at %r != %r" % (x.dxf.tag, x.dxf.insert, y.dxf.insert))
        if not close(x.dxf.height, y.dxf.height):
            out.append("attribute %s height" % x.dxf.tag)
        if not angle_close(x.dxf.get("rotation", 0.0), y.dxf.get("rotation", 0.0)):
            out.append("attribute %s rotation" % x.dxf.tag)
        if (x.dxf.get("flags", 0) & 1) != (y.dxf.get("flags", 0) & 1):
            out.append("attribute %s visibility" % x.dxf.tag)
    return out


def differences(a, b):
    """What differs between two entities as ezdxf reads them."""
    out = []

    def check(what, x, y, same=lambda x, y: x == y):
        if not same(x, y):
            out.append("%s: %r != %r" % (what, x, y))

    def point(what, p, q):
        check(what, tuple(p), tuple(q), lambda p, q: all(close(u, v) for u, v in zip(p, q)))

    check("type", kind(a), kind(b))
    if out:
        return out
    check("layer", a.dxf.layer.upper(), b.dxf.layer.upper())
    colour = a.dxf.get("color", 256)
    check("colour", colour if 0 <= colour <= 256 else 256, b.dxf.get("color", 256))
    check("linetype", a.dxf.get("linetype", "BYLAYER").upper(),
          b.dxf.get("linetype", "BYLAYER").upper())
    t = kind(a)
    if t in ("CIRCLE", "ARC", "TEXT", "INSERT", "POLYLINE", "SOLID"):
        point("extrusion", a.dxf.get("extrusion", (0, 0, 1)), b.dxf.get("extrusion", (0, 0, 1)))
    if t == "LINE":
        point("start", a.dxf.start, b.dxf.start)
        point("end", a.dxf.end, b.dxf.end)
    elif t in ("CIRCLE", "ARC"):
        point("centre", a.dxf.center, b.dxf.center)
        check("radius", a.dxf.radius, b.dxf.radius, close)
        if t == "ARC":
            check("start angle", a.dxf.start_angle, b.dxf.start_angle, angle_close)
            check("end angle", a.dxf.end_angle, b.dxf.end_angle, angle_close)
    elif t == "3DFACE":
        for i in range(4):
            point("corner %d" % (i + 1), a.dxf.get("vtx%d" % i, a.dxf.vtx2), b.dxf.get("vtx%d" % i))
        check("invisible edges", a.dxf.get("invisible", 0) & 15, b.dxf.get("invisible", 0))
    elif t == "ATTDEF":
        check("tag", a.dxf.tag, b.dxf.tag)
        check("default", a.dxf.text, b.dxf.text)
        check("prompt", a.dxf.get("prompt", ""), b.dxf.get("prompt", ""))
        check("flags", a.dxf.get("flags", 0), b.dxf.get("flags", 0))
        point("insert", a.dxf.insert, b.dxf.insert)
        check("height", a.dxf.height, b.dxf.height, close)
    elif t == "POINT":
        point("location", a.dxf.location, b.dxf.location)
        check("thickness", a.dxf.get("thickness", 0.0), b.dxf.get("thickness", 0.0), close)
    elif t == "TEXT":
        check("text", a.dxf.text, b.dxf.text)
        point("insert", a.dxf.insert, b.dxf.insert)
        check("height", a.dxf.height, b.dxf.height, close)
        check("width", a.dxf.get("width", 1.0), b.dxf.get("width", 1.0), close)
        check("rotation", a.dxf.get("rotation", 0.0), b.dxf.get("rotation", 0.0), angle_close)
        check("style", a.dxf.get("style", "STANDARD").upper(), b.dxf.get("style", "STANDARD").upper())
        h, v = a.dxf.get("halign", 0), a.dxf.get("valign", 0)
        check("justification", (h, v), (b.dxf.get("halign", 0), b.dxf.get("valign", 0)))
        if (h or v) and a.dxf.hasattr("align_point"):
            point("alignment", a.dxf.align_point, b.dxf.align_point)
    elif t == "INSERT":
        check("block", a.dxf.name.upper(), b.dxf.name.upper())
        point("insert", a.dxf.insert, b.dxf.insert)
        check("x scale", a.dxf.get("xscale", 1.0), b.dxf.get("xscale", 1.0), close)
        check("y scale", a.dxf.get("yscale", 1.0), b.dxf.get("yscale", 1.0), close)
        check("rotation", a.dxf.get("rotation", 0.0), b.dxf.get("rotation", 0.0), angle_close)
        for name in ("row_count", "column_count"):
            check(name, a.dxf.get(name, 1), b.dxf.get(name, 1))
        for name in ("row_spacing", "column_spacing"):
            check(name, a.dxf.get(name, 0.0), b.dxf.get(name, 0.0), close)
        out.extend(attribute_differences(a, b))
    elif t == "DIMENSION":
        check("block", a.dxf.get("geometry", "").upper(), b.dxf.get("geometry", "").upper())
        check("type", a.dxf.get("dimtype", 0), b.dxf.get("dimtype", 0))
        # Release 12 holds characters outside its code page as \U+XXXX.
        check("text", a.dxf.get("text", ""), unicode_escapes(b.dxf.get("text", "")))
        for name in ("defpoint", "text_midpoint", "defpoint2", "defpoint3", "defpoint4",
                     "defpoint5"):
            if a.dxf.hasattr(name):
                point(name, a.dxf.get(name), b.dxf.get(name, (math.nan,) * 3))
        if a.dxf.is_supported("angle"):  # an arc length dimension has none
            check("angle", a.dxf.get("angle", 0.0), b.dxf.get("angle", 0.0), angle_close)
    elif t == "SOLID":
        check("entity", a.dxftype(), b.dxftype())
        for i in range(3):
            point("corner %d" % (i + 1), a.dxf.get("vtx%d" % i), b.dxf.get("vtx%d" % i))
        point("corner 4", a.dxf.get("vtx3", a.dxf.vtx2), b.dxf.get("vtx3", b.dxf.vtx2))
        check("thickness", a.dxf.get("thickness", 0.0), b.dxf.get("thickness", 0.0), close)
    elif t == "POLYLINE":
        check("closed", a.closed if a.dxftype() == "LWPOLYLINE" else a.is_closed, b.is_closed)
        va, vb = vertices(a), vertices(b)
        check("vertex count", len(va), len(vb))
        for i, (p, q) in enumerate(zip(va, vb)):
            check("vertex %d" % i, p, q, lambda p, q: all(close(u, v) for u, v in zip(p, q)))
    return out


def probe(*args):
    result = subprocess.run([PROBE] + list(args), capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("drawing_probe %s failed: %s" % (" ".join(args), result.stderr))
    return result.stdout


def counts(layout):
    out = {}
    opened = [e for e in layout if e.dxftype() in OPENED_ONLY and not e.dxf.get("paperspace", 0)]
    for e in list(kept(layout)) + opened:
        t = "IMAGE" if e.dxftype() == "WIPEOUT" else kind(e)  # one record for both
        out[t] = out.get(t, 0) + 1
        if e.dxftype() == "INSERT" and len(e.attribs):
            out["ATTRIB"] = out.get("ATTRIB", 0) + len(e.attribs)
    # Hatches are kept but not saved (release 12 has none).
    hatches = sum(1 for e in layout if e.dxftype() == "HATCH" and not e.dxf.get("paperspace", 0))
    if hatches:
        out["HATCH"] = hatches
    return out


def saved_counts(layout):
    """counts() of a layout once saved, but for TEXT: each MTEXT is saved as
    one TEXT a line, however many it wraps into; ellipses and splines are
    not saved."""
    out = counts(layout)
    out.pop("MTEXT", None)
    out.pop("TEXT", None)
    out.pop("HATCH", None)
    for t in NOT_SAVED:
        out.pop(t, None)
    return out


@unittest.skipUnless(os.path.isdir(SAMPLES), "the shared DXF samples are not at " + SAMPLES)
class SampleFiles(unittest.TestCase):
    def open_and_save(self, name):
        folder = tempfile.mkdtemp(prefix="norvale-ezdxf-")
        saved = os.path.join(folder, "saved.dxf")
        summary = json.loads(probe("open-save", os.path.join(SAMPLES, name), saved))
        return ezdxf.readfile(os.path.join(SAMPLES, name)), ezdxf.readfile(saved), summary

    def compare_layouts(self, name, where, original, saved):
        shown = set(id(e) for e in kept(original) if e.dxftype() not in NOT_SAVED)
        a = [e for e in original if id(e) in shown or e.dxftype() == "ACAD_TABLE"]
        b = list(kept(saved))
        j = 0
        for i, x in enumerate(a):
            what = "%s %s entity %d (%s)" % (name, where, i, x.dxftype())
            if x.dxftype() == "ACAD_TABLE":  # saved as a reference to its anonymous block
                self.assertLess(j, len(b), "%s: not saved" % what)
                self.assertEqual(b[j].dxftype(), "INSERT", what)
                self.assertTrue(b[j].dxf.name.upper().startswith("*T"), what)
                j += 1
                continue
            if x.dxftype() == "MTEXT":
                for number, paragraph in enumerate(paragraphs(x)):
                    count = paragraph_lines(paragraph, b, j)
                    self.assertTrue(count, "%s: paragraph %r is not in the saved lines %r" % (
                        what, paragraph, [e.dxf.text for e in b[j:j + 3] if e.dxftype() == "TEXT"]))
                    found = mtext_line_differences(x, number, b[j])
                    self.assertFalse(found, "%s: %s" % (what, "; ".join(found)))
                    j += count
                continue
            self.assertLess(j, len(b), "%s: not saved" % what)
            found = differences(x, b[j])
            self.assertFalse(found, "%s: %s" % (what, "; ".join(found)))
            j += 1
        self.assertEqual(j, len(b), "%s %s: entity count" % (name, where))

    def test_saved_files_hold_the_same_entities(self):
        for name in SAMPLES_COMPARED:
            with self.subTest(name):
                original, saved, summary = self.open_and_save(name)
                self.assertEqual(summary["model"], counts(original.modelspace()), name)
                self.assertFalse(saved.audit().has_errors, name)
                self.compare_layouts(name, "model space", original.modelspace(), saved.modelspace())
                with open(os.path.join(SAMPLES, name), "rb") as raw:
                    content = raw.read()
                for block in original.blocks:
                    # ezdxf adds arrow blocks of its own to newer files.
                    if block.name.upper().startswith(("*MODEL_SPACE", "*PAPER_SPACE")) or \
                            block.name.encode("cp1252", "replace") not in content:
                        continue
                    self.assertIn(block.name, saved.blocks, name)
                    other = saved.blocks.get(block.name)
                    for p, q in zip(block.block.dxf.base_point, other.block.dxf.base_point):
                        self.assertTrue(close(p, q), "%s block %s base" % (name, block.name))
                    self.compare_layouts(name, "block " + block.name, block, other)

    def test_counts_where_names_differ(self):
        for name in SAMPLES_COUNTED:
            with self.subTest(name):
                original, saved, summary = self.open_and_save(name)
                self.assertEqual(summary["model"], counts(original.modelspace()), name)
                got = counts(saved.modelspace())
                texts = got.pop("TEXT", 0)
                self.assertEqual(got, saved_counts(original.modelspace()), name)
                self.assertGreaterEqual(texts, counts(original.modelspace()).get("TEXT", 0) + sum(
                    len(paragraphs(e)) for e in kept(original.modelspace())
                    if e.dxftype() == "MTEXT"), name)


P, Q = [1.5, -2.25, 0.0], [1e5, 0.1, 3.0]
RAD = 0.0174532925199

# (status, list) in the entmake log's format: the module's lists, then
# refusals that must leave nothing behind.
LISTS = [
    (5100, [[5020, "LINE"], [6, "CONTINUOUS"], [62, 256], [8, "WALLS"], [10, P], [11, Q]]),
    (5100, [[5020, "LINE"], [6, "DASHED"], [62, 1], [8, "New layer"], [10, Q], [11, P]]),
    (5100, [[5020, "CIRCLE"], [62, 3], [6, "CONTINUOUS"], [8, "FURNITURE"], [10, P], [40, 0.6]]),
    (5100, [[5020, "ARC"], [6, "CENTER"], [62, 256], [8, "GRID"], [10, Q], [40, 2.0],
            [50, 0.0], [51, 90 * RAD]]),
    (5100, [[5020, "POINT"], [62, 256], [8, "GRID"], [10, P], [39, 0.0]]),
    (5100, [[5020, "INSERT"], [2, "DOOR"], [8, "DOORS"], [10, Q], [41, 0.9], [42, -0.9],
            [50, 180 * RAD], [62, 256]]),
    (5100, [[5020, "TEXT"], [62, 256], [7, "ROMANS"], [8, "TEXT"], [10, P], [11, Q], [40, 0.25],
            [41, 1.0], [50, 30 * RAD], [71, 0], [72, 1], [73, 2], [1, "K\u00fcche"]]),
    (5100, [[5020, "TEXT"], [62, 2], [8, "TEXT"], [10, P], [40, 0.5], [41, 0.8], [50, 0.0],
            [71, 0], [1, "Plain"]]),
    (5100, [[5020, "POLYLINE"], [62, 256], [8, "WALLS"], [66, 1], [10, [0.0, 0.0, 0.0]],
            [39, 0.0], [40, 0.0], [41, 0.0], [70, 1]]),
    (5100, [[5020, "VERTEX"], [8, "WALLS"], [10, [0.0, 0.0, 0.0]], [42, 0.5], [40, 0.1],
            [41, 0.2]]),
    (5100, [[5020, "VERTEX"], [8, "WALLS"], [10, [4.0, 0.0, 0.0]], [42, 0.0], [40, 0.0],
            [41, 0.0]]),
    (5100, [[5020, "VERTEX"], [8, "WALLS"], [10, [4.0, 3.0, 0.0]], [42, -1.0], [40, 0.0],
            [41, 0.0]]),
    (5100, [[5020, "SEQEND"], [8, "WALLS"]]),
    (-5001, [[5020, "INSERT"], [2, "NO SUCH BLOCK"], [8, "0"], [10, P], [41, 1.0], [42, 1.0],
             [50, 0.0], [62, 256]]),
    (-5001, [[5020, "LINE"], [6, "NO SUCH LINETYPE"], [62, 256], [8, "0"], [10, P], [11, Q]]),
    (-5001, [[5020, "CIRCLE"], [62, 256], [6, "CONTINUOUS"], [8, "0"], [10, P], [40, 0.0]]),
    (5100, [[5020, "POLYLINE"], [62, 5], [8, "0"], [66, 1], [10, [0.0, 0.0, 0.0]], [39, 0.0],
            [40, 0.0], [41, 0.0], [70, 0]]),
    (5100, [[5020, "VERTEX"], [8, "0"], [10, P], [42, 0.0], [40, 0.0], [41, 0.0]]),
    (5100, [[5020, "POINT"], [62, 256], [8, "0"], [10, Q], [39, 0.0]]),  # drops the polyline
    (-5001, [[5020, "SEQEND"], [8, "0"]]),
]


class MadeEntities(unittest.TestCase):
    def test_saved_entities_are_the_accepted_lists(self):
        folder = tempfile.mkdtemp(prefix="norvale-ezdxf-")
        lists, saved = os.path.join(folder, "lists.jsonl"), os.path.join(folder, "made.dxf")
        with open(lists, "w", encoding="utf-8") as out:
            for _, pairs in LISTS:
                out.write(json.dumps({"status": 0, "list": pairs}) + "\n")
        statuses = [int(s) for s in probe("make", TEMPLATE, lists, saved).split()]
        self.assertEqual(statuses, [s for s, _ in LISTS])
        doc = ezdxf.readfile(saved)
        self.assertFalse(doc.audit().has_errors)
        got = list(kept(doc.modelspace()))

        expected, polyline = [], None
        for status, pairs in LISTS:
            groups = {code: value for code, value in pairs[1:]}
            kind_ = pairs[0][1]
            if status != 5100:
                continue
            if kind_ == "POLYLINE":
                polyline = (groups, [])
            elif kind_ == "VERTEX":
                polyline[1].append(groups)
            elif kind_ == "SEQEND":
                expected.append(("POLYLINE", polyline))
                polyline = None
            else:
                polyline = None
                expected.append((kind_, groups))
        self.assertEqual([k for k, _ in expected], [e.dxftype() for e in got])

        for (k, groups), e in zip(expected, got):
            with self.subTest(k):
                if k == "POLYLINE":
                    header, verts = groups
                    self.assertEqual(e.is_closed, bool(header[70] & 1))
                    self.assertEqual(e.dxf.layer, header[8])
                    self.assertEqual(
                        vertices(e),
                        [tuple(v[10]) + (v[40], v[41], v[42]) for v in verts])
                    continue
                self.assertEqual(e.dxf.layer.upper(), groups[8].upper())
                self.assertEqual(e.dxf.get("color", 256), groups[62])
                if 6 in groups:
                    self.assertEqual(e.dxf.get("linetype", "BYLAYER").upper(), groups[6])
                if k == "LINE":
                    self.assertEqual(list(e.dxf.start), groups[10])
                    self.assertEqual(list(e.dxf.end), groups[11])
                elif k in ("CIRCLE", "ARC"):
                    self.assertEqual(list(e.dxf.center), groups[10])
                    self.assertEqual(e.dxf.radius, groups[40])
                    if k == "ARC":
                        self.assertTrue(close(e.dxf.end_angle, groups[51] / math.pi * 180))
                elif k == "POINT":
                    self.assertEqual(list(e.dxf.location), groups[10])
                elif k == "INSERT":
                    self.assertEqual(e.dxf.name, groups[2])
                    self.assertEqual(list(e.dxf.insert), groups[10])
                    self.assertEqual((e.dxf.xscale, e.dxf.yscale), (groups[41], groups[42]))
                    self.assertTrue(close(e.dxf.rotation, groups[50] / math.pi * 180))
                elif k == "TEXT":
                    self.assertEqual(e.dxf.text, groups[1])
                    self.assertEqual(list(e.dxf.insert), groups[10])
                    self.assertEqual(e.dxf.height, groups[40])
                    self.assertEqual(e.dxf.get("width", 1.0), groups[41])
                    self.assertEqual(e.dxf.get("style", "STANDARD").upper(), groups.get(7, "STANDARD"))
                    self.assertEqual((e.dxf.get("halign", 0), e.dxf.get("valign", 0)),
                                     (groups.get(72, 0), groups.get(73, 0)))
                    if 11 in groups:
                        self.assertEqual(list(e.dxf.align_point), groups[11])
        layers = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
        self.assertEqual(layers.get("New layer"), 7)  # made by the entity, in the default colour
        self.assertEqual(layers.get("WALLS"), 7)
        self.assertEqual(layers.get("DOORS"), 1)  # from the template


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
