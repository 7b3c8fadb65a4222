// The text of an MTEXT: its value split into plain paragraphs, and where
// its lines sit when every line is of the MTEXT's own height.
#ifndef NORVALE_STANDIN_MTEXT_TEXT_H
#define NORVALE_STANDIN_MTEXT_TEXT_H

#include <string>
#include <string_view>
#include <vector>

#include "entities.h"

namespace standin {

// The paragraphs of an MTEXT value as plain UTF-8: breaks (\P, \X, ^J) split
// them, inline formatting codes and braces are dropped, stacked fractions
// read "a/b", and escapes (\\, \{, \}, \~, \U+XXXX, %%d, %%c, %%p) become
// their characters.
std::vector<std::string> mtextParagraphs(std::string_view value);

// Lines are 5/3 of the capital height apart at a spacing factor of 1.
constexpr double kMTextLineStep = 5.0 / 3.0;

// The lines' baselines along the text's own y axis, from the insertion
// point: the first line's and the step to the next (negative: downwards).
struct MTextBaselines {
  double first;
  double step;
};
MTextBaselines mtextBaselines(const MText& m, double height, std::size_t lineCount);

}  // namespace standin

#endif
