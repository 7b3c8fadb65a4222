// Tests that open small DXF files of their own.
#ifndef NORVALE_TESTS_DRAWING_OPENED_DRAWING_H
#define NORVALE_TESTS_DRAWING_OPENED_DRAWING_H

#include <string>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "test_host.h"

// The entities of one kind in a list, in the drawing order.
template <class T>
std::vector<T> entitiesOf(const standin::EntityList& list) {
  std::vector<T> out;
  list.visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, T>) out.push_back(e);
  });
  return out;
}

class OpenedDrawingTest : public testing_support::HostTest {
 protected:
  // The drawing a file of these bytes opens to; a failure to open fails
  // the test.
  standin::Drawing open(const std::string& bytes, const char* name = "in.dxf") {
    standin::Drawing d;
    std::string error;
    EXPECT_TRUE(standin::openDrawing(writeFile(name, bytes), d, error)) << error;
    return d;
  }
};

#endif
