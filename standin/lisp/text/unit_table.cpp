// The table: each unit a factor of its quantity's base unit plus an offset (for temperatures),
// names matched without case or extra blanks, and square and cubic forms of any length.
#include "unit_table.h"

#include <cmath>
#include <string>

namespace standin::lisp {
namespace {

enum class Quantity { Length, Area, Volume, Angle, Time, Mass, Temperature };

// A unit is `factor` base units (metre, square metre, cubic metre, radian,
// second, kilogram, kelvin) plus `offset`; its names are separated by "|".
struct Unit {
  const char* names;
  Quantity quantity;
  double factor;
  double offset = 0;
};

constexpr double kInch = 0.0254;
constexpr double kFoot = 12 * kInch;
constexpr double kPi = 3.14159265358979323846;

// Lengths come in square and cubic forms too: "sq inch", "square feet",
// "cu yard", "cubic m".
const Unit kUnits[] = {
    {"millimeter|millimeters|millimetre|millimetres|mm", Quantity::Length, 0.001},
    {"centimeter|centimeters|centimetre|centimetres|cm", Quantity::Length, 0.01},
    {"decimeter|decimeters|decimetre|decimetres|dm", Quantity::Length, 0.1},
    {"meter|meters|metre|metres|m", Quantity::Length, 1},
    {"kilometer|kilometers|kilometre|kilometres|km", Quantity::Length, 1000},
    {"micron|microns|micrometer|micrometers", Quantity::Length, 1e-6},
    {"inch|inches|in", Quantity::Length, kInch},
    {"foot|feet|ft", Quantity::Length, kFoot},
    {"yard|yards|yd", Quantity::Length, 3 * kFoot},
    {"mile|miles|mi", Quantity::Length, 5280 * kFoot},
    {"rod|rods|pole|poles|perch|perches", Quantity::Length, 16.5 * kFoot},
    {"chain|chains", Quantity::Length, 66 * kFoot},
    {"furlong|furlongs", Quantity::Length, 660 * kFoot},
    {"mil|mils", Quantity::Length, kInch / 1000},
    {"point|points|pt", Quantity::Length, kInch / 72},
    {"nautical mile|nautical miles|nmi", Quantity::Length, 1852},
    {"acre|acres", Quantity::Area, 43560 * kFoot* kFoot},
    {"hectare|hectares|ha", Quantity::Area, 10000},
    {"are|ares", Quantity::Area, 100},
    {"liter|liters|litre|litres|l", Quantity::Volume, 0.001},
    {"milliliter|milliliters|millilitre|millilitres|ml", Quantity::Volume, 1e-6},
    {"gallon|gallons|gal", Quantity::Volume, 231 * kInch* kInch* kInch},
    {"quart|quarts|qt", Quantity::Volume, 231 * kInch* kInch* kInch / 4},
    {"pint|pints", Quantity::Volume, 231 * kInch* kInch* kInch / 8},
    {"radian|radians|rad", Quantity::Angle, 1},
    {"degree|degrees|deg", Quantity::Angle, kPi / 180},
    {"grad|grads|gradian|gradians|gon", Quantity::Angle, kPi / 200},
    {"circle|circles|revolution|revolutions|turn|turns", Quantity::Angle, 2 * kPi},
    {"second|seconds|sec|s", Quantity::Time, 1},
    {"minute|minutes|min", Quantity::Time, 60},
    {"hour|hours|hr", Quantity::Time, 3600},
    {"day|days", Quantity::Time, 86400},
    {"week|weeks", Quantity::Time, 7 * 86400},
    {"year|years|yr", Quantity::Time, 365.25 * 86400},
    {"gram|grams|g", Quantity::Mass, 0.001},
    {"kilogram|kilograms|kg", Quantity::Mass, 1},
    {"tonne|tonnes|metric ton|metric tons", Quantity::Mass, 1000},
    {"pound|pounds|lb|lbs", Quantity::Mass, 0.45359237},
    {"ounce|ounces|oz", Quantity::Mass, 0.45359237 / 16},
    {"ton|tons|short ton|short tons", Quantity::Mass, 2000 * 0.45359237},
    {"kelvin", Quantity::Temperature, 1},
    {"celsius|centigrade", Quantity::Temperature, 1, 273.15},
    {"fahrenheit", Quantity::Temperature, 5.0 / 9, 459.67 * 5 / 9},
    {"rankine", Quantity::Temperature, 5.0 / 9},
};

bool hasName(const char* names, std::string_view name) {
  std::string_view list(names);
  while (!list.empty()) {
    std::size_t bar = list.find('|');
    if (list.substr(0, bar) == name) return true;
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
  return false;
}

// Lower case, blanks at the ends dropped and runs of blanks made one.
std::string normalName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
      continue;
    }
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

const Unit* findUnit(std::string_view name) {
  for (const Unit& unit : kUnits)
    if (hasName(unit.names, name)) return &unit;
  return nullptr;
}

std::optional<Unit> unitNamed(std::string_view raw) {
  std::string name = normalName(raw);
  if (const Unit* unit = findUnit(name)) return *unit;
  static const struct {
    const char* prefix;
    Quantity quantity;
    int power;
  } kPowers[] = {{"sq ", Quantity::Area, 2},
                 {"square ", Quantity::Area, 2},
                 {"cu ", Quantity::Volume, 3},
                 {"cubic ", Quantity::Volume, 3}};
  for (const auto& power : kPowers) {
    std::string_view prefix = power.prefix;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const Unit* length = findUnit(std::string_view(name).substr(prefix.size()));
    if (length == nullptr || length->quantity != Quantity::Length) return std::nullopt;
    return Unit{length->names, power.quantity, std::pow(length->factor, power.power)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> convertUnits(double value, std::string_view from, std::string_view to) {
  std::optional<Unit> a = unitNamed(from);
  std::optional<Unit> b = unitNamed(to);
  if (!a || !b || a->quantity != b->quantity) return std::nullopt;
  return (value * a->factor + a->offset - b->offset) / b->factor;
}

}  // namespace standin::lisp
