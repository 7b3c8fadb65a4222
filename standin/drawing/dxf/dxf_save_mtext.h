// The lines an MTEXT is saved as in a release-12 file, which holds no MTEXT:
// each line's value and the point its TEXT is aligned at (the start, middle
// or end of its baseline, as the attachment point's column says).
#ifndef NORVALE_STANDIN_DXF_SAVE_MTEXT_H
#define NORVALE_STANDIN_DXF_SAVE_MTEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "drawing.h"

namespace standin {

struct SavedMTextLine {
  std::string value;
  Point3 at;
};
std::vector<SavedMTextLine> savedMTextLines(const MText& e, std::string_view value,
                                            const TextStyle& style);

}  // namespace standin

#endif
