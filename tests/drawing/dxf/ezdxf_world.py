#!/usr/bin/python3
"""World coordinates of opened entities against python3-ezdxf.

Circles, arcs, texts, block references and 2D polylines hold coordinates in
the plane of their extrusion. The drawing opens each file, and for every
model-space entity prints its defining points in world coordinates; ezdxf
computes the same points from the same file. Files: the shared samples that
carry an extrusion other than the world's z (mirrored entities), and files
ezdxf writes here with tilted extrusions of every kind.

Usage: ezdxf_world.py DRAWING_PROBE SAMPLES_FOLDER
"""

import json
import math
import os
import subprocess
import sys
import tempfile
import unittest

import ezdxf

PROBE, SAMPLES = sys.argv[1:3]

KEPT = ("LINE", "CIRCLE", "ARC", "POINT", "TEXT", "INSERT", "POLYLINE", "LWPOLYLINE", "SOLID",
        "TRACE", "HATCH", "ELLIPSE", "SPLINE", "LEADER", "3DFACE", "IMAGE", "WIPEOUT", "XLINE",
        "RAY", "MESH", "MULTILEADER")
# release 12 has none
NOT_SAVED = ("LEADER", "IMAGE", "WIPEOUT", "ELLIPSE", "SPLINE", "MESH")
# Samples with mirrored arcs and block references (extrusion 0, 0, -1).
MIRRORED_SAMPLES = ["dp_arc1.dxf", "js_floorplan.dxf", "lm_squarewithcircleholesimpler12.dxf"]
# Samples with hatches in model space: polyline paths, edges of lines and
# arcs.
HATCH_SAMPLES = ["js_floorplan.dxf", "nd_sample.dxf", "ink_test2_r14.dxf"]
# Samples with ellipses and splines, in world coordinates already.
CURVE_SAMPLES = ["lm_dragon.dxf", "nd_sample.dxf", "ink_test_r14.dxf", "lm_f100.dxf",
                 "ink_test2_r14.dxf"]
TILTS = [(0, 0, -1), (1, 1, 1), (0.01, 0, 1), (0, -1, 0.2), (-3, 2, -1)]


def kept(layout):
    for e in layout:
        t = e.dxftype()
        if t not in KEPT or e.dxf.get("paperspace", 0):
            continue
        yield e


def world(e):
    """(type, [points]) of an entity as ezdxf places it in the world."""
    t = e.dxftype()
    ocs = e.ocs()
    if t == "LINE":
        return t, [e.dxf.start, e.dxf.end]
    if t == "POINT":
        return t, [e.dxf.location]
    if t == "CIRCLE":
        return t, [ocs.to_wcs(e.dxf.center)]
    if t == "ARC":
        return t, [ocs.to_wcs(e.dxf.center), e.start_point, e.end_point]
    if t in ("TEXT", "INSERT"):
        return t, [ocs.to_wcs(e.dxf.insert)]
    if t == "HATCH":  # path vertices and edge ends at the hatch's elevation
        z = e.dxf.get("elevation", (0, 0, 0))[2]
        points = []
        for path in e.paths:
            if type(path).__name__ == "PolylinePath":
                points += [(v[0], v[1]) for v in path.vertices]
                continue
            for edge in path.edges:
                kind = type(edge).__name__
                if kind == "LineEdge":
                    points += [edge.start, edge.end]
                elif kind == "SplineEdge":
                    points += list(edge.control_points)
                else:
                    points.append(edge.center)
        return t, [ocs.to_wcs((p[0], p[1], z)) for p in points]
    if t in ("SOLID", "TRACE"):  # corners in the file's order, the fourth the third if missing
        corners = [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.get("vtx3", e.dxf.vtx2)]
        return t, [ocs.to_wcs(c) for c in corners]
    if t == "ELLIPSE":  # centre, start, end and the middle of the sweep
        start, end = e.dxf.get("start_param", 0.0), e.dxf.get("end_param", 2 * math.pi)
        sweep = math.fmod(end - start, 2 * math.pi)
        if sweep <= 0:
            sweep += 2 * math.pi
        middle = math.fmod(start, 2 * math.pi) + sweep / 2
        return t, [e.dxf.center, e.start_point, e.end_point] + list(e.vertices([middle]))
    if t == "SPLINE":  # control points and five points along it, or its fit points
        if not e.control_point_count():
            return t, list(e.fit_points)
        curve = e.construction_tool()  # its knots scaled to run from 0 to 1
        knots = curve.knots()
        a, b = knots[e.dxf.degree], knots[e.control_point_count()]
        return t, list(e.control_points) + [curve.point(a + (b - a) * k / 4) for k in range(5)]
    if t == "LEADER":  # vertices in the world
        return t, list(e.vertices)
    if t == "MESH":  # its positions in the world
        return t, list(e.vertices)
    if t == "MULTILEADER":  # each node's lines to its end, their doglegs, the content
        c = e.context
        points = []
        for node in c.leaders:
            for line in node.lines:
                if line.vertices:
                    points += list(line.vertices) + [node.last_leader_point]
        for node in c.leaders:
            if e.dxf.get("has_dogleg", 1) and node.dogleg_length:
                d = ezdxf.math.Vec3(node.dogleg_vector).normalize(node.dogleg_length)
                points += [node.last_leader_point, node.last_leader_point + d]
        if c.mtext is not None:
            points.append(c.mtext.insert)
        elif c.block is not None:
            points.append(c.block.insert)
        return t, points
    if t in ("XLINE", "RAY"):  # the base point in the world
        return t, [e.dxf.start]
    if t == "3DFACE":
        return t, [e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2, e.dxf.get("vtx3", e.dxf.vtx2)]
    if t in ("IMAGE", "WIPEOUT"):  # the clip boundary, or the frame, not closed
        return t, list(e.boundary_path_wcs())[:-1]
    if t == "LWPOLYLINE":
        return "POLYLINE", list(e.vertices_in_wcs())
    if e.is_2d_polyline:  # vertices in the entity's plane at the header's elevation
        z = e.dxf.get("elevation", (0, 0, 0))[2]
        return "POLYLINE", [ocs.to_wcs((v.dxf.location.x, v.dxf.location.y, z))
                            for v in e.vertices]
    # 3D polylines and meshes in the world; a polyface's face records are no points
    return "POLYLINE", [v.dxf.location for v in e.vertices if not v.is_face_record]


def close(p, q):
    scale = max(1.0, max(abs(c) for c in p), max(abs(c) for c in q))
    return all(abs(a - b) <= 1e-9 * scale for a, b in zip(p, q))


def open_outline(points):
    """The points without a last one that repeats the first."""
    points = [tuple(p) for p in points]
    return points[:-1] if len(points) > 1 and close(points[0], points[-1]) else points


def same_outline(ours, theirs):
    """theirs, started at the corner and run in the direction ours are, when
    it is the same closed outline: a frame may begin at any corner."""
    theirs = [tuple(q) for q in theirs]
    for run in (theirs, theirs[::-1]):
        for k in range(len(run)):
            turned = run[k:] + run[:k]
            if all(close(p, q) for p, q in zip(ours, turned)):
                return turned
    return theirs


def tilted(version):
    """A file with every kind of entity that has an extrusion, tilted."""
    doc = ezdxf.new(version)
    block = doc.blocks.new("MARK")
    block.add_line((0, 0), (1, 0))
    msp = doc.modelspace()
    for i, tilt in enumerate(TILTS):
        a = {"extrusion": tilt}
        msp.add_circle((i, 2, 0.5), 1.5, dxfattribs=a)
        msp.add_arc((-i, 1, 2), 2, 30 + i, 250 - i, dxfattribs=a)
        msp.add_text("T%d" % i, dxfattribs=dict(a, insert=(i, -1, 3), height=0.5))
        msp.add_blockref("MARK", (2, i, -1), dxfattribs=dict(a, rotation=15 * i))
        msp.add_solid([(i, 0, 1), (i + 2, 0, 1), (i, 3, 1), (i + 2, 4, 1)], dxfattribs=a)
        points = [(0, 0), (i + 1, 0.5), (2, 3 + i)]
        if version == "R12":
            msp.add_polyline2d(points, dxfattribs=dict(a, elevation=(0, 0, i - 2)))
        else:
            msp.add_lwpolyline(points, dxfattribs=dict(a, elevation=i - 2))
    path = os.path.join(tempfile.mkdtemp(prefix="norvale-world-"), "tilted-%s.dxf" % version)
    doc.saveas(path)
    return path


def tilted_hatches():
    """A file of hatches in tilted planes: one with a polyline path with a
    bulge, one with line, arc, elliptic arc and spline edges."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i, tilt in enumerate(TILTS):
        a = {"extrusion": tilt, "elevation": (0, 0, i - 1.5)}
        h = msp.add_hatch(color=i + 1, dxfattribs=a)
        h.paths.add_polyline_path([(i, 0, 0), (i + 4, 0, 0.5), (i + 4, 3, 0), (i, 3, -1)])
        h = msp.add_hatch(color=i + 1, dxfattribs=a)
        edges = h.paths.add_edge_path()
        edges.add_line((0, 0), (5, 0))
        edges.add_arc((5, 2), 2, -90, 90)
        edges.add_ellipse((3, 4), (2, 0), 0.5, 0, 180)
        edges.add_spline(control_points=[(1, 4), (0, 3), (1, 1), (0, 0)])
    path = os.path.join(tempfile.mkdtemp(prefix="norvale-world-"), "tilted-hatches.dxf")
    doc.saveas(path)
    return path


class WorldCoordinates(unittest.TestCase):
    def compare(self, path, only=None):
        result = subprocess.run([PROBE, "world", path], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        ours = json.loads(result.stdout)
        theirs = [world(e) for e in kept(ezdxf.readfile(path).modelspace())]
        if only:
            ours = [o for o in ours if o["type"] == only]
            theirs = [t for t in theirs if t[0] == only]
        self.assertEqual([o["type"] for o in ours], [t for t, _ in theirs], path)
        for i, (o, (t, points)) in enumerate(zip(ours, theirs)):
            if t in ("IMAGE", "WIPEOUT"):  # an outline: the last corner may repeat the first
                o["points"] = open_outline(o["points"])
                points = same_outline(o["points"], open_outline(points))
            self.assertEqual(len(o["points"]), len(points), "%s entity %d" % (path, i))
            for p, q in zip(o["points"], points):
                self.assertTrue(close(p, tuple(q)), "%s entity %d (%s): %r != %r" %
                                (path, i, t, p, tuple(q)))
        return ours

    def test_samples_with_mirrored_entities(self):
        for name in MIRRORED_SAMPLES:
            path = os.path.join(SAMPLES, name)
            if not os.path.exists(path):
                self.skipTest("the shared samples are not here: " + SAMPLES)
            with self.subTest(name):
                self.compare(path)

    def test_samples_with_ellipses_and_splines(self):
        for name in CURVE_SAMPLES:
            path = os.path.join(SAMPLES, name)
            if not os.path.exists(path):
                self.skipTest("the shared samples are not here: " + SAMPLES)
            with self.subTest(name):
                ours = self.compare(path)
                self.assertTrue(any(o["type"] in ("ELLIPSE", "SPLINE") for o in ours), name)

    def test_tilted_entities_of_every_kind(self):
        for version in ("R12", "R2000"):
            with self.subTest(version):
                ours = self.compare(tilted(version))
                self.assertEqual(len(ours), 6 * len(TILTS))

    def test_multileaders(self):
        """MULTILEADERs of text and of a block, of leader lines on both
        sides, straight and spline, and turned: their lines and content
        where ezdxf reads them."""
        from ezdxf.math import Vec2
        from ezdxf.render import mleader
        doc = ezdxf.new("R2010")
        doc.blocks.new("MARK").add_circle((0, 0), 1)
        msp = doc.modelspace()
        for i, rotation in enumerate((0, 35, 200)):
            text = msp.add_multileader_mtext("Standard")
            text.set_content("Note %d\\Psecond line" % i, char_height=2)
            text.add_leader_line(mleader.ConnectionSide.left, [Vec2(-20, -10 * i), Vec2(-5, 3)])
            text.add_leader_line(mleader.ConnectionSide.right, [Vec2(40, 30 + i)])
            if i == 1:
                text.set_leader_properties(leader_type=mleader.LeaderType.splines)
            text.build(insert=Vec2(10 * i, 20), rotation=rotation)
            block = msp.add_multileader_block("Standard")
            block.set_content("MARK", scale=1.5 + i)
            block.add_leader_line(mleader.ConnectionSide.top, [Vec2(60, 80 - i)])
            block.build(insert=Vec2(60, 50 + 5 * i), rotation=rotation)
        path = os.path.join(tempfile.mkdtemp(prefix="norvale-world-"), "multileaders.dxf")
        doc.saveas(path)
        self.compare(path, "MULTILEADER")

    def test_hatch_boundaries(self):
        """Boundary vertices and edge ends of sample hatches, and of hatches
        ezdxf writes here in tilted planes at an elevation."""
        for name in HATCH_SAMPLES:
            path = os.path.join(SAMPLES, name)
            if not os.path.exists(path):
                self.skipTest("the shared samples are not here: " + SAMPLES)
            with self.subTest(name):
                self.assertTrue(self.compare(path, "HATCH"), name)
        ours = self.compare(tilted_hatches(), "HATCH")
        self.assertEqual(len(ours), 2 * len(TILTS))

    def test_saving_moves_nothing(self):
        """What the drawing saves lies where the original lies, for ezdxf too."""
        for path in [tilted("R12"), tilted("R2000")] + \
                [os.path.join(SAMPLES, n) for n in MIRRORED_SAMPLES
                 if os.path.exists(os.path.join(SAMPLES, n))]:
            with self.subTest(os.path.basename(path)):
                saved = path + ".saved.dxf"
                if os.path.dirname(path) == SAMPLES:
                    saved = os.path.join(tempfile.mkdtemp(prefix="norvale-world-"), "saved.dxf")
                result = subprocess.run([PROBE, "open-save", path, saved], capture_output=True,
                                        text=True)
                self.assertEqual(result.returncode, 0, result.stderr)
                before = [world(e) for e in kept(ezdxf.readfile(path).modelspace())
                          if e.dxftype() not in NOT_SAVED]
                after = [world(e) for e in kept(ezdxf.readfile(saved).modelspace())]
                # An MTEXT is saved as TEXT lines: the saved texts hold the
                # original ones in order, among those lines.
                texts = [p for t, p in after if t == "TEXT"]
                at = 0
                for i, (t, p) in enumerate(e for e in before if e[0] == "TEXT"):
                    while at < len(texts) and not close(tuple(texts[at][0]), tuple(p[0])):
                        at += 1
                    self.assertLess(at, len(texts), "text %d at %r is not saved" % (i, tuple(p[0])))
                    at += 1
                # Hatches are not saved (release 12 has none).
                before = [e for e in before if e[0] not in ("TEXT", "HATCH")]
                after = [e for e in after if e[0] != "TEXT"]
                self.assertEqual([t for t, _ in before], [t for t, _ in after])
                for i, ((t, p), (_, q)) in enumerate(zip(before, after)):
                    self.assertEqual(len(p), len(q))
                    for a, b in zip(p, q):
                        self.assertTrue(close(tuple(a), tuple(b)),
                                        "entity %d (%s): %r != %r" % (i, t, tuple(a), tuple(b)))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
