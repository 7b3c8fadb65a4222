// The lines as a picture shows them, wrapped with the picture's font.
#include "dxf_save_mtext.h"
#include "render_text.h"

namespace standin {

std::vector<SavedMTextLine> savedMTextLines(const MText& e, std::string_view value,
                                            const TextStyle& style) {
  std::vector<SavedMTextLine> out;
  for (MTextLine& line : mtextLines(e, value, style))
    out.push_back(SavedMTextLine{std::move(line.value), line.at});
  return out;
}

}  // namespace standin
