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

bool renderPng(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide = kPictureSize);
bool renderSvg(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide = kPictureSize);

// The red, green and blue (0 to 255) of a colour number from 1 to 255 as it
// shows on white: 7 is black.
struct Rgb {
  unsigned char r, g, b;
};
Rgb colourOf(int colourNumber);

}  // namespace standin

#endif
