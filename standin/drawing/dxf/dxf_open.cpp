// Opening DXF files: the groups are read once, front to back; each object
// kept is built by its reader (dxf_read_objects.cpp) once its groups are
// all read. A value that is no number where one belongs, and a file that
// ends inside a section or an object or without its EOF, stop the open
// with the line.
#include <cerrno>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <system_error>

#include "code_page.h"
#include "drawing_files.h"
#include "dxf_groups.h"
#include "dxf_loader.h"

namespace standin {
namespace {
using namespace dxf;

class FileReader {
 public:
  FileReader(std::FILE* file, Drawing& drawing) : groups_(file), loader_(drawing) {}

  bool read(std::string& error) {
    Group g;
    bool ended = false;
    long pairs = 0;
    long lastLine = 0;
    while (groups_.next(g)) {
      ++pairs;
      lastLine = g.line;
      if (g.code == 0) {
        endObject();
        std::string_view type = trimmed(g.text);
        if (type == "EOF") {
          ended = true;
          break;
        }
        beginObject(type, g.line);
      } else {
        group(g);
      }
    }
    if (!groups_.error().empty()) {
      error = groups_.error();
      return false;
    }
    if (pairs == 0) {
      error = "the file holds no DXF groups";
      return false;
    }
    if (!ended && inSection_) {
      error = "the file ends inside the " + sectionName_ + " section begun on " +
              groups_.where(sectionLine_);
      return false;
    }
    if (!ended && object_.type() != "ENDSEC" && !object_.type().empty()) {
      error = "the file ends inside the " + object_.type() + " begun on " +
              groups_.where(object_.line());
      return false;
    }
    // Cut between two sections, or after the header of a binary file: what
    // was read may be far from all the drawing holds.
    if (!ended) {
      error = "the file ends without its EOF, after the group on " + groups_.where(lastLine);
      return false;
    }
    loader_.finish();
    return true;
  }

 private:
  void beginObject(std::string_view type, long line) {
    object_.begin(type, line);
    noted_.clear();
    embedded_ = false;
    reader_ = nullptr;
    // Inside ENTITIES or a block, SECTION is an entity (a section plane),
    // not the start of the next section.
    bool entitySection =
        inSection_ && (section_ == Section::Entities || section_ == Section::Blocks);
    if (type == "SECTION" && !entitySection) {
      inSection_ = true;
      sectionLine_ = line;
      sectionName_.clear();
      section_ = Section::Other;
      return;
    }
    if (type == "ENDSEC") {
      inSection_ = false;
      section_ = Section::Other;
      return;
    }
    reader_ = readerOf(section_, type);
    if (reader_ != nullptr) {
      loader_.beginObject();
      // An entity after an old-style polyline's vertices ends it.
      if (section_ != Section::Tables && type != "VERTEX" && type != "SEQEND")
        loader_.finishPolyline();
    } else if ((section_ == Section::Entities || section_ == Section::Blocks) && !type.empty()) {
      loader_.notKept(std::string(type));
    }
  }

  void endObject() {
    if (reader_ == nullptr) return;
    Loader::Place before = loader_.place();
    reader_->end(loader_, object_);
    if (section_ != Section::Tables) loader_.keepExtras(object_, before);
    reader_ = nullptr;
  }

  void group(const Group& g) {
    if (object_.type() == "SECTION" && g.code == 2 && sectionName_.empty()) {
      enterSection(trimmed(g.text));
      return;
    }
    if (section_ == Section::Header) {
      headerGroup(g);
      return;
    }
    if (reader_ == nullptr) return;
    if (g.code == 101) embedded_ = true;  // an embedded object repeats the entity's codes
    if (embedded_) return;
    if (section_ != Section::Tables) noteDropped(g);
    if (g.code < 0 || g.code > 1071) return;
    const Group* kept = &g;
    Group converted;
    if (valueKind(g.code) == ValueKind::Text && pageSelected_) {
      converted = g;
      text_.assign(g.text);
      if (pageSelected_) codePage_.toUtf8(text_);
      converted.text = text_;
      kept = &converted;
    }
    if (g.code >= ObjectGroups::kCodes) {
      if (section_ != Section::Tables)
        loader_.extendedGroup(*kept);
      else if (reader_->group != nullptr)
        reader_->group(loader_, *kept);  // a layer's transparency
      return;
    }
    object_.add(*kept);
    if (reader_->group != nullptr) reader_->group(loader_, *kept);
  }

  void enterSection(std::string_view name) {
    sectionName_ = std::string(name);
    section_ = name == "HEADER"     ? Section::Header
               : name == "TABLES"   ? Section::Tables
               : name == "BLOCKS"   ? Section::Blocks
               : name == "ENTITIES" ? Section::Entities
               : name == "OBJECTS"  ? Section::Objects
                                    : Section::Other;
    loader_.enterSection(section_);
  }

  // The header variables the drawing keeps.
  void headerGroup(const Group& g) {
    if (g.code == 9)
      variable_ = std::string(trimmed(g.text));
    else if (g.code == 40 && variable_ == "$LTSCALE")
      loader_.setLinetypeScale(g.number);
    else if (g.code == 70 && variable_ == "$PDMODE")
      loader_.setPointMode(g.number);
    else if (g.code == 70 && variable_ == "$FILLMODE")
      loader_.setFillMode(g.number);
    else if (g.code == 40 && variable_ == "$PDSIZE")
      loader_.setPointSize(g.number);
    else if (g.code == 1 && variable_ == "$ACADVER")
      unicodeRelease_ = trimmed(g.text) >= "AC1021";  // 2007 on: UTF-8 whatever the page
    else if (g.code == 8 && variable_ == "$CLAYER")
      currentLayer(trimmed(g.text));
    else if (g.code == 3 && variable_ == "$DWGCODEPAGE" && !unicodeRelease_)
      pageSelected_ = codePage_.select(trimmed(g.text));
  }

  void currentLayer(std::string_view name) {
    text_.assign(name);
    if (pageSelected_) codePage_.toUtf8(text_);
    loader_.setCurrentLayer(text_);
  }

  // Groups of a kept entity that the drawing does not hold, counted once an
  // entity.
  void noteDropped(const Group& g) {
    const char* what = nullptr;
    const std::string& type = object_.type();
    if (g.code == 39 && g.number != 0 &&
        (type == "LINE" || type == "CIRCLE" || type == "ARC" || type == "TEXT"))
      what = "thicknesses of lines, circles, arcs and texts";
    else if (g.code >= 421 && g.code <= 439)
      what = "true colours";
    if (what == nullptr || !noted_.insert(what).second) return;
    loader_.notKept(what);
  }

  GroupReader groups_;
  Loader loader_;
  ObjectGroups object_;
  const ObjectReader* reader_ = nullptr;
  Section section_ = Section::Entities;  // files without sections hold entities
  bool inSection_ = false;
  long sectionLine_ = 0;
  std::string sectionName_;
  bool embedded_ = false;
  std::set<const char*> noted_;
  std::string variable_;
  CodePageText codePage_;
  bool pageSelected_ = false;
  bool unicodeRelease_ = false;
  std::string text_;
};

// A directory or a device is no drawing: reading one would never end or
// would fail without a word.
bool readable(const std::filesystem::path& path, std::string& error) {
  std::error_code e;
  std::filesystem::file_status status = std::filesystem::status(path, e);
  if (e) return true;  // opening says why
  switch (status.type()) {
    case std::filesystem::file_type::directory:
      error = "is a directory, not a DXF file";
      return false;
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block:
      error = "is a device, not a DXF file";
      return false;
    default:
      return true;
  }
}

}  // namespace

bool openDrawing(const std::filesystem::path& path, Drawing& drawing, std::string& error) {
  if (!readable(path, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  std::FILE* file = openFile(path, "rb");
  if (file == nullptr) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  bool ok = readDrawing(file, drawing, error);
  std::fclose(file);
  if (!ok) error = path.string() + ": " + error;
  return ok;
}

bool readDrawing(std::FILE* file, Drawing& drawing, std::string& error) {
  Drawing loaded;
  bool ok = false;
  try {
    FileReader reader(file, loaded);
    ok = reader.read(error);
  } catch (const std::exception& e) {
    error = std::string("cannot read the file: ") + e.what();
  }
  if (!ok) return false;
  loaded.observer = std::move(drawing.observer);
  drawing = std::move(loaded);
  return true;
}

}  // namespace standin
