#!/usr/bin/python3
"""Prints, for each DXF file given, the entity description lists that
DXF_TO_ENTITY should send to the host, as seen by an independent reader
(ezdxf) with the import's rules applied on top:

- every LINE, CIRCLE, ARC, POINT, TEXT, INSERT, POLYLINE and LWPOLYLINE of
  the file, in block definitions as well as in the drawing's layouts;
- an entity is sent only with its required groups (a non-empty layer and
  its geometry; for polylines and vertices a layer group, even empty);
  an INSERT is always sent;
- an LWPOLYLINE goes out as POLYLINE, VERTEX... and SEQEND, a closed one
  (any positive flag) with its first vertex again at the end;
- z is always 0, angles in radians by the factor 0.0174532925199, texts
  are the file's bytes (their first 197) read one byte per character.

Output: "# FILE name" then one line per list, in the form the tests print
them: the type name, then "|code=value" for each pair, reals with 12
significant digits. "# SKIP name: reason" when ezdxf cannot read a file.
"""
import codecs
import io
import os
import sys

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.tagger import ascii_tags_loader

FACTOR = 0.0174532925199
KEPT = 197


def unicode_escape(error):
    # ezdxf decodes \U+XXXX escapes; put them back as the file held them.
    text = error.object[error.start:error.end]
    return ''.join('\\U+%04X' % ord(c) for c in text), error.end


codecs.register_error('dxf_unicode', unicode_escape)


class Formatter:
    def __init__(self, doc):
        self.encoding = 'utf-8' if doc.dxfversion >= 'AC1021' else doc.encoding

    def text(self, value):
        raw = value.encode(self.encoding, 'dxf_unicode')[:KEPT]
        return raw.decode('latin-1')


def real(value):
    return format(float(value), '.12g')


def point(vec):
    return '%s,%s,0' % (real(vec[0]), real(vec[1]))


def has(entity, name):
    return entity.dxf.hasattr(name)


def named_layer(entity):
    return has(entity, 'layer') and entity.dxf.layer != ''


def linetype(entity, fmt):
    return fmt.text(entity.dxf.linetype) if has(entity, 'linetype') else 'CONTINUOUS'


def colour(entity):
    return entity.dxf.color if has(entity, 'color') else 256


def get(entity, name, default):
    return entity.dxf.get(name, default) if has(entity, name) else default


def polyline_header(layer, ltype, col, flags, start_width, end_width):
    pairs = ['POLYLINE']
    if ltype != '':
        pairs.append('6=' + ltype)
    pairs += ['62=%d' % col, '8=' + layer, '66=1', '10=0,0,0', '39=0',
              '40=' + real(start_width), '41=' + real(end_width), '70=%d' % flags]
    return '|'.join(pairs)


def vertex(layer, x, y, bulge, start_width, end_width):
    return 'VERTEX|8=%s|10=%s|42=%s|40=%s|41=%s' % (
        layer, point((x, y)), real(bulge), real(start_width), real(end_width))


def lists_of(e, fmt):
    kind = e.dxftype()
    if kind == 'LINE':
        if named_layer(e) and has(e, 'start') and has(e, 'end'):
            yield 'LINE|6=%s|62=%d|8=%s|10=%s|11=%s' % (
                linetype(e, fmt), colour(e), fmt.text(e.dxf.layer), point(e.dxf.start),
                point(e.dxf.end))
    elif kind == 'CIRCLE':
        if named_layer(e) and has(e, 'center') and has(e, 'radius'):
            yield 'CIRCLE|62=%d|6=%s|8=%s|10=%s|40=%s' % (
                colour(e), linetype(e, fmt), fmt.text(e.dxf.layer), point(e.dxf.center),
                real(e.dxf.radius))
    elif kind == 'ARC':
        if (named_layer(e) and has(e, 'center') and has(e, 'radius') and has(e, 'start_angle')
                and has(e, 'end_angle')):
            yield 'ARC|6=%s|62=%d|8=%s|10=%s|40=%s|50=%s|51=%s' % (
                linetype(e, fmt), colour(e), fmt.text(e.dxf.layer), point(e.dxf.center),
                real(e.dxf.radius), real(e.dxf.start_angle * FACTOR),
                real(e.dxf.end_angle * FACTOR))
    elif kind == 'POINT':
        if named_layer(e) and has(e, 'location'):
            yield 'POINT|62=%d|8=%s|10=%s|39=0' % (
                colour(e), fmt.text(e.dxf.layer), point(e.dxf.location))
    elif kind == 'TEXT':
        if named_layer(e) and has(e, 'insert') and has(e, 'height') and has(e, 'text'):
            style = fmt.text(e.dxf.style) if has(e, 'style') else 'STANDARD'
            halign, valign = get(e, 'halign', 0), get(e, 'valign', 0)
            justified = halign != 0 or valign != 0
            pairs = ['TEXT', '62=%d' % colour(e)]
            if style != '':
                pairs.append('7=' + style)
            pairs += ['8=' + fmt.text(e.dxf.layer), '10=' + point(e.dxf.insert)]
            if justified:
                pairs.append('11=' + point(get(e, 'align_point', (0, 0))))
            pairs += ['40=' + real(e.dxf.height), '41=' + real(get(e, 'width', 1.0)),
                      '50=' + real(get(e, 'rotation', 0.0) * FACTOR),
                      '71=%d' % get(e, 'text_generation_flag', 0)]
            if justified:
                pairs += ['72=%d' % halign, '73=%d' % valign]
            pairs.append('1=' + fmt.text(e.dxf.text))
            yield '|'.join(pairs)
    elif kind == 'INSERT':
        name = fmt.text(e.dxf.name) if has(e, 'name') else ''
        layer = fmt.text(e.dxf.layer) if named_layer(e) else ''
        yield 'INSERT|2=%s|8=%s|10=%s|41=%s|42=%s|50=%s|62=%d' % (
            name, layer, point(get(e, 'insert', (0, 0))), real(get(e, 'xscale', 1.0)),
            real(get(e, 'yscale', 1.0)), real(get(e, 'rotation', 0.0) * FACTOR), colour(e))
    elif kind == 'POLYLINE':
        if has(e, 'layer'):
            layer = fmt.text(e.dxf.layer)
            yield polyline_header(layer, linetype(e, fmt), colour(e), get(e, 'flags', 0),
                                  get(e, 'default_start_width', 0.0),
                                  get(e, 'default_end_width', 0.0))
            for v in e.vertices:
                if has(v, 'layer') and has(v, 'location'):
                    yield vertex(fmt.text(v.dxf.layer), v.dxf.location[0], v.dxf.location[1],
                                 get(v, 'bulge', 0.0), get(v, 'start_width', 0.0),
                                 get(v, 'end_width', 0.0))
            yield 'SEQEND|8=' + layer
    elif kind == 'LWPOLYLINE':
        if has(e, 'layer'):
            layer = fmt.text(e.dxf.layer)
            flags = get(e, 'flags', 0)
            yield polyline_header(layer, linetype(e, fmt), colour(e), flags, 0.0, 0.0)
            points = list(e.get_points('xyseb'))
            for x, y, start_width, end_width, bulge in points:
                yield vertex(layer, x, y, bulge, start_width, end_width)
            if flags > 0 and points:
                x, y, start_width, end_width, bulge = points[0]
                yield vertex(layer, x, y, bulge, start_width, end_width)
            yield 'SEQEND|8=' + layer


def file_handles(path):
    """Handles the file itself gives, from ezdxf's own pair reader: ezdxf
    adds blocks of its own (dimension arrows) when it loads an R13/R14
    file, and those are not the file's."""
    with open(path, 'rb') as stream:
        data = stream.read()
    text = data.decode('latin-1')
    handles = set()
    try:
        for tag in ascii_tags_loader(io.StringIO(text, newline=None), skip_comments=True):
            if tag.code == 5:
                handles.add(tag.value.upper())
    except Exception:  # a pair ezdxf does not take: keep what came before it
        pass
    return handles


def read(path):
    try:
        return ezdxf.readfile(path)
    except Exception:  # a file ezdxf finds fault with: let it repair what it can
        doc, _ = recover.readfile(path)
        return doc


def main(paths):
    for path in paths:
        name = os.path.basename(path)
        try:
            doc = read(path)
        except Exception as error:
            print('# SKIP %s: %s' % (name, str(error).replace('\n', ' ')))
            continue
        fmt = Formatter(doc)
        handles = file_handles(path)
        print('# FILE ' + name)
        for block in doc.blocks:
            for entity in block:
                if handles and entity.dxf.handle.upper() not in handles:
                    continue
                for line in lists_of(entity, fmt):
                    print(line)
    sys.stdout.flush()


if __name__ == '__main__':
    main(sys.argv[1:])
