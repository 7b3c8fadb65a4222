// acdbEntMake's acceptance rules: the lists the module sends are stored,
// and each listed fault is refused without changing the drawing.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "test_host.h"
#include "text_codec.h"

namespace {

using standin::Drawing;
using standin::EntityKind;

const double kP[3] = {1, 2, 3};
const double kQ[3] = {4, 5, 6};
const double kOrigin[3] = {0, 0, 0};
const double kInfinite[3] = {std::numeric_limits<double>::infinity(), 0, 0};
const double kNan[3] = {0, std::numeric_limits<double>::quiet_NaN(), 0};
constexpr double kRad = 0.0174532925199;

class EntMakeTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Drawing& d = drawing();
    d.linetypes().intern(L"DASHED");
    d.styles().intern(L"ROMANS");
    d.blocks()[d.blocks().intern(L"DOOR")].defined = true;
    d.blocks().intern(L"PLACEHOLDER");  // named by a file's INSERT, never defined
  }

  static Drawing& drawing() { return Drawing::current(); }

  // Hands the list to acdbEntMake and releases it, as the module does.
  static int make(resbuf* list) {
    int status = acdbEntMake(list);
    acutRelRb(list);
    return status;
  }
};

struct Case {
  const char* what;
  std::function<resbuf*()> list;
  int status;
};

// The module's own lists (one of each operation, all four TEXT variants),
// then one list per rule.
std::vector<Case> cases() {
  return {
      {"line",
       [] {
         return acutBuildList(RTDXF0, L"LINE", 6, L"CONTINUOUS", 62, 256, 8, L"0", 10, kP, 11, kQ,
                              0);
       },
       RTNORM},
      {"circle",
       [] {
         return acutBuildList(RTDXF0, L"CIRCLE", 62, 1, 6, L"DASHED", 8, L"0", 10, kP, 40, 2.5, 0);
       },
       RTNORM},
      {"arc",
       [] {
         return acutBuildList(RTDXF0, L"ARC", 6, L"CONTINUOUS", 62, 256, 8, L"0", 10, kP, 40, 1.0,
                              50, 0.0, 51, 90 * kRad, 0);
       },
       RTNORM},
      {"point",
       [] { return acutBuildList(RTDXF0, L"POINT", 62, 256, 8, L"0", 10, kP, 39, 0.0, 0); },
       RTNORM},
      {"insert",
       [] {
         return acutBuildList(RTDXF0, L"INSERT", 2, L"DOOR", 8, L"0", 10, kP, 41, 1.0, 42, 1.0, 50,
                              180 * kRad, 62, 256, 0);
       },
       RTNORM},
      {"text justified with style",
       [] {
         return acutBuildList(RTDXF0, L"TEXT", 62, 256, 7, L"ROMANS", 8, L"0", 10, kP, 11, kQ, 40,
                              2.5, 41, 1.0, 50, 0.0, 71, 0, 72, 1, 73, 2, 1, L"Hall", 0);
       },
       RTNORM},
      {"text justified, no style",
       [] {
         return acutBuildList(RTDXF0, L"TEXT", 62, 256, 8, L"0", 10, kP, 11, kQ, 40, 2.5, 41, 1.0,
                              50, 0.0, 71, 0, 72, 0, 73, 3, 1, L"Hall", 0);
       },
       RTNORM},
      {"text with style",
       [] {
         return acutBuildList(RTDXF0, L"TEXT", 62, 256, 7, L"STANDARD", 8, L"0", 10, kP, 40, 2.5,
                              41, 1.0, 50, 0.0, 71, 0, 1, L"Hall", 0);
       },
       RTNORM},
      {"text, no style",
       [] {
         return acutBuildList(RTDXF0, L"TEXT", 62, 256, 8, L"0", 10, kP, 40, 2.5, 41, 1.0, 50, 0.0,
                              71, 0, 1, L"", 0);
       },
       RTNORM},

      {"names without regard to case",
       [] { return acutBuildList(RTDXF0, L"insert", 2, L"door", 8, L"0", 10, kP, 0); }, RTNORM},
      {"linetype in other case",
       [] { return acutBuildList(RTDXF0, L"LINE", 6, L"dashed", 10, kP, 11, kQ, 0); }, RTNORM},
      {"linetype BYLAYER",
       [] { return acutBuildList(RTDXF0, L"LINE", 6, L"ByLayer", 10, kP, 11, kQ, 0); }, RTNORM},
      {"linetype BYBLOCK",
       [] { return acutBuildList(RTDXF0, L"LINE", 6, L"BYBLOCK", 10, kP, 11, kQ, 0); }, RTNORM},
      {"style in other case",
       [] { return acutBuildList(RTDXF0, L"TEXT", 7, L"romans", 10, kP, 40, 1.0, 1, L"x", 0); },
       RTNORM},
      {"no layer: layer 0", [] { return acutBuildList(RTDXF0, L"LINE", 10, kP, 11, kQ, 0); },
       RTNORM},
      {"colour 0", [] { return acutBuildList(RTDXF0, L"POINT", 62, 0, 10, kP, 0); }, RTNORM},

      {"no list", []() -> resbuf* { return nullptr; }, RTERROR},
      {"no type pair first",
       [] { return acutBuildList(8, L"0", RTDXF0, L"LINE", 10, kP, 11, kQ, 0); }, RTERROR},
      {"unknown type", [] { return acutBuildList(RTDXF0, L"SPLINE", 8, L"0", 10, kP, 0); },
       RTERROR},
      {"empty layer", [] { return acutBuildList(RTDXF0, L"LINE", 8, L"", 10, kP, 11, kQ, 0); },
       RTERROR},
      {"undefined linetype",
       [] { return acutBuildList(RTDXF0, L"LINE", 6, L"DOTTED", 10, kP, 11, kQ, 0); }, RTERROR},
      {"empty linetype",
       [] { return acutBuildList(RTDXF0, L"CIRCLE", 6, L"", 10, kP, 40, 1.0, 0); }, RTERROR},
      {"undefined style",
       [] { return acutBuildList(RTDXF0, L"TEXT", 7, L"GOTHIC", 10, kP, 40, 1.0, 1, L"x", 0); },
       RTERROR},
      {"undefined block", [] { return acutBuildList(RTDXF0, L"INSERT", 2, L"WINDOW", 10, kP, 0); },
       RTERROR},
      {"block only named, not defined",
       [] { return acutBuildList(RTDXF0, L"INSERT", 2, L"PLACEHOLDER", 10, kP, 0); }, RTERROR},
      {"colour -1", [] { return acutBuildList(RTDXF0, L"LINE", 62, -1, 10, kP, 11, kQ, 0); },
       RTERROR},
      {"colour 257", [] { return acutBuildList(RTDXF0, L"LINE", 62, 257, 10, kP, 11, kQ, 0); },
       RTERROR},
      {"radius 0", [] { return acutBuildList(RTDXF0, L"CIRCLE", 10, kP, 40, 0.0, 0); }, RTERROR},
      {"negative radius",
       [] { return acutBuildList(RTDXF0, L"ARC", 10, kP, 40, -1.0, 50, 0.0, 51, 1.0, 0); },
       RTERROR},
      {"infinite coordinate",
       [] { return acutBuildList(RTDXF0, L"LINE", 10, kInfinite, 11, kQ, 0); }, RTERROR},
      {"NaN coordinate", [] { return acutBuildList(RTDXF0, L"POINT", 10, kNan, 0); }, RTERROR},
      {"NaN real",
       [] { return acutBuildList(RTDXF0, L"INSERT", 2, L"DOOR", 10, kP, 41, std::nan(""), 0); },
       RTERROR},
      {"line without end", [] { return acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, kP, 0); },
       RTERROR},
      {"circle without radius", [] { return acutBuildList(RTDXF0, L"CIRCLE", 10, kP, 0); },
       RTERROR},
      {"arc without end angle",
       [] { return acutBuildList(RTDXF0, L"ARC", 10, kP, 40, 1.0, 50, 0.0, 0); }, RTERROR},
      {"point without location",
       [] { return acutBuildList(RTDXF0, L"POINT", 8, L"0", 39, 0.0, 0); }, RTERROR},
      {"insert without block", [] { return acutBuildList(RTDXF0, L"INSERT", 10, kP, 0); }, RTERROR},
      {"insert without point", [] { return acutBuildList(RTDXF0, L"INSERT", 2, L"DOOR", 0); },
       RTERROR},
      {"text without value", [] { return acutBuildList(RTDXF0, L"TEXT", 10, kP, 40, 1.0, 0); },
       RTERROR},
      {"text without height", [] { return acutBuildList(RTDXF0, L"TEXT", 10, kP, 1, L"x", 0); },
       RTERROR},
      {"justified text without alignment point",
       [] { return acutBuildList(RTDXF0, L"TEXT", 10, kP, 40, 1.0, 72, 1, 73, 0, 1, L"x", 0); },
       RTERROR},
      {"solid of four corners",
       [] {
         return acutBuildList(RTDXF0, L"SOLID", 8, L"0", 10, kOrigin, 11, kP, 12, kQ, 13, kP, 39,
                              2.0, 0);
       },
       RTNORM},
      {"trace of three corners",
       [] { return acutBuildList(RTDXF0, L"trace", 10, kOrigin, 11, kP, 12, kQ, 0); }, RTNORM},
      {"solid in a plane of its own",
       [] { return acutBuildList(RTDXF0, L"SOLID", 10, kOrigin, 11, kP, 12, kQ, 210, kP, 0); },
       RTNORM},
      {"solid without third corner",
       [] { return acutBuildList(RTDXF0, L"SOLID", 8, L"0", 10, kOrigin, 11, kP, 13, kQ, 0); },
       RTERROR},
      {"solid with extrusion of no length",
       [] { return acutBuildList(RTDXF0, L"SOLID", 10, kOrigin, 11, kP, 12, kQ, 210, kOrigin, 0); },
       RTERROR},
      {"trace with infinite corner",
       [] { return acutBuildList(RTDXF0, L"TRACE", 10, kOrigin, 11, kInfinite, 12, kQ, 0); },
       RTERROR},
      {"mtext", [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 1.0, 1, L"x", 0); },
       RTNORM},
      {"mtext without value", [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 1.0, 0); },
       RTERROR},
      {"mtext without height", [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 1, L"x", 0); },
       RTERROR},
      {"mtext of no height",
       [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 0.0, 1, L"x", 0); }, RTERROR},
      {"mtext attached at no corner",
       [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 1.0, 71, 10, 1, L"x", 0); },
       RTERROR},
      {"mtext of no line spacing",
       [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 1.0, 44, 0.0, 1, L"x", 0); },
       RTERROR},
      {"mtext in an unknown style",
       [] { return acutBuildList(RTDXF0, L"MTEXT", 7, L"GOTHIC", 10, kP, 40, 1.0, 1, L"x", 0); },
       RTERROR},
      {"lightweight polyline",
       [] { return acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 2, 10, kP, 10, kQ, 0); }, RTNORM},
      {"lightweight polyline without vertices",
       [] { return acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 0, 70, 1, 0); }, RTERROR},
      {"lightweight polyline counting more vertices than it has",
       [] { return acutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 10, kP, 10, kQ, 0); }, RTERROR},
      {"lightweight polyline with extrusion of no length",
       [] { return acutBuildList(RTDXF0, L"LWPOLYLINE", 10, kP, 10, kQ, 210, kOrigin, 0); },
       RTERROR},
      {"mtext with extrusion of no length",
       [] { return acutBuildList(RTDXF0, L"MTEXT", 10, kP, 40, 1.0, 210, kOrigin, 1, L"x", 0); },
       RTERROR},
  };
}

TEST_F(EntMakeTest, EachRuleAcceptsOrRefuses) {
  for (const Case& c : cases()) {
    std::size_t before = drawing().entityCount();
    std::size_t layers = drawing().layers().size();
    EXPECT_EQ(make(c.list()), c.status) << c.what;
    EXPECT_EQ(drawing().entityCount(), before + (c.status == RTNORM ? 1 : 0)) << c.what;
    EXPECT_EQ(drawing().layers().size(), layers) << c.what;
  }
}

TEST_F(EntMakeTest, AMissingLayerIsMadeOnceAndOnlyForAStoredEntity) {
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"Walls", 62, 300, 10, kP, 11, kQ, 0)), RTERROR);
  EXPECT_FALSE(drawing().layers().find(L"WALLS"));
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"Walls", 10, kP, 11, kQ, 0)), RTNORM);
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"WALLS", 10, kP, 11, kQ, 0)), RTNORM);
  ASSERT_EQ(drawing().layers().size(), 2u);
  const standin::Layer& layer = drawing().layers()[1];
  EXPECT_EQ(layer.name, L"Walls");  // the first spelling stays
  EXPECT_EQ(layer.colour, 7);
  EXPECT_EQ(layer.linetype, standin::kContinuous);
}

// What the module sends is what the drawing holds.
TEST_F(EntMakeTest, StoredEntitiesHoldTheListsValues) {
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"ARC", 6, L"DASHED", 62, 3, 8, L"Site", 10, kP, 40, 1.5, 50,
                               0.25, 51, 90 * kRad, 0)),
            RTNORM);
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"INSERT", 2, L"door", 8, L"0", 10, kQ, 41, -2.0, 42, 3.0,
                               50, 180 * kRad, 62, 0, 0)),
            RTNORM);
  ASSERT_EQ(
      make(acutBuildList(RTDXF0, L"TEXT", 62, 5, 7, L"romans", 8, L"0", 10, kP, 11, kQ, 40, 0.25,
                         41, 0.8, 50, 0.5, 71, 2, 72, 4, 73, 0, 1, L"K\u00fcche \u03a9", 0)),
      RTNORM);
  // A long text in chunks: the 3 groups first, the 1 group last; the
  // direction vector wins over the angle.
  ASSERT_EQ(
      make(acutBuildList(RTDXF0, L"MTEXT", 8, L"0", 10, kQ, 40, 2.5, 41, 30.0, 71, 5, 3, L"Two\\P",
                         3, L"long ", 1, L"lines", 11, kP, 50, 0.5, 44, 1.5, 210, kP, 0)),
      RTNORM);
  const Drawing& d = drawing();
  int seen = 0;
  struct Check {
    const Drawing& d;
    int& seen;
    void operator()(const standin::Arc& e) {
      ++seen;
      EXPECT_EQ(d.layers()[e.properties.layer].name, L"Site");
      EXPECT_EQ(d.linetypes()[e.properties.linetype].name, L"DASHED");
      EXPECT_EQ(e.properties.colour, 3);
      EXPECT_EQ(e.centre.z, 3.0);
      EXPECT_EQ(e.radius, 1.5);
      EXPECT_EQ(e.startAngle, 0.25);
      EXPECT_EQ(e.endAngle, 90 * kRad);
    }
    void operator()(const standin::Insert& e) {
      ++seen;
      EXPECT_EQ(d.blocks()[e.block].name, L"DOOR");
      EXPECT_EQ(e.insertion.x, 4.0);
      EXPECT_EQ(e.xScale, -2.0);
      EXPECT_EQ(e.yScale, 3.0);
      EXPECT_EQ(e.rotation, 180 * kRad);
      EXPECT_EQ(e.properties.colour, 0);
      EXPECT_EQ(e.properties.linetype, standin::kByLayer);
    }
    void operator()(const standin::Text& e) {
      ++seen;
      EXPECT_EQ(d.styles()[e.style].name, L"ROMANS");
      EXPECT_EQ(e.horizontal, 4);
      EXPECT_EQ(e.vertical, 0);
      EXPECT_EQ(e.generation, 2);
      EXPECT_EQ(e.alignment.y, 5.0);
      EXPECT_EQ(e.height, 0.25);
      EXPECT_EQ(e.widthFactor, 0.8);
      EXPECT_EQ(e.rotation, 0.5);
      EXPECT_EQ(d.modelSpace().text(e), standin::toUtf8(L"K\u00fcche \u03a9"));
    }
    void operator()(const standin::Line&) { ADD_FAILURE(); }
    void operator()(const standin::Circle&) { ADD_FAILURE(); }
    void operator()(const standin::PointEntity&) { ADD_FAILURE(); }
    void operator()(const standin::Polyline&) { ADD_FAILURE(); }
    void operator()(const standin::MText& e) {
      ++seen;
      EXPECT_EQ(d.modelSpace().text(e), "Two\\Plong lines");
      EXPECT_EQ(e.insertion.x, 4.0);
      EXPECT_EQ(e.height, 2.5);
      EXPECT_EQ(e.referenceWidth, 30.0);
      EXPECT_EQ(e.attachment, 5);
      EXPECT_DOUBLE_EQ(e.rotation, std::atan2(kP[1], kP[0]));
      EXPECT_EQ(e.lineSpacing, 1.5);
      EXPECT_EQ(d.extrusion(e.extrusion).z, kP[2]);
    }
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
  d.modelSpace().visit(Check{d, seen});
  EXPECT_EQ(seen, 4);
}

// An LWPOLYLINE's vertices are its 10 groups, each with the widths and
// bulge after it, the constant width (43) where a vertex gives none, at
// its elevation (38).
TEST_F(EntMakeTest, LightweightPolylinesHoldTheirVertices) {
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"0", 90, 3, 70, 1, 43, 0.5, 38, 2.0, 10,
                               kOrigin, 10, kP, 40, 1.0, 42, 0.25, 10, kQ, 41, 3.0, 0)),
            RTNORM);
  const standin::EntityList& list = drawing().modelSpace();
  ASSERT_EQ(list.size(), 1u);
  list.visitAt(0, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Polyline>) {
      EXPECT_TRUE(e.lightweight);
      EXPECT_EQ(e.flags, 1);
      ASSERT_EQ(e.vertexCount, 3u);
      const standin::Vertex& a = list.vertex(e.firstVertex);
      const standin::Vertex& b = list.vertex(e.firstVertex + 1);
      const standin::Vertex& c = list.vertex(e.firstVertex + 2);
      EXPECT_EQ(a.startWidth, 0.5);
      EXPECT_EQ(a.location.z, 2.0);
      EXPECT_EQ(b.location.x, kP[0]);
      EXPECT_EQ(b.location.z, 2.0);  // the elevation, not the point's own z
      EXPECT_EQ(b.startWidth, 1.0);
      EXPECT_EQ(b.endWidth, 0.5);
      EXPECT_EQ(b.bulge, 0.25);
      EXPECT_EQ(c.startWidth, 0.5);
      EXPECT_EQ(c.endWidth, 3.0);
    } else {
      ADD_FAILURE() << "not a polyline";
    }
  });
}

TEST_F(EntMakeTest, InjectedRefusalsLeaveTheDrawingAlone) {
  host().faults().refuseEntMakeCalls = {2};
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, kP, 0)), RTNORM);
  EXPECT_EQ(make(acutBuildList(RTDXF0, L"POINT", 10, kP, 0)), RTERROR);
  EXPECT_EQ(drawing().entityCount(), 1u);
}

// Host reset gives a new drawing: layer 0, three linetypes, STANDARD.
TEST_F(EntMakeTest, ANewDrawingHasTheStandardTables) {
  ASSERT_EQ(make(acutBuildList(RTDXF0, L"LINE", 8, L"X", 10, kP, 11, kQ, 0)), RTNORM);
  drawing().clear();
  const Drawing& d = drawing();
  EXPECT_EQ(d.entityCount(), 0u);
  ASSERT_EQ(d.layers().size(), 1u);
  EXPECT_EQ(d.layers()[0].name, L"0");
  ASSERT_EQ(d.linetypes().size(), 3u);
  EXPECT_EQ(d.linetypes()[standin::kByLayer].name, L"BYLAYER");
  EXPECT_EQ(d.linetypes()[standin::kByBlock].name, L"BYBLOCK");
  EXPECT_EQ(d.linetypes()[standin::kContinuous].name, L"CONTINUOUS");
  ASSERT_EQ(d.styles().size(), 1u);
  EXPECT_EQ(d.styles()[0].name, L"STANDARD");
  EXPECT_EQ(d.blocks().size(), 0u);
}

}  // namespace
