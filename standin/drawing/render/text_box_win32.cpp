// Texts on Windows: cairo has no Windows build here, so a text's box is
// estimated from its height, near what the pictures' font gives elsewhere.
#include "text_box.h"

namespace standin {

bool measureText(const Text& e, std::string_view value, const TextStyle& style, TextBox& box) {
  constexpr double kAdvance = 0.95;  // of the height, per character
  constexpr double kDescent = 0.16;  // of the height, below the baseline
  double height = e.height > 0 ? e.height : (style.fixedHeight > 0 ? style.fixedHeight : 1.0);
  double factor = e.widthFactor > 0 ? e.widthFactor : 1.0;
  std::size_t characters = 0;
  for (char c : value)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
  box.left = 0;
  box.bottom = -kDescent * height;
  box.right = static_cast<double>(characters) * kAdvance * height * factor;
  box.top = height;
  return true;
}

}  // namespace standin
