// The paragraphs as parseMText gives them with their formatting dropped, and the first baseline
// and line step that the attachment's row puts the lines at.
#include "mtext_text.h"

#include "mtext_format.h"

namespace standin {
std::vector<std::string> mtextParagraphs(std::string_view value) {
  std::vector<std::string> out;
  for (const MTextParagraph& paragraph : parseMText(value, 1)) {
    out.emplace_back();
    for (const MTextRun& run : paragraph.runs) out.back() += plainRun(run);
  }
  return out;
}

MTextBaselines mtextBaselines(const MText& m, double height, std::size_t lineCount) {
  double step = -kMTextLineStep * height * m.lineSpacing;
  double lines = lineCount > 0 ? static_cast<double>(lineCount - 1) : 0;
  double block = height - step * lines;  // cap of the first line to the last baseline
  int row = (m.attachment - 1) / 3;      // 0 top, 1 middle, 2 bottom
  double first = row == 0 ? -height : row == 1 ? block / 2 - height : block - height;
  return MTextBaselines{first, step};
}

}  // namespace standin
