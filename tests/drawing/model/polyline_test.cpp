// The polyline protocol: a header opens it, vertices join it, SEQEND makes
// it part of the drawing; anything else drops it.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing.h"
#include "test_host.h"

namespace {

using standin::Drawing;

const double kOrigin[3] = {0, 0, 0};

class PolylineTest : public testing_support::HostTest {
 protected:
  static Drawing& drawing() { return Drawing::current(); }

  // Sends one call by name: "header", "vertex", "seqend", "line",
  // "bad vertex", "bad header"; returns the statuses.
  static std::vector<int> run(const std::vector<std::string>& calls) {
    std::vector<int> statuses;
    double x = 0;
    for (const std::string& call : calls) {
      double at[3] = {x, x * 2, 0};
      x += 1;
      resbuf* list = nullptr;
      if (call == "header")  // the module's header with its empty-linetype variant
        list = acutBuildList(RTDXF0, L"POLYLINE", 62, 256, 8, L"0", 66, 1, 10, kOrigin, 39, 0.0, 40,
                             0.5, 41, 0.25, 70, 1, 0);
      else if (call == "bad header")
        list = acutBuildList(RTDXF0, L"POLYLINE", 8, L"0", 66, 0, 70, 0, 0);
      else if (call == "vertex")
        list = acutBuildList(RTDXF0, L"VERTEX", 8, L"0", 10, at, 42, 0.5, 40, 0.0, 41, 1.0, 0);
      else if (call == "plain vertex")
        list = acutBuildList(RTDXF0, L"VERTEX", 10, at, 0);
      else if (call == "bad vertex")
        list = acutBuildList(RTDXF0, L"VERTEX", 8, L"0", 42, 0.0, 0);
      else if (call == "seqend")
        list = acutBuildList(RTDXF0, L"SEQEND", 8, L"0", 0);
      else if (call == "line")
        list = acutBuildList(RTDXF0, L"LINE", 10, at, 11, kOrigin, 0);
      statuses.push_back(acdbEntMake(list));
      acutRelRb(list);
    }
    return statuses;
  }

  // Vertex counts of the stored polylines, in order, and the line count.
  static std::vector<std::uint32_t> polylines() {
    std::vector<std::uint32_t> counts;
    struct Collect {
      std::vector<std::uint32_t>& counts;
      void operator()(const standin::Polyline& e) { counts.push_back(e.vertexCount); }
      void operator()(const standin::Line&) { counts.push_back(1000); }  // marks a line
      void operator()(const standin::Circle&) {}
      void operator()(const standin::Arc&) {}
      void operator()(const standin::PointEntity&) {}
      void operator()(const standin::Text&) {}
      void operator()(const standin::Insert&) {}
      void operator()(const standin::MText&) {}
      void operator()(const standin::Attribute&) {}
      void operator()(const standin::Dimension&) {}
      void operator()(const standin::Solid&) {}
      void operator()(const standin::Hatch&) {}
      void operator()(const standin::Ellipse&) {}
      void operator()(const standin::Spline&) {}
      void operator()(const standin::Leader&) {}
      void operator()(const standin::TableEntity&) {}
      void operator()(const standin::AttributeDefinition&) {}
      void operator()(const standin::Face&) {}
      void operator()(const standin::ImageFrame&) {}
      void operator()(const standin::ConstructionLine&) {}
      void operator()(const standin::MultiLine&) {}
      void operator()(const standin::MultiLeader&) {}
    };
    drawing().modelSpace().visit(Collect{counts});
    return counts;
  }
};

constexpr int N = RTNORM;
constexpr int E = RTERROR;

TEST_F(PolylineTest, Protocols) {
  struct Case {
    const char* what;
    std::vector<std::string> calls;
    std::vector<int> statuses;
    std::vector<std::uint32_t> stored;  // vertex counts; 1000: a line
  };
  const Case cases[] = {
      {"complete", {"header", "vertex", "vertex", "vertex", "seqend"}, {N, N, N, N, N}, {3}},
      {"vertex without header", {"vertex", "seqend"}, {E, E}, {}},
      {"header without 66 = 1", {"bad header", "vertex", "seqend"}, {E, E, E}, {}},
      {"another entity drops it",
       {"header", "vertex", "line", "vertex", "seqend"},
       {N, N, N, E, E},
       {1000}},
      {"a second header starts over",
       {"header", "vertex", "header", "vertex", "seqend"},
       {N, N, N, N, N},
       {1}},
      {"no vertices", {"header", "seqend"}, {N, N}, {0}},
      {"a refused vertex keeps it open",
       {"header", "vertex", "bad vertex", "vertex", "seqend"},
       {N, N, E, N, N},
       {2}},
      {"never ended", {"header", "vertex", "vertex"}, {N, N, N}, {}},
      {"two in a row",
       {"header", "vertex", "seqend", "header", "vertex", "vertex", "seqend"},
       {N, N, N, N, N, N, N},
       {1, 2}},
  };
  for (const Case& c : cases) {
    drawing().clear();
    EXPECT_EQ(run(c.calls), c.statuses) << c.what;
    EXPECT_EQ(polylines(), c.stored) << c.what;
  }
}

TEST_F(PolylineTest, OnlyTheEndMakesItPartOfTheDrawing) {
  run({"header", "vertex", "vertex"});
  EXPECT_EQ(drawing().entityCount(), 0u);
  EXPECT_TRUE(drawing().polylineOpen());
  run({"seqend"});
  EXPECT_EQ(drawing().entityCount(), 1u);
  EXPECT_FALSE(drawing().polylineOpen());
}

TEST_F(PolylineTest, HeaderAndVerticesAreKept) {
  run({"header", "vertex", "plain vertex", "seqend"});
  const standin::EntityList& list = drawing().modelSpace();
  struct Check {
    const standin::EntityList& list;
    void operator()(const standin::Polyline& e) {
      EXPECT_EQ(e.flags, 1);
      EXPECT_EQ(e.startWidth, 0.5);
      EXPECT_EQ(e.endWidth, 0.25);
      ASSERT_EQ(e.vertexCount, 2u);
      const standin::Vertex& first = list.vertex(e.firstVertex);
      EXPECT_EQ(first.bulge, 0.5);
      EXPECT_EQ(first.startWidth, 0.0);
      EXPECT_EQ(first.endWidth, 1.0);
      const standin::Vertex& second = list.vertex(e.firstVertex + 1);
      EXPECT_EQ(second.location.x, 2.0);  // the third call's x
      EXPECT_EQ(second.location.y, 4.0);
      EXPECT_EQ(second.bulge, 0.0);
      EXPECT_EQ(second.startWidth, 0.5);  // the header's defaults
      EXPECT_EQ(second.endWidth, 0.25);
    }
    void operator()(const standin::Line&) { ADD_FAILURE(); }
    void operator()(const standin::Circle&) { ADD_FAILURE(); }
    void operator()(const standin::Arc&) { ADD_FAILURE(); }
    void operator()(const standin::PointEntity&) { ADD_FAILURE(); }
    void operator()(const standin::Text&) { ADD_FAILURE(); }
    void operator()(const standin::Insert&) { ADD_FAILURE(); }
    void operator()(const standin::MText&) { ADD_FAILURE(); }
    void operator()(const standin::Attribute&) { ADD_FAILURE(); }
    void operator()(const standin::Dimension&) { ADD_FAILURE(); }
    void operator()(const standin::Solid&) { ADD_FAILURE(); }
    void operator()(const standin::Hatch&) { ADD_FAILURE(); }
    void operator()(const standin::Ellipse&) { ADD_FAILURE(); }
    void operator()(const standin::Spline&) { ADD_FAILURE(); }
    void operator()(const standin::Leader&) { ADD_FAILURE(); }
    void operator()(const standin::TableEntity&) { ADD_FAILURE(); }
    void operator()(const standin::AttributeDefinition&) { ADD_FAILURE(); }
    void operator()(const standin::Face&) { ADD_FAILURE(); }
    void operator()(const standin::ImageFrame&) { ADD_FAILURE(); }
    void operator()(const standin::ConstructionLine&) { ADD_FAILURE(); }
    void operator()(const standin::MultiLine&) { ADD_FAILURE(); }
    void operator()(const standin::MultiLeader&) { ADD_FAILURE(); }
  };
  list.visit(Check{list});
  EXPECT_EQ(list.count(standin::EntityKind::Polyline), 1u);
}

// A polygon mesh's header gives its M and N; another polyline's 71 and 72
// mean nothing.
TEST_F(PolylineTest, PolygonMeshHeaderGivesItsCounts) {
  for (int flags : {16, 0}) {
    resbuf* header =
        acutBuildList(RTDXF0, L"POLYLINE", 8, L"0", 66, 1, 10, kOrigin, 70, flags, 71, 2, 72, 3, 0);
    EXPECT_EQ(acdbEntMake(header), RTNORM);
    acutRelRb(header);
    for (int k = 0; k < 6; ++k) {
      double at[3] = {double(k / 3), double(k % 3), 0};
      resbuf* vertex = acutBuildList(RTDXF0, L"VERTEX", 8, L"0", 10, at, 70, 64, 0);
      EXPECT_EQ(acdbEntMake(vertex), RTNORM);
      acutRelRb(vertex);
    }
    resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 8, L"0", 0);
    EXPECT_EQ(acdbEntMake(end), RTNORM);
    acutRelRb(end);
  }
  std::vector<std::pair<int, int>> counts;
  drawing().modelSpace().visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Polyline>)
      counts.emplace_back(e.meshM, e.meshN);
  });
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{2, 3}, {0, 0}}));
}

// Many polylines of many vertices: each keeps its own.
TEST_F(PolylineTest, VerticesStayWithTheirPolylines) {
  for (int p = 0; p < 300; ++p) {
    std::vector<std::string> calls{"header"};
    for (int v = 0; v <= p % 40; ++v) calls.push_back("vertex");
    calls.push_back("seqend");
    run(calls);
  }
  std::vector<std::uint32_t> counts = polylines();
  ASSERT_EQ(counts.size(), 300u);
  for (int p = 0; p < 300; ++p) EXPECT_EQ(counts[p], static_cast<std::uint32_t>(p % 40 + 1));
  struct Last {
    const standin::EntityList& list;
    double lastX = -1;
    void operator()(const standin::Polyline& e) {
      lastX = list.vertex(e.firstVertex + e.vertexCount - 1).location.x;
    }
    void operator()(const standin::Line&) {}
    void operator()(const standin::Circle&) {}
    void operator()(const standin::Arc&) {}
    void operator()(const standin::PointEntity&) {}
    void operator()(const standin::Text&) {}
    void operator()(const standin::Insert&) {}
    void operator()(const standin::MText&) {}
    void operator()(const standin::Attribute&) {}
    void operator()(const standin::Dimension&) {}
    void operator()(const standin::Solid&) {}
    void operator()(const standin::Hatch&) {}
    void operator()(const standin::Ellipse&) {}
    void operator()(const standin::Spline&) {}
    void operator()(const standin::Leader&) {}
    void operator()(const standin::TableEntity&) {}
    void operator()(const standin::AttributeDefinition&) {}
    void operator()(const standin::Face&) {}
    void operator()(const standin::ImageFrame&) {}
    void operator()(const standin::ConstructionLine&) {}
    void operator()(const standin::MultiLine&) {}
    void operator()(const standin::MultiLeader&) {}
  };
  Last last{drawing().modelSpace()};
  drawing().modelSpace().visit(last);
  EXPECT_EQ(last.lastX, 299 % 40 + 1.0);  // the vertex x counts up from 1 after the header
}

}  // namespace
