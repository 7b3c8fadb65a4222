// Pictures of a drawing: model space fit to its extents with a margin, on
// white, in the colours of its colour numbers.
#ifndef NORVALE_STANDIN_RENDER_H
#define NORVALE_STANDIN_RENDER_H

#include <filesystem>
#include <string>

#include "drawing.h"

namespace standin {

// The picture's longer side, in pixels (PNG) or points (SVG).
constexpr int kPictureSize = 1600;

// `note`, where given, says why the picture was cut short (too much work:
// a block that nests itself, dashes beyond counting); empty when whole.
bool renderPng(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide = kPictureSize, std::string* note = nullptr);
bool renderSvg(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide = kPictureSize, std::string* note = nullptr);

// The red, green and blue (0 to 255) of a colour number from 1 to 255 as it
// shows on white: 7 is black. Alpha 255 is opaque.
struct Rgb {
  unsigned char r, g, b;
  unsigned char alpha = 255;
};
Rgb colourOf(int colourNumber);

}  // namespace standin

#endif
