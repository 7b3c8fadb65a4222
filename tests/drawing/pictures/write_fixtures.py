# Writes the small drawings of this folder with ezdxf, an independent DXF
# writer; run with Debian's python3-ezdxf: /usr/bin/python3 write_fixtures.py
# Each keeps its entities inside the square (0, 0) to (100, 100), whose
# corners are marked by points.
import math
import os

import ezdxf
from ezdxf import colors
from ezdxf.math import Vec2, Vec3
from ezdxf.render import mleader

HERE = os.path.dirname(os.path.abspath(__file__))


def new():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_point((0, 0))
    msp.add_point((100, 100))
    return doc, msp


def square(msp, x, y, size, **attribs):
    msp.add_solid([(x, y), (x + size, y), (x, y + size), (x + size, y + size)], dxfattribs=attribs)


def colour_index():
    # Filled squares of colour numbers: top row 12, 13, 82; bottom row 14,
    # 16 and 250.
    doc, msp = new()
    for i, c in enumerate((12, 13, 82)):
        square(msp, 5 + 35 * i, 65, 25, color=c)
    for i, c in enumerate((14, 16, 250)):
        square(msp, 5 + 35 * i, 10, 25, color=c)
    doc.saveas(os.path.join(HERE, "colour_index.dxf"))


def full_turns():
    # A red ellipse about (50, 70), semi-axes 40 and 20, whose end parameter a file
    # rounded to 6.28318530718 (a hair over 2 pi); a blue hatch filling the
    # circle about (50, 25) of radius 15, its one arc edge from 0 to a hair
    # over 360 degrees.
    doc, msp = new()
    e = msp.add_ellipse((50, 70), major_axis=(40, 0), ratio=0.5, dxfattribs={"color": 1})
    e.dxf.start_param = 0.0
    e.dxf.end_param = 6.28318530718
    h = msp.add_hatch(color=5)
    path = h.paths.add_edge_path()
    path.add_arc((50, 25), 15, 0, 360.0000000001)
    doc.saveas(os.path.join(HERE, "full_turns.dxf"))


def hatch_edges():
    # A green hatch filling the square (20, 20) to (80, 80) whose four line
    # edges are stored out of order, two of them reversed, with ends that
    # meet within 1e-7.
    doc, msp = new()
    h = msp.add_hatch(color=3)
    p = h.paths.add_edge_path()
    p.add_line((20, 20), (80, 20))
    p.add_line((20, 80.0000001), (80, 80))
    p.add_line((80, 20), (80, 80))
    p.add_line((20, 20), (20, 80))
    doc.saveas(os.path.join(HERE, "hatch_edges.dxf"))


def leader_arrow():
    # A red LEADER from (20, 70) to (80, 70) without group 71, in the style
    # Standard with arrows 8 long: its filled arrowhead at (20, 70). A blue
    # one from (20, 30) to (80, 30) in the style TICKS, whose leaders' arrow
    # is the block TICK (a stroke from (-0.5, -0.5) to (0.5, 0.5)), 8 long.
    doc, msp = new()
    doc.dimstyles.get("Standard").dxf.dimasz = 8
    tick = doc.blocks.new("TICK")
    tick.add_line((-0.5, -0.5), (0.5, 0.5), dxfattribs={"color": 0})
    ticks = doc.dimstyles.new("TICKS", dxfattribs={"dimasz": 8})
    ticks.set_arrows(ldrblk="TICK")
    for y, colour, style in ((70, 1, "Standard"), (30, 5, "TICKS")):
        leader = msp.add_leader([(20, y), (80, y)], dimstyle=style, dxfattribs={"color": colour})
        leader.dxf.discard("has_arrowhead")
    doc.saveas(os.path.join(HERE, "leader_arrow.dxf"))


def true_colour():
    # Squares: an entity's own true colour (10, 120, 200) over colour 1; a
    # layer's true colour (200, 100, 20) over its colour 3; red at half
    # transparency of its own, and red on a layer of half transparency.
    doc, msp = new()
    layer = doc.layers.add("WARM", color=3)
    layer.rgb = (200, 100, 20)
    glass = doc.layers.add("GLASS", color=1)
    glass.transparency = 0.5
    square(msp, 5, 60, 30, color=1, true_color=colors.rgb2int((10, 120, 200)))
    square(msp, 60, 60, 30, layer="WARM")
    s = msp.add_solid([(5, 10), (35, 10), (5, 40), (35, 40)], dxfattribs={"color": 1})
    s.transparency = 0.5
    square(msp, 60, 10, 30, layer="GLASS")
    doc.saveas(os.path.join(HERE, "true_colour.dxf"))


def invisible():
    # A red square at (5, 60), beside a blue one at (60, 60) and a blue
    # hatch over the lower half that are invisible (group 60 of 1). This
    # ezdxf writes no group 60, so it goes in after each blue entity's 62.
    doc, msp = new()
    square(msp, 5, 60, 30, color=1)
    square(msp, 60, 60, 30, color=5)
    h = msp.add_hatch(color=5)
    h.paths.add_polyline_path([(5, 5), (95, 5), (95, 45), (5, 45)])
    path = os.path.join(HERE, "invisible.dxf")
    doc.saveas(path)
    with open(path) as f:
        text = f.read()
    head, entities = text.split("ENTITIES", 1)
    entities = entities.replace("\n 62\n5\n", "\n 62\n5\n 60\n1\n")
    with open(path, "w") as f:
        f.write(head + "ENTITIES" + entities)


def mirrored_mtext():
    # A red MTEXT "HHHH" 8 high, top left at (20, 40), in a plane seen from
    # below (extrusion 0, 0, -1), with neither a direction (group 11) nor an
    # angle (group 50).
    doc, msp = new()
    m = msp.add_mtext("HHHH", dxfattribs={"color": 1, "char_height": 8, "insert": (20, 40),
                                           "attachment_point": 1, "extrusion": (0, 0, -1)})
    m.dxf.discard("text_direction")
    m.dxf.discard("rotation")
    doc.saveas(os.path.join(HERE, "mirrored_mtext.dxf"))


def endless_lines():
    # A red XLINE through (50, 50) along (1, 1), across the whole picture; a
    # blue RAY from (20, 80) along +x, to the picture's right edge.
    doc, msp = new()
    msp.add_xline((50, 50), (1, 1), dxfattribs={"color": 1})
    msp.add_ray((20, 80), (1, 0), dxfattribs={"color": 5})
    doc.saveas(os.path.join(HERE, "endless_lines.dxf"))


def polyline_meshes():
    # A red polyface of two faces: the square (10, 60) to (40, 90) and the
    # triangle (40, 60), (50, 90), (40, 90) sharing its right side. A blue
    # 3 by 3 polygon mesh, its vertices 20 apart from (55, 10) to (95, 50).
    doc, msp = new()
    face = msp.add_polyface(dxfattribs={"color": 1})
    face.append_face([(10, 60), (40, 60), (40, 90), (10, 90)])
    face.append_face([(40, 60), (50, 90), (40, 90)])
    face.optimize()
    mesh = msp.add_polymesh(size=(3, 3), dxfattribs={"color": 5})
    for i in range(3):
        for j in range(3):
            mesh.set_mesh_vertex((i, j), (55 + 20 * i, 10 + 20 * j))
    doc.saveas(os.path.join(HERE, "polyline_meshes.dxf"))


def subdivision_mesh():
    # A red MESH of level 0: the square (20, 20) to (60, 60) and the triangle
    # (60, 20), (90, 40), (60, 60) sharing its right side.
    doc, msp = new()
    mesh = msp.add_mesh(dxfattribs={"color": 1})
    with mesh.edit_data() as data:
        data.vertices = [(20, 20, 0), (60, 20, 0), (60, 60, 0), (20, 60, 0), (90, 40, 0)]
        data.faces = [(0, 1, 2, 3), (1, 4, 2)]
    doc.saveas(os.path.join(HERE, "subdivision_mesh.dxf"))


def multiline():
    # A red MLINE in the Standard style (two elements, at +0.5 and -0.5 of
    # the scale), scale 20, justified on its middle: from (20, 50) to
    # (80, 50) to (80, 85), its elements 10 either side.
    doc, msp = new()
    msp.add_mline([(20, 50), (80, 50), (80, 85)],
                  dxfattribs={"color": 1, "scale_factor": 20, "justification": 1})
    doc.saveas(os.path.join(HERE, "multiline.dxf"))


def arc_dimension():
    # A red ARC_DIMENSION of the arc about (50, 20) of radius 30 from 30 to
    # 150 degrees, its dimension arc 10 further out (radius 40), with the
    # anonymous block ezdxf draws it by.
    doc, msp = new()
    doc.dimstyles.get("Standard").dxf.dimclrd = 1
    dim = msp.add_arc_dim_cra(center=(50, 20), radius=30, start_angle=30, end_angle=150,
                              distance=10, dxfattribs={"color": 1})
    dim.render()
    doc.saveas(os.path.join(HERE, "arc_dimension.dxf"))


def multileader():
    # A red MULTILEADER of text "AB", 5 high, attached at its top left to
    # (50, 60), its leader line from (20, 20) to its landing (40, 57.5) to
    # (48, 57.5); a blue one of the block MARK (a circle of radius 2 and a
    # line along its x axis from its centre) at (75, 25) scaled 2 and
    # turned 90 degrees, its leader line from (95, 90) and its landing
    # turned with it.
    doc, msp = new()
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 2)
    mark.add_line((0, 0), (2, 0))
    text = msp.add_multileader_mtext("Standard", dxfattribs={"color": 1})
    text.set_content("AB", char_height=5, alignment=mleader.TextAlignment.left)
    text.add_leader_line(mleader.ConnectionSide.left, [Vec2(20, 20)])
    text.build(insert=Vec2(50, 60))
    block = msp.add_multileader_block("Standard", dxfattribs={"color": 5})
    block.set_content("MARK", scale=2, alignment=mleader.BlockAlignment.center_extents)
    block.add_leader_line(mleader.ConnectionSide.left, [Vec2(95, 90)])
    block.build(insert=Vec2(75, 25), rotation=90)
    doc.saveas(os.path.join(HERE, "multileader.dxf"))


def jogged_radius():
    # A red LARGE_RADIAL_DIMENSION (a jogged radius dimension), which ezdxf
    # cannot write, so its groups are written here: the arc's centre far
    # below at (20, -80), its chord point (80, 50), its override centre
    # (40, 20) and jog point (53, 30); its block *D1 holds the line from the
    # override centre through the jog (50, 32) to (56, 28) on to the chord
    # point, the arrow there and the text "R150", all BYBLOCK.
    groups = []

    def g(*pairs):
        groups.extend(zip(pairs[::2], pairs[1::2]))

    def point(code, x, y, z=0):
        g(code, x, code + 10, y, code + 20, z)

    g(0, "SECTION", 2, "BLOCKS")
    g(0, "BLOCK", 8, "0", 2, "*D1", 70, 1)
    point(10, 0, 0)
    g(3, "*D1", 1, "")
    for a, b in (((40, 20), (50, 32)), ((50, 32), (56, 28)), ((56, 28), (80, 50))):
        g(0, "LINE", 8, "0", 62, 0)
        point(10, *a)
        point(11, *b)
    g(0, "SOLID", 8, "0", 62, 0)
    for code, corner in zip((10, 11, 12, 13), ((80, 50), (75.5, 47.3), (76.9, 45.8), (76.9, 45.8))):
        point(code, *corner)
    g(0, "TEXT", 8, "0", 62, 0)
    point(10, 30, 70)
    g(40, 5, 1, "R150")
    g(0, "ENDBLK", 8, "0")
    g(0, "ENDSEC", 0, "SECTION", 2, "ENTITIES")
    for corner in ((0, 0), (100, 100)):
        g(0, "POINT", 8, "0")
        point(10, *corner)
    g(0, "LARGE_RADIAL_DIMENSION", 8, "0", 62, 1, 100, "AcDbEntity", 100, "AcDbDimension", 2, "*D1")
    point(10, 20, -80)
    point(11, 35, 72)
    g(70, 41, 1, "R150")  # type 9, its block its own (32)
    g(100, "AcDbRadialDimensionLarge")
    point(13, 80, 50)
    point(14, 40, 20)
    point(15, 53, 30)
    g(40, 0.785398)  # the jog's angle
    g(0, "ENDSEC", 0, "EOF")
    with open(os.path.join(HERE, "jogged_radius.dxf"), "w") as out:
        out.write("".join(f"{code}\n{value}\n" for code, value in groups))


if __name__ == "__main__":
    colour_index()
    full_turns()
    hatch_edges()
    leader_arrow()
    true_colour()
    invisible()
    mirrored_mtext()
    endless_lines()
    polyline_meshes()
    subdivision_mesh()
    multiline()
    arc_dimension()
    multileader()
    jogged_radius()
