// Without a font to measure lines by (no cairo in the Windows build), each
// paragraph is one line: lines are not wrapped at the reference width.
#include <cmath>

#include "dxf_save_mtext.h"
#include "mtext_text.h"

namespace standin {

std::vector<SavedMTextLine> savedMTextLines(const MText& e, std::string_view value,
                                            const TextStyle& style) {
  std::vector<std::string> paragraphs = mtextParagraphs(value);
  double height = e.height > 0 ? e.height : (style.fixedHeight > 0 ? style.fixedHeight : 1.0);
  MTextBaselines baselines = mtextBaselines(e, height, paragraphs.size());
  double c = std::cos(e.rotation);
  double s = std::sin(e.rotation);
  std::vector<SavedMTextLine> out;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // The TEXT is aligned at its own start, middle or end: along the
    // baseline that point is the insertion's.
    double y = baselines.first + baselines.step * static_cast<double>(i);
    Point3 at{e.insertion.x - s * y, e.insertion.y + c * y, e.insertion.z};
    out.push_back(SavedMTextLine{std::move(paragraphs[i]), at});
  }
  return out;
}

}  // namespace standin
