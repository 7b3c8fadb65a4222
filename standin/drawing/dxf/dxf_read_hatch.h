// Reading a HATCH: its codes repeat with other meanings by where they come
// (10 and 20 are the elevation point, then vertices, edge points, control
// points and seed points; 40, 50, 72 and 73 mean one thing in an edge and
// another in a path or the header), so its groups are read as they come,
// by the stage of the entity they belong to.
#ifndef NORVALE_STANDIN_DXF_READ_HATCH_H
#define NORVALE_STANDIN_DXF_READ_HATCH_H

#include <cstddef>

#include "dxf_groups.h"
#include "dxf_object.h"
#include "entities.h"

namespace standin::dxf {

class Loader;

// Parts of one hatch kept at most: boundary parts (paths, vertices, edges,
// knots, control and fit points), pattern lines, dashes of a line, seeds.
constexpr std::size_t kMostHatchParts = 100'000;
constexpr std::size_t kMostHatchPatternLines = 1'000;
constexpr std::size_t kMostHatchLineDashes = 64;
constexpr std::size_t kMostHatchSeeds = 1'000;

class HatchReading {
 public:
  void clear() { *this = HatchReading(); }
  void group(const Group& g);
  HatchGeometry& geometry() { return geometry_; }
  bool cut() const { return cut_; }

 private:
  enum class Stage { Header, Paths, Pattern, Seeds, Rest };
  void pathGroup(const Group& g);
  void edgeGroup(HatchEdge& e, const Group& g);
  void patternGroup(const Group& g);
  // Room for one more boundary part; false (and the hatch cut) when none.
  bool room();

  Stage stage_ = Stage::Header;
  HatchGeometry geometry_;
  std::size_t parts_ = 0;
  std::size_t weights_ = 0;  // of the spline being read
  bool fitPoints_ = false;   // a spline's 11 and 21 are its fit points
  bool cut_ = false;
};

void hatchGroup(Loader& l, const Group& g);
void readHatch(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
