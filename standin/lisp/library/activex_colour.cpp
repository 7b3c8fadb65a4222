// The colour object (IAcadAcCmColor): a copy of an entity's or a layer's
// colour (TrueColor), which changes nothing until it is put back, or a new
// one the application's GetInterfaceObject makes; and TrueColor set from
// one. An RGB colour is kept as the drawing keeps it, group 420 with the
// nearest colour number in 62.
#include <cwctype>
#include <limits>

#include "activex_property_table.h"
#include "builtins.h"
#include "drawing_values.h"

namespace standin::lisp::activex {
namespace {

// The container of colour objects: each is a value of its own.
constexpr std::uint32_t kFreeColour = 0xFFFFFD;

// acColorMethod...
constexpr int kByLayer = 192, kByBlock = 193, kByRgb = 194, kByAci = 195, kForeground = 197;

struct Rgb {
  int r, g, b;
};

// The colour numbers' red, green and blue, as the pictures' table has them
// but 7 white, as the host gives it.
Rgb paletteOf(int n) {
  struct Entry {
    unsigned char r, g, b;
  };
  static const Entry kColourIndex[256] = {
#include "colour_index.inc"
  };
  if (n == 7) return {255, 255, 255};
  if (n < 1 || n > 255) return {0, 0, 0};
  return {kColourIndex[n].r, kColourIndex[n].g, kColourIndex[n].b};
}

int nearestIndex(const Rgb& c) {
  int best = 7;
  long bestDistance = std::numeric_limits<long>::max();
  for (int n = 1; n <= 255; ++n) {
    Rgb p = paletteOf(n);
    long d = long{p.r - c.r} * (p.r - c.r) + long{p.g - c.g} * (p.g - c.g) +
             long{p.b - c.b} * (p.b - c.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
  }
  return best;
}

// What a colour object says: its method, colour number and RGB.
struct Colour {
  int method = kByLayer;
  int index = 256;
  Rgb rgb{0, 0, 0};
};

std::vector<Colour>& freeColours() {
  static std::vector<Colour> colours;
  return colours;
}

Colour fromNumbers(int index, std::uint32_t trueColour) {
  Colour c;
  c.index = index;
  if (trueColour != 0) {
    c.method = kByRgb;
    c.rgb = {static_cast<int>(trueColour >> 16 & 0xFF), static_cast<int>(trueColour >> 8 & 0xFF),
             static_cast<int>(trueColour & 0xFF)};
    return c;
  }
  c.method = index == 256 ? kByLayer : index == 0 ? kByBlock : kByAci;
  c.rgb = paletteOf(index);
  return c;
}

std::uint32_t trueColourOf(const Colour& c) {
  return c.method != kByRgb
             ? 0
             : kTrueColourSet | static_cast<std::uint32_t>(c.rgb.r) << 16 |
                   static_cast<std::uint32_t>(c.rgb.g) << 8 | static_cast<std::uint32_t>(c.rgb.b);
}

bool isColour(const VlaObject& o) { return static_cast<Of>(o.of) == Of::Color; }
bool isLayer(const VlaObject& o) { return static_cast<Of>(o.of) == Of::Layer; }

Colour colourOf(const VlaObject& o) { return freeColours()[o.index]; }

// The colour an entity or a layer has.
Colour shownColour(const VlaObject& target) {
  if (isLayer(target)) {
    const Layer& l = drawing().layers()[target.index];
    return fromNumbers(std::abs(l.colour), l.trueColour);
  }
  EntityProperties p = entityListOf(target).properties(target.index);
  return fromNumbers(p.colour, p.trueColour);
}

// The colour given to an entity through its list's journal, or to a
// layer (no colour by layer or block) in its record.
void giveColour(const VlaObject& target, const Colour& c) {
  // The drawing keeps no foreground colour: it is colour 7.
  int index = c.method == kForeground ? 7 : c.index;
  if (isLayer(target)) {
    if (index < 1 || index > 255) automationError(L"Invalid input");
    Layer& l = drawing().layers()[target.index];
    l.colour = static_cast<std::int16_t>(l.colour < 0 ? -index : index);
    l.trueColour = trueColourOf(c);
    return;
  }
  EntityList& list = mutableList(target);
  EntityProperties p = list.properties(target.index);
  p.colour = static_cast<std::int16_t>(index);
  p.trueColour = trueColourOf(c);
  list.setProperties(target.index, p);
}

// A new colour object; the places of those no value holds any more are
// taken again, so that reading TrueColor in a loop leaves no trail.
ValuePtr newColour(const Colour& c) {
  std::vector<Colour>& colours = freeColours();
  static std::vector<std::uint32_t> spare;
  static std::size_t sweepAt = 1024;
  if (spare.empty() && colours.size() >= sweepAt) {
    for (std::uint32_t i = 0; i < colours.size(); ++i)
      if (!objectHeld(Of::Color, kFreeColour, i)) spare.push_back(i);
    sweepAt = 2 * (colours.size() - spare.size()) + 1024;
  }
  std::uint32_t at;
  if (!spare.empty()) {
    at = spare.back();
    spare.pop_back();
    colours[at] = c;
  } else {
    at = static_cast<std::uint32_t>(colours.size());
    colours.push_back(c);
  }
  return object(Of::Color, kFreeColour, at);
}

int numberArgument(const ValuePtr& v, int low, int high) {
  double n = realArgument(v);
  if (!(n >= low && n <= high)) automationError(L"Invalid input");
  return static_cast<int>(n);
}

Colour withRgb(Colour c, const Rgb& rgb) {
  c.method = kByRgb;
  c.rgb = rgb;
  c.index = nearestIndex(rgb);
  return c;
}

Colour withMethod(Colour c, int method) {
  switch (method) {
    case kByLayer:
      return fromNumbers(256, 0);
    case kByBlock:
      return fromNumbers(0, 0);
    case kByAci:
      return fromNumbers(c.index >= 1 && c.index <= 255 ? c.index : 7, 0);
    case kByRgb:
      return withRgb(c, c.rgb);
    case kForeground:
      c = fromNumbers(7, 0);
      c.method = kForeground;
      return c;
    default:
      automationError(L"Invalid input");
  }
}

// EntityColor: the method in the high byte, the RGB or the colour number
// below it.
std::int32_t entityColour(const Colour& c) {
  std::uint32_t value = c.method == kByRgb   ? trueColourOf(c) & 0xFFFFFF
                        : c.method == kByAci ? static_cast<std::uint32_t>(c.index)
                                             : 0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.method) << 24 | value);
}

std::vector<std::wstring> names(bool methods) {
  if (methods) return {L"Delete", L"GetInterfaceObject", L"SetColorBookColor", L"SetRGB"};
  return {L"BookName",    L"Blue",  L"ColorIndex", L"ColorMethod", L"ColorName",
          L"EntityColor", L"Green", L"Red",        L"TrueColor"};
}

std::vector<std::wstring> properties(const VlaObject& o) {
  if (isLayer(o)) return {L"TrueColor"};
  if (!isColour(o)) return {};
  std::vector<std::wstring> out = names(false);
  out.pop_back();  // TrueColor is the layer's
  return out;
}

std::vector<std::wstring> methods(const VlaObject& o) {
  if (static_cast<Of>(o.of) == Of::Application) return {L"GetInterfaceObject"};
  if (!isColour(o)) return {};
  return {L"Delete", L"SetColorBookColor", L"SetRGB"};
}

bool get(Interpreter&, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
  if (isLayer(o) && upper == L"TRUECOLOR") {
    out = trueColourObject(o);
    return true;
  }
  if (!isColour(o)) return false;
  Colour c = colourOf(o);
  if (upper == L"COLORINDEX") {
    out = makeInteger(c.index);
  } else if (upper == L"COLORMETHOD") {
    out = makeInteger(c.method);
  } else if (upper == L"RED" || upper == L"GREEN" || upper == L"BLUE") {
    out = makeInteger(upper == L"RED" ? c.rgb.r : upper == L"GREEN" ? c.rgb.g : c.rgb.b);
  } else if (upper == L"ENTITYCOLOR") {
    out = makeInteger(entityColour(c));
  } else if (upper == L"COLORNAME" || upper == L"BOOKNAME") {
    out = makeString(L"");  // no colour books
  } else {
    return false;
  }
  return true;
}

bool put(Interpreter&, const VlaObject& o, const std::wstring& upper, const ValuePtr& v) {
  if (isLayer(o) && upper == L"TRUECOLOR") {
    putTrueColour(o, v);
    return true;
  }
  if (!isColour(o)) return false;
  Colour c = colourOf(o);
  if (upper == L"COLORINDEX") {
    int index = numberArgument(v, 0, 256);
    c = fromNumbers(index, 0);
  } else if (upper == L"COLORMETHOD") {
    c = withMethod(c, static_cast<int>(realArgument(v)));
  } else if (upper == L"RED" || upper == L"GREEN" || upper == L"BLUE") {
    Rgb rgb = c.rgb;
    (upper == L"RED" ? rgb.r : upper == L"GREEN" ? rgb.g : rgb.b) = numberArgument(v, 0, 255);
    c = withRgb(c, rgb);
  } else if (upper == L"ENTITYCOLOR") {
    auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(realArgument(v)));
    int method = static_cast<int>(value >> 24);
    if (method == kByRgb)
      c = withRgb(c, {static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                      static_cast<int>(value & 0xFF)});
    else if (method == kByAci && (value & 0xFFFFFF) >= 1 && (value & 0xFFFFFF) <= 255)
      c = fromNumbers(static_cast<int>(value & 0xFF), 0);
    else
      c = withMethod(c, method);
  } else if (upper == L"COLORNAME" || upper == L"BOOKNAME") {
    unknownName(upper == L"COLORNAME" ? L"ColorName" : L"BookName");
  } else {
    return false;
  }
  freeColours()[o.index] = c;
  return true;
}

// "AutoCAD.AcCmColor.NN", of any version NN.
bool colourProgId(const std::wstring& id) {
  std::wstring upper = upperName(id);
  const std::wstring prefix = L"AUTOCAD.ACCMCOLOR.";
  if (upper.compare(0, prefix.size(), prefix) != 0 || upper.size() == prefix.size()) return false;
  for (std::size_t i = prefix.size(); i < upper.size(); ++i)
    if (!std::iswdigit(upper[i])) return false;
  return true;
}

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  out = nullptr;
  if (static_cast<Of>(o.of) == Of::Application && upper == L"GETINTERFACEOBJECT") {
    if (args.empty()) throw LispError{L"too few arguments"};
    if (!colourProgId(stringValue(plain(args[0]))))
      automationError(L"Problem in loading application");
    out = newColour(Colour{});
    return true;
  }
  if (!isColour(o)) return false;
  if (upper == L"SETRGB") {
    if (args.size() < 3) throw LispError{L"too few arguments"};
    freeColours()[o.index] =
        withRgb(colourOf(o), {numberArgument(args[0], 0, 255), numberArgument(args[1], 0, 255),
                              numberArgument(args[2], 0, 255)});
  } else if (upper == L"SETCOLORBOOKCOLOR") {
    if (args.size() < 2) throw LispError{L"too few arguments"};
    automationError(L"Invalid input");  // the drawing has no colour books
  } else if (upper == L"DELETE") {
    // Released as vlax-release-object releases it.
    lisp.call(lisp.value(L"VLAX-RELEASE-OBJECT"), {object(Of::Color, o.container, o.index)});
  } else {
    return false;
  }
  return true;
}

bool readOnly(const VlaObject& o, const std::wstring& upper) {
  return isColour(o) && (upper == L"COLORNAME" || upper == L"BOOKNAME");
}

}  // namespace

ValuePtr trueColourObject(const VlaObject& target) { return newColour(shownColour(target)); }

void putTrueColour(const VlaObject& target, const ValuePtr& value) {
  const VlaObject& colour = objectValue(value);
  if (!isColour(colour)) notAnObject(value);
  giveColour(target, colourOf(colour));
}

Family colourObjects() { return {names, properties, methods, get, put, call, readOnly}; }

}  // namespace standin::lisp::activex
