// The text of an MTEXT: its value split into plain paragraphs, and where
// its lines sit.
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

// The lines' baselines along the text's own y axis, from the insertion
// point: the first line's and the step to the next (negative: downwards).
struct MTextBaselines {
  double first;
  double step;
};
MTextBaselines mtextBaselines(const MText& m, double height, std::size_t lineCount);

// Where a line of that width starts along the text's own x axis.
double mtextLineStart(const MText& m, double width);

}  // namespace standin

#endif
