// Drives the drawing for the ezdxf comparison: opens and saves files, and
// makes entities from lists written in the entmake log's format.
//   drawing_probe open-save IN OUT         prints what it kept as JSON
//   drawing_probe make TEMPLATE LISTS OUT  prints each call's status
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "host_api.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace {

using nlohmann::json;

const char* const kKinds[] = {"LINE",   "CIRCLE",   "ARC",   "POINT",  "TEXT",
                              "INSERT", "POLYLINE", "MTEXT", "ATTRIB", "DIMENSION"};
static_assert(std::size(kKinds) == standin::kEntityKinds);

json counts(const standin::EntityList& list) {
  json out = json::object();
  for (int k = 0; k < standin::kEntityKinds; ++k)
    if (list.count(standin::EntityKind(k)) > 0) out[kKinds[k]] = list.count(standin::EntityKind(k));
  return out;
}

// One list of the log's format as host nodes.
resbuf* listOf(const json& pairs) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const json& pair : pairs) {
    int code = pair[0];
    const json& value = pair[1];
    resbuf* node;
    switch (standin::valueKindOf(code)) {
      case standin::ValueKind::Text:
        node = standin::newTextNode(code, standin::fromUtf8(value.get<std::string>()));
        break;
      case standin::ValueKind::Real:
        node = standin::newNode(code);
        node->resval.rreal = value.get<double>();
        break;
      case standin::ValueKind::Point:
        node = standin::newNode(code);
        for (int i = 0; i < 3; ++i) node->resval.rpoint[i] = value[i].get<double>();
        break;
      case standin::ValueKind::Short:
        node = standin::newNode(code);
        node->resval.rint = static_cast<std::int16_t>(value.get<int>());
        break;
      case standin::ValueKind::Long:
        node = standin::newNode(code);
        node->resval.rlong = value.get<std::int32_t>();
        break;
      default:
        node = standin::newNode(code);
        break;
    }
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

int fail(const std::string& error) {
  std::cerr << "drawing_probe: " << error << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  std::string error;
  standin::Drawing& drawing = standin::Drawing::current();
  if (command == "open-save" && argc == 4) {
    if (!standin::openDrawing(argv[2], drawing, error)) return fail(error);
    if (!standin::saveDrawing(drawing, argv[3], error)) return fail(error);
    json blocks = json::object();
    for (std::size_t i = 0; i < drawing.blocks().size(); ++i)
      blocks[standin::toUtf8(drawing.blocks()[i].name)] = counts(drawing.blocks()[i].entities);
    std::cout << json{{"model", counts(drawing.modelSpace())}, {"blocks", blocks}}.dump() << "\n";
    return 0;
  }
  if (command == "make" && argc == 5) {
    if (!standin::openDrawing(argv[2], drawing, error)) return fail(error);
    std::ifstream lists(argv[3]);
    for (std::string line; std::getline(lists, line);) {
      if (line.empty()) continue;
      resbuf* list = listOf(json::parse(line)["list"]);
      std::cout << acdbEntMake(list) << "\n";
      standin::freeChain(list);
    }
    if (!standin::saveDrawing(drawing, argv[4], error)) return fail(error);
    return 0;
  }
  return fail("usage: drawing_probe open-save IN OUT | make TEMPLATE LISTS OUT");
}
