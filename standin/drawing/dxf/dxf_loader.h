// The receiving end of opening a DXF file: where the objects read go in the
// drawing, and the readers of each kind of object kept, found by type in a
// table (dxf_read_objects.cpp). Only the DXF reader includes it.
#ifndef NORVALE_STANDIN_DXF_LOADER_H
#define NORVALE_STANDIN_DXF_LOADER_H

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing.h"
#include "dxf_groups.h"
#include "dxf_object.h"
#include "dxf_open_annotations.h"
#include "dxf_read_curves.h"
#include "dxf_read_hatch.h"
#include "dxf_read_leaders_tables.h"
#include "dxf_read_mesh.h"
#include "dxf_read_multileader.h"
#include "dxf_read_multiline.h"
#include "text_codec.h"

namespace standin::dxf {

constexpr std::uint32_t kMostNames = 65535;  // linetype and style slots

enum class Section { Header, Tables, Blocks, Entities, Objects, Other };

class Loader;

// How one kind of object is read: `group` sees each of its groups as they
// come (for repeated codes: vertices, dashes, text chunks), `end` builds
// the object from the last value of each code once the object ends.
struct ObjectReader {
  const char* type;
  void (*group)(Loader& loader, const Group& g);  // may be null
  void (*end)(Loader& loader, const ObjectGroups& g);
};

// The reader of an object of this type in this section; null for objects
// passed over.
const ObjectReader* readerOf(Section section, std::string_view type);
// Whether the type names an entity kind that the drawing keeps.
bool isKeptEntity(std::string_view type);

class Loader {
 public:
  explicit Loader(Drawing& drawing) : d_(drawing) {}

  Drawing& drawing() { return d_; }

  // Told by the reader between objects.
  void enterSection(Section section) {
    target_ = section == Section::Entities ? kModelSpace : kNowhere;
    skipped_ = kOutsideBlocks;
  }
  void beginObject() {
    dashes.clear();
    mtextChunks.clear();
    lightweight.clear();
    dimension.clear();
    hatch.clear();
    spline.clear();
    mesh.clear();
    multiLine.clear();
    multiLeader.clear();
    leadersTables.clear();
    layerTransparency = 0;
    transparencyNext = false;
    extended_.clear();
    sequenceEnd_.reset();
  }
  void finish();
  void setLinetypeScale(double scale) {
    if (scale > 0) d_.linetypeScale = scale;
  }
  void setPointMode(double mode) {
    if (mode >= 0 && mode <= 255) d_.pointMode = static_cast<int>(mode);
  }
  void setFillMode(double mode) { d_.fillMode = mode != 0; }
  void setPointSize(double size) {
    if (std::isfinite(size)) d_.pointSize = size;
  }
  // $CLAYER, kept once the layers are read if the layer is one of them.
  void setCurrentLayer(std::string_view name) { currentLayer_ = decodeDxfText(name); }
  // Something of the file that the drawing does not keep.
  void notKept(const std::string& what) { ++d_.notKept[what]; }

  // Blocks.
  void beginBlock(const ObjectGroups& g);
  void endBlock() {
    finishPolyline();
    target_ = kNowhere;
    skipped_ = kOutsideBlocks;
  }

  // What every entity has, and where it goes.
  EntityProperties properties(const ObjectGroups& g);
  std::uint16_t extrusion(const ObjectGroups& g);
  // The list the entity goes to; null: nowhere (paper space, outside a
  // named block).
  EntityList* entities(const ObjectGroups& g) {
    return g.integer(67) != 0 ? nullptr : listOf(target_);
  }
  // entities(), once for each entity, counting it when it goes nowhere.
  EntityList* take(const ObjectGroups& g) {
    EntityList* list = entities(g);
    if (list == nullptr) notKept(g.integer(67) != 0 ? kPaperSpace : skipped_);
    return list;
  }

  // Old-style polylines: the header waits for its vertices.
  void beginPolyline(Polyline header) {
    finishPolyline();
    pending_ = Pending{header, {}, target_, {}};
  }
  bool polylineOpen() const { return pending_.has_value(); }
  const Polyline& polylineHeader() const { return pending_->header; }
  Polyline& polylineHeader() { return pending_->header; }
  void addVertex(const Vertex& v) {
    if (pending_) pending_->vertices.push_back(v);
  }
  void finishPolyline();

  // An entity's handle (group 5) and extended data (1001 and the groups
  // after it) go to the entity the object makes, found by where the list
  // it goes to ends before and after its reader.
  void extendedGroup(const Group& g);
  struct Place {
    std::uint32_t container = 0;
    std::size_t size = 0;
    bool known = false;
  };
  Place place() {
    EntityList* list = listOf(target_);
    if (list == nullptr) return Place{};
    return Place{target_ == kModelSpace ? 0 : static_cast<std::uint32_t>(target_ + 1), list->size(),
                 true};
  }
  void keepExtras(const ObjectGroups& g, const Place& before);

  // Names of the drawing's tables.
  std::uint16_t linetypeOf(std::string_view name);
  std::uint16_t styleOf(std::string_view name);
  std::uint32_t blockOf(std::string_view name);

  // Gathered by the readers' `group` functions, cleared for each object.
  std::vector<double> dashes;
  std::string mtextChunks;
  std::vector<Vertex> lightweight;
  DimensionGroups dimension;
  HatchReading hatch;
  SplineGroups spline;
  MeshGroups mesh;
  MultiLineGroups multiLine;
  MultiLeaderGroups multiLeader;
  LeaderTableGroups leadersTables;
  long layerTransparency = 0;  // its 1071, once 1001 named AcCmTransparency
  bool transparencyNext = false;
  // Read with the tables, kept for the entities.
  StyleArrows styleArrows;
  BlockRecords blockRecords;
  MultiLineStyles multiLineStyles;  // read after the entities that name them

 private:
  static constexpr long kNowhere = -2;
  static constexpr std::uint32_t kNoApplication = 0xFFFFFFFF;
  static constexpr long kModelSpace = -1;
  // Why entities go nowhere when they do.
  static constexpr const char* kOutsideBlocks = "outside any block";
  static constexpr const char* kPaperSpace = "in paper space";
  static constexpr const char* kRepeatedBlocks = "in repeated block definitions";

  struct Extras {
    std::uint32_t part = 0;  // of a polyline: its vertices from 1, then SEQEND
    std::string handle;
    std::vector<ExtendedData> data;
  };
  struct Pending {
    Polyline header;
    std::vector<Vertex> vertices;
    long target = kNowhere;
    std::vector<Extras> extras;
  };
  void attach(const EntityKey& key, const Extras& extras);

  EntityList* listOf(long target) {
    if (target == kModelSpace) return &d_.modelSpace();
    if (target >= 0) return &d_.blocks()[static_cast<std::size_t>(target)].entities;
    return nullptr;
  }

  Drawing& d_;
  long target_ = kModelSpace;
  const char* skipped_ = kOutsideBlocks;
  std::optional<Pending> pending_;
  std::optional<EntityKey> sequenceEnd_;    // of the polyline finished last
  std::optional<EntityKey> attributesEnd_;  // of the INSERT whose attributes are read
  std::vector<ExtendedData> extended_;      // of the object being read
  std::wstring currentLayer_;
};

}  // namespace standin::dxf

#endif
