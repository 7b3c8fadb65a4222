// Opening and saving drawings as DXF files.
#ifndef NORVALE_STANDIN_DRAWING_FILES_H
#define NORVALE_STANDIN_DRAWING_FILES_H

#include <cstdio>
#include <filesystem>
#include <string>

#include "drawing.h"

namespace standin {

// Replaces `drawing` with the DXF file's (ASCII or binary, from a file or a
// pipe) layers, linetypes, text styles, block definitions and model-space
// entities. False with `error`, which names the line where it can, when
// the file cannot be read whole: the drawing is then left as it was.
bool openDrawing(const std::filesystem::path& path, Drawing& drawing, std::string& error);
// The same from a file already open for reading, which stays open.
bool readDrawing(std::FILE* file, Drawing& drawing, std::string& error);

// Writes the drawing as an ASCII DXF file of release 12 (AC1009).
// `notSaved`, where given, names with counts what is not in the saved file
// as it was read: what the opened file held that the drawing did not keep
// ("2 3DSOLID, 1 in paper space"), and what release 12 cannot hold as it is
// ("1 MTEXT saved as 2 TEXT lines"); empty when nothing is missing.
bool saveDrawing(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
                 std::string* notSaved = nullptr);

// The same file's text in memory.
bool saveDrawingText(const Drawing& drawing, std::string& text, std::string& error);

// fopen by a path of any characters.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

}  // namespace standin

#endif
