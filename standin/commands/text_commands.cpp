// TEXT and -TEXT with every justification and a style of the drawing, Enter at the start
// point continuing below the last text; -STYLE making and changing text styles.
#include <cmath>
#include <optional>
#include <type_traits>

#include "angles.h"
#include "command_table.h"
#include "curve_entities.h"
#include "entity_geometry.h"
#include "host_api.h"
#include "system_variables.h"
#include "text_box.h"
#include "text_codec.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

// A justification: its name, groups 72 and 73, and what its point is called.
struct Justification {
  const wchar_t* name;
  int horizontal;
  int vertical;
  const wchar_t* point;
};
constexpr Justification kJustifications[] = {
    {L"Left", 0, 0, L"start point"},      {L"Center", 1, 0, L"center point"},
    {L"Right", 2, 0, L"right endpoint"},  {L"Align", 3, 0, nullptr},
    {L"Middle", 4, 0, L"middle point"},   {L"Fit", 5, 0, nullptr},
    {L"TL", 0, 3, L"top-left point"},     {L"TC", 1, 3, L"top-center point"},
    {L"TR", 2, 3, L"top-right point"},    {L"ML", 0, 2, L"middle-left point"},
    {L"MC", 1, 2, L"middle point"},       {L"MR", 2, 2, L"middle-right point"},
    {L"BL", 0, 1, L"bottom-left point"},  {L"BC", 1, 1, L"bottom-center point"},
    {L"BR", 2, 1, L"bottom-right point"},
};

// What the next TEXT continues from when its start point is Enter: the
// drawing's last text, as it was placed.
struct LastText {
  bool made = false;
  Point3 at;  // the point the text was placed by
  Point3 second;
  double height = 0;
  double rotation = 0;
  double widthFactor = 1;
  const Justification* justification = &kJustifications[0];
  std::uint16_t style = kStandardStyle;
};

LastText lastText() {
  LastText out;
  const EntityList& list = Drawing::current().modelSpace();
  for (std::size_t i = list.size(); i-- > 0 && !out.made;) {
    if (list.erased(i)) continue;
    list.visitAt(i, [&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Text>) {
        out.made = true;
        for (const Justification& j : kJustifications)
          if (j.horizontal == e.horizontal && (j.vertical == e.vertical || e.horizontal > 2))
            out.justification = &j;
        bool left = e.horizontal == 0 && e.vertical == 0;
        bool twoPoints = e.horizontal == 3 || e.horizontal == 5;
        out.at = left || twoPoints ? e.insertion : e.alignment;
        out.second = twoPoints ? e.alignment : out.at;
        out.height = e.height;
        out.rotation = e.rotation;
        out.widthFactor = e.widthFactor;
        out.style = e.style;
      }
    });
  }
  return out;
}

std::uint16_t currentStyle() {
  resbuf node{};
  std::uint16_t out = kStandardStyle;
  if (getVariable(L"TEXTSTYLE", &node) == RTNORM && node.restype == RTSTR) {
    if (node.resval.rstring != nullptr)
      if (std::optional<std::uint32_t> found =
              Drawing::current().styles().find(node.resval.rstring))
        out = static_cast<std::uint16_t>(*found);
    std::free(node.resval.rstring);
  }
  return out;
}

void setCurrentStyle(const std::wstring& name) {
  std::wstring text = name;
  resbuf node{};
  node.restype = RTSTR;
  node.resval.rstring = text.data();
  setVariable(L"TEXTSTYLE", node);
}

Point3 offset(const Point3& p, double along, double up, double rotation) {
  double c = std::cos(rotation), s = std::sin(rotation);
  return {p.x + along * c - up * s, p.y + along * s + up * c, p.z};
}

// The text's start (group 10) for a justified one placed by `at`, from
// the box it takes.
Point3 startOf(const Justification& j, const Point3& at, double height, double rotation,
               double widthFactor, std::uint16_t style, const std::wstring& content) {
  if (j.horizontal == 0 && j.vertical == 0) return at;
  Text probe;
  probe.height = height;
  probe.widthFactor = widthFactor;
  probe.style = style;
  TextBox box;
  std::string value = toUtf8(content);
  if (!measureText(probe, value, Drawing::current().styles()[style], box)) box.right = 0;
  double along = 0, up = 0;
  if (j.horizontal == 1 || j.horizontal == 4) along = box.right / 2;
  if (j.horizontal == 2) along = box.right;
  if (j.vertical == 1) up = box.bottom;
  if (j.vertical == 2 || j.horizontal == 4) up = height / 2;
  if (j.vertical == 3) up = height;
  return offset(at, -along, -up, rotation);
}

double textWidthAt(double height, std::uint16_t style, const std::wstring& content) {
  Text probe;
  probe.height = height;
  probe.style = style;
  TextBox box;
  if (!measureText(probe, toUtf8(content), Drawing::current().styles()[style], box)) return 0;
  return box.right;
}

void text(CommandContext& c) {
  const Justification* justification = &kJustifications[0];
  Reply start;
  for (;;) {
    const TextStyle& style = Drawing::current().styles()[currentStyle()];
    c.say(L"Current text style:  \"" + style.name + L"\"  Text height:  " +
          formatNumber(realVariable(L"TEXTSIZE", 0.2)) + L"  Annotative:  No  Justify:  " +
          justification->name);
    if (justification == &kJustifications[0])
      start = c.point(L"Specify start point of text or [Justify/Style]: ", L"Justify Style");
    else if (justification->point != nullptr)
      start = c.point(std::wstring(L"Specify ") + justification->point + L" of text: ");
    else
      start = c.point(L"Specify first endpoint of text baseline: ");
    if (start.kind != Kind::Text) break;
    if (start.text == L"Style") {
      Reply name = c.text(L"Enter style name or [?] <" + style.name + L">: ");
      if (name.kind != Kind::Text || name.text.empty()) continue;
      if (Drawing::current().styles().find(name.text))
        setCurrentStyle(name.text);
      else
        c.refuse(L"Cannot find text style \"" + name.text + L"\".");
      continue;
    }
    Reply option = c.keyword(
        L"Enter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ",
        L"Left Center Right Align Middle Fit TL TC TR ML MC MR BL BC BR");
    for (const Justification& j : kJustifications)
      if (option.kind == Kind::Text && option.text == j.name) justification = &j;
  }
  std::uint16_t style = currentStyle();
  double fixed = Drawing::current().styles()[style].fixedHeight;
  double widthFactor = Drawing::current().styles()[style].widthFactor;
  LastText placed;
  if (start.kind == Kind::None) {
    // Enter: the next line under the last text, as it was placed.
    placed = lastText();
    if (!placed.made) return;
    double step = -1.5 * placed.height;
    placed.at = offset(placed.at, 0, step, placed.rotation);
    placed.second = offset(placed.second, 0, step, placed.rotation);
    style = placed.style;
  } else if (start.kind != Kind::Point) {
    return;
  } else {
    placed.justification = justification;
    placed.at = placed.second = start.point;
    placed.style = style;
    placed.widthFactor = widthFactor;
    bool twoPoints = justification->point == nullptr;
    if (twoPoints) {
      Reply second = c.point(L"Specify second endpoint of text baseline: ", nullptr, &start.point);
      if (second.kind != Kind::Point || planeDistance(start.point, second.point) == 0) return;
      placed.second = second.point;
      placed.rotation = std::atan2(second.point.y - start.point.y, second.point.x - start.point.x);
    }
    placed.height = fixed > 0 ? fixed : realVariable(L"TEXTSIZE", 0.2);
    if (fixed <= 0 && justification->horizontal != 3) {
      Reply h = c.distance(L"Specify height <" + formatNumber(placed.height) + L">: ", nullptr,
                           &start.point, lisp::kNoZero | lisp::kNoNegative);
      if (h.kind == Kind::Number) {
        placed.height = h.number;
        setRealVariable(L"TEXTSIZE", h.number);
      }
    }
    if (!twoPoints) {
      Reply rotation = c.angle(L"Specify rotation angle of text <0>: ", &start.point);
      placed.rotation = rotation.kind == Kind::Number ? rotation.number : 0;
    }
  }
  Reply value = c.text(L"Enter text: ", true);
  std::wstring content = value.kind == Kind::Text ? value.text : L"";
  if (content.empty()) return;
  const Justification& j = *placed.justification;
  double height = placed.height;
  double factor = placed.widthFactor;
  double span = planeDistance(placed.at, placed.second);
  double natural = textWidthAt(1, style, content);
  // Align scales the height to the baseline; Fit the width factor.
  if (j.horizontal == 3 && natural > 0) height = span / (natural * factor);
  if (j.horizontal == 5 && natural > 0) factor = span / (natural * height);
  Point3 insertion = j.horizontal == 3 || j.horizontal == 5
                         ? placed.at
                         : startOf(j, placed.at, height, placed.rotation, factor, style, content);
  std::vector<Group> groups{pointGroup(10, insertion), realGroup(40, height),
                            realGroup(50, placed.rotation), textGroup(1, content),
                            textGroup(7, Drawing::current().styles()[style].name)};
  if (factor != 1) groups.push_back(realGroup(41, factor));
  if (j.horizontal != 0 || j.vertical != 0) {
    groups.push_back(intGroup(72, j.horizontal));
    groups.push_back(intGroup(73, j.vertical));
    groups.push_back(
        pointGroup(11, j.horizontal == 3 || j.horizontal == 5 ? placed.second : placed.at));
  }
  makeEntity(L"TEXT", groups);
}

// The yes-or-no prompts of -STYLE, answered N by Enter.
bool askFlag(CommandContext& c, const wchar_t* prompt, bool now) {
  Reply r = c.keyword(std::wstring(prompt) + (now ? L"<Yes>: " : L"<No>: "), L"Yes No");
  return r.kind == Kind::Text ? r.text == L"Yes" : now;
}

void style(CommandContext& c) {
  Drawing& d = Drawing::current();
  std::wstring current = d.styles()[currentStyle()].name;
  Reply name = c.text(L"Enter name of text style or [?] <" + current + L">: ");
  if (name.kind != Kind::Text) return;
  std::wstring chosen = name.text.empty() ? current : name.text;
  if (chosen == L"?") {
    for (std::size_t i = 0; i < d.styles().size(); ++i) {
      const TextStyle& s = d.styles()[i];
      c.say(L"Style name: \"" + s.name + L"\"  Font files: " + s.font);
      c.say(L"   Height: " + formatNumber(s.fixedHeight) + L"  Width factor: " +
            formatNumber(s.widthFactor) + L"  Obliquing angle: " + formatNumber(s.obliqueAngle));
    }
    return;
  }
  if (chosen.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) {
    c.refuse(L"Invalid style name.");
    return;
  }
  std::optional<std::uint32_t> existing = d.styles().find(chosen);
  TextStyle s = existing ? d.styles()[*existing] : TextStyle{};
  if (existing)
    c.say(L"Existing style.");
  else
    c.say(L"New style.");
  if (!existing) s.font = L"txt";
  Reply font =
      c.text(L"Specify full font name or font filename (TTF or SHX) <" + s.font + L">: ", true);
  if (font.kind == Kind::Text && !font.text.empty()) s.font = font.text;
  Reply height =
      c.distance(L"Specify height of text or [Annotative] <" + formatNumber(s.fixedHeight) + L">: ",
                 L"Annotative", nullptr, lisp::kNoNegative);
  if (height.kind == Kind::Number) s.fixedHeight = height.number;
  Reply width = c.distance(L"Specify width factor <" + formatNumber(s.widthFactor) + L">: ",
                           nullptr, nullptr, lisp::kNoZero | lisp::kNoNegative);
  if (width.kind == Kind::Number) s.widthFactor = width.number;
  for (;;) {
    Reply oblique = c.angle(L"Specify obliquing angle <" + formatNumber(s.obliqueAngle) + L">: ");
    if (oblique.kind != Kind::Number) break;
    double degrees = std::remainder(oblique.number * 180 / kPi, 360);
    if (std::fabs(degrees) <= 85) {
      s.obliqueAngle = degrees;  // the table keeps degrees
      break;
    }
    c.refuse(L"Value must be between -85 and 85.");
  }
  bool backwards = askFlag(c, L"Display text backwards? [Yes/No] ", (s.generation & 2) != 0);
  bool upsideDown = askFlag(c, L"Display text upside-down? [Yes/No] ", (s.generation & 4) != 0);
  s.generation = static_cast<std::int16_t>((backwards ? 2 : 0) | (upsideDown ? 4 : 0));
  bool vertical = askFlag(c, L"Vertical? [Yes/No] ", (s.flags & 4) != 0);
  s.flags = static_cast<std::int16_t>((s.flags & ~4) | (vertical ? 4 : 0));
  std::uint32_t index = existing ? *existing : d.styles().intern(chosen);
  s.name = d.styles()[index].name;
  d.styles()[index] = s;
  setCurrentStyle(s.name);
  c.say(L"\"" + s.name + L"\" is now the current text style.");
}

}  // namespace

void addTextCommands(CommandTable& table) {
  table.add(L"TEXT", text, {L"-TEXT", L"DTEXT", L"DT"});
  table.add(L"STYLE", style, {L"-STYLE", L"ST"});
}

}  // namespace standin::commands
