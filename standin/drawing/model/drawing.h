// The current drawing, into which acdbEntMake adds entities: its layers,
// linetypes, text styles, block definitions and model space.
#ifndef NORVALE_STANDIN_DRAWING_H
#define NORVALE_STANDIN_DRAWING_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "entities.h"
#include "entity_extras.h"
#include "host_types.h"
#include "names.h"

namespace standin {

struct Layer {
  std::wstring name;
  std::int16_t colour = 7;  // negative: the layer is off
  std::uint16_t linetype = kContinuous;
  std::int16_t flags = 0;  // 1: frozen
  std::int16_t lineweight = kLineweightDefault;
  bool plotted = true;             // false: left out of prints and pictures
  std::uint32_t trueColour = 0;    // as an entity's; 0: its colour number's
  std::uint32_t transparency = 0;  // kOwnTransparency plus alpha; 0: opaque
};

struct Linetype {
  std::wstring name;
  std::wstring description;
  std::vector<double> pattern;  // dash > 0, gap < 0, dot 0; empty: continuous
};

struct TextStyle {
  std::wstring name;
  std::wstring font;
  std::wstring bigFont;
  double fixedHeight = 0;
  double widthFactor = 1;
  double obliqueAngle = 0;
  std::int16_t flags = 0;
  std::int16_t generation = 0;
};

struct Block {
  std::wstring name;
  Point3 base;
  EntityList entities;
  bool defined = false;  // false: only named by an INSERT so far
};

// Records of one kind, found by name without regard to case.
template <class T>
class NameTable {
 public:
  std::optional<std::uint32_t> find(std::wstring_view name) const;
  // The record's index, made with the given name if it was not there.
  std::uint32_t intern(std::wstring_view name);
  std::size_t size() const { return records_.size(); }
  const T& operator[](std::size_t i) const { return records_[i]; }
  T& operator[](std::size_t i) { return records_[i]; }
  void clear() {
    records_.clear();
    slots_.clear();
    recent_ = 0;
  }
  // The records at `indices` (ascending) taken out, the others closing up:
  // PURGE.
  std::vector<T> remove(const std::vector<std::uint32_t>& indices);
  // Records put back at the indices they had, the others moving up: UNDO
  // of a remove.
  void restore(const std::vector<std::uint32_t>& indices, std::vector<T> records);
  // Drops the records from `count` on: UNDO of the step that made them.
  void truncate(std::size_t count) {
    if (count >= records_.size()) return;
    records_.resize(count);
    recent_ = 0;
    rehash(slots_.size());
  }

 private:
  // The slot that holds the name's record, or the empty one where it goes.
  std::size_t slotOf(std::wstring_view name) const;
  void rehash(std::size_t slotCount);

  std::vector<T> records_;
  // Open addressing on the names' case-blind hash: record index + 1, 0 for
  // an empty slot; never more than half full.
  std::vector<std::uint32_t> slots_;
  // The record found last (index + 1): entities in a row mostly share a
  // layer, and a polyline's vertices always do.
  mutable std::uint32_t recent_ = 0;
};

class Drawing {
 public:
  // A new drawing: layer 0, linetypes BYLAYER, BYBLOCK and CONTINUOUS,
  // text style STANDARD.
  Drawing();

  static Drawing& current();

  // Back to a new drawing. The observer stays.
  void clear();

  // Validates the entity a description list describes and adds it to model
  // space: RTNORM, or RTERROR when refused (nothing changed then, except
  // that a polyline under construction is dropped by any other entity).
  // A container (block + 1) other than 0 takes the entity instead, and then
  // no BLOCK or ENDBLK is made.
  int make(const resbuf* list, std::uint32_t container = 0);
  // Changes an entity in place by a description list, under make's rules:
  // the entity at `index` of its container (0 model space, block + 1), or
  // a polyline's vertex (`part` from 1). Its kind cannot change. RTNORM, or
  // RTERROR with nothing changed.
  int remake(std::uint32_t container, std::size_t index, std::uint32_t part, const resbuf* list);

  std::size_t entityCount() const { return modelSpace_.size(); }
  const EntityList& modelSpace() const { return modelSpace_; }
  EntityList& modelSpace() { return modelSpace_; }
  // True while a POLYLINE header waits for its SEQEND.
  bool polylineOpen() const { return pendingHeader_.has_value(); }
  // True between a BLOCK list and its ENDBLK, while the entities made go
  // into the block being defined; the index of the block ENDBLK defined last.
  bool blockOpen() const { return pendingBlock_.has_value(); }
  std::uint32_t lastBlockDefined() const { return lastBlockDefined_; }

  NameTable<Layer>& layers() { return layers_; }
  const NameTable<Layer>& layers() const { return layers_; }
  NameTable<Linetype>& linetypes() { return linetypes_; }
  const NameTable<Linetype>& linetypes() const { return linetypes_; }
  NameTable<TextStyle>& styles() { return styles_; }
  const NameTable<TextStyle>& styles() const { return styles_; }
  NameTable<Block>& blocks() { return blocks_; }
  const NameTable<Block>& blocks() const { return blocks_; }

  // Heap bytes of the tables and entities, for reports.
  std::size_t memoryUsed() const;

  // $LTSCALE: the length of every linetype's dashes is multiplied by it.
  double linetypeScale = 1;
  // The index an entity holds for its own linetype scale (group 48); 0
  // (scale 1) once the table is full.
  std::uint16_t entityScaleIndex(double scale);
  double entityScale(std::uint16_t index) const { return entityScales_[index]; }

  // $PDMODE and $PDSIZE: how points show (0, a dot) and their size (0: 5%
  // of the picture's height; negative: a percentage of it).
  int pointMode = 0;
  double pointSize = 0;
  // $FILLMODE: solids and traces filled (true) or only outlined.
  bool fillMode = true;

  // Told of every acdbEntMake call with the list as given and its status.
  std::function<void(const resbuf* list, int status)> observer;

  // The extrusion directions entities name by index; 0 is the world's z.
  const Point3& extrusion(std::uint16_t index) const { return extrusions_[index]; }
  // The index of a direction, added when new; kWorldZ once 65536 are there.
  std::uint16_t internExtrusion(const Point3& direction);

  // What the opened file held that the drawing does not keep, as a kind
  // ("3DSOLID", "in paper space") and a count: a save names them.
  std::map<std::string, std::size_t> notKept;

  // The current layer (CLAYER): entities made without a layer go on it.
  std::wstring currentLayer = L"0";

  // Handles, registered applications and extended data: a reader fills
  // them with setHandle, registerApplication and setExtendedData.
  EntityExtras extras;

 private:
  // Drops a polyline under construction; its vertex array keeps its room
  // for the next one.
  void dropPendingPolyline() {
    pendingHeader_.reset();
    pendingVertices_.clear();
  }
  // remake's work for a spline, hatch, dimension or leader.
  int remakeKept(EntityList& target, std::size_t index, const resbuf* list);

  NameTable<Layer> layers_;
  NameTable<Linetype> linetypes_;
  NameTable<TextStyle> styles_;
  NameTable<Block> blocks_;
  std::vector<Point3> extrusions_;
  std::map<std::array<double, 3>, std::uint16_t> extrusionIndex_;
  EntityList modelSpace_;
  std::vector<double> entityScales_;
  std::unordered_map<double, std::uint16_t> scaleIndices_;
  std::optional<Polyline> pendingHeader_;
  std::optional<Block> pendingBlock_;
  std::uint32_t lastBlockDefined_ = 0;
  int anonymousBlocks_ = 0;
  std::vector<Vertex> pendingVertices_;

  friend class EntityMaker;
};

}  // namespace standin

#endif
