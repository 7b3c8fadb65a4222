// The entities of a release-12 DXF file, one writer per kind, each with
// every group the drawing holds of it; what release 12 cannot hold is
// counted for the report.
#ifndef NORVALE_STANDIN_DXF_SAVE_ENTITIES_H
#define NORVALE_STANDIN_DXF_SAVE_ENTITIES_H

#include <cstdint>
#include <memory>
#include <string>

#include "drawing.h"
#include "dxf_group_writer.h"

namespace standin {

class EntitySaver {
 public:
  EntitySaver(const Drawing& drawing, GroupWriter& out);
  ~EntitySaver();
  EntitySaver(const EntitySaver&) = delete;
  EntitySaver& operator=(const EntitySaver&) = delete;

  // The entities of model space (container 0) or of block `container` - 1.
  void write(const EntityList& list, std::uint32_t container);
  // What the file holds in another form, or not at all.
  std::string losses() const;

 private:
  class Writer;
  std::unique_ptr<Writer> writer_;
};

}  // namespace standin

#endif
