// One acutBuildList call per entity kind, its texts made wide and its angles turned to radians;
// a refused ARC, INSERT, POLYLINE, VERTEX or SEQEND prints its message from the catalog.
#include "entity_creation.h"

#include "catalog.h"
#include "host_api.h"
#include "host_interface.h"

namespace norvale {
namespace {

// A text argument in the wide form the host takes.
class WideText {
 public:
  explicit WideText(const char* text) { toWide(text, buffer_, kTextLimit); }
  const ACHAR* get() const { return buffer_; }

 private:
  ACHAR buffer_[kTextLimit];
};

// Messages for entities the host did not create.
constexpr std::int32_t kArcRefused = 63;
constexpr std::int32_t kInsertRefused = 64;
constexpr std::int32_t kPolylineRefused = 65;
constexpr std::int32_t kVertexRefused = 66;
constexpr std::int32_t kSeqendRefused = 67;
constexpr std::int32_t kUnreported = -1;

// Hands a built list to the host, reports a refusal with `message` and
// releases the list; 1 when the entity was created. A list the host could
// not build describes nothing: it counts as refused.
int makeEntity(resbuf* list, std::int32_t message = kUnreported) {
  int status = list != nullptr ? acdbEntMake(list) : RTERROR;
  if (status != RTNORM && message != kUnreported) printMessage(message);
  releaseResultBuffer(&list);
  return status == RTNORM ? 1 : 0;
}

const double kOrigin[3] = {0.0, 0.0, 0.0};

}  // namespace

void makeLine(const double* start, const double* end, const char* layer, const char* linetype,
              std::int32_t colour) {
  WideText wideLinetype(linetype), wideLayer(layer);
  makeEntity(acutBuildList(RTDXF0, L"LINE", 6, wideLinetype.get(), 62, colour, 8, wideLayer.get(),
                           10, start, 11, end, 0));
}

void makeCircle(const double* centre, double radius, const char* layer, const char* linetype,
                std::int32_t colour) {
  WideText wideLinetype(linetype), wideLayer(layer);
  makeEntity(acutBuildList(RTDXF0, L"CIRCLE", 62, colour, 6, wideLinetype.get(), 8, wideLayer.get(),
                           10, centre, 40, radius, 0));
}

void makeArc(const double* centre, double radius, double startAngle, double endAngle,
             const char* layer, const char* linetype, std::int32_t colour) {
  WideText wideLinetype(linetype), wideLayer(layer);
  makeEntity(acutBuildList(RTDXF0, L"ARC", 6, wideLinetype.get(), 62, colour, 8, wideLayer.get(),
                           10, centre, 40, radius, 50, startAngle * kDegreesToRadians, 51,
                           endAngle * kDegreesToRadians, 0),
             kArcRefused);
}

void makePoint(const double* location, const char* layer, std::int32_t colour, double thickness) {
  WideText wideLayer(layer);
  makeEntity(acutBuildList(RTDXF0, L"POINT", 62, colour, 8, wideLayer.get(), 10, location, 39,
                           thickness, 0));
}

void makeInsert(const char* blockName, const double* insertion, double xScale, double yScale,
                double rotation, const char* layer, std::int32_t colour) {
  WideText wideBlock(blockName), wideLayer(layer);
  makeEntity(acutBuildList(RTDXF0, L"INSERT", 2, wideBlock.get(), 8, wideLayer.get(), 10, insertion,
                           41, xScale, 42, yScale, 50, rotation * kDegreesToRadians, 62, colour, 0),
             kInsertRefused);
}

void makeText(const double* insertion, double height, double widthFactor, const char* text,
              std::int32_t colour, const char* style, const char* layer, double rotation,
              std::int32_t generationFlags, std::int32_t horizontalJustification,
              std::int32_t verticalJustification, const double* alignment) {
  WideText wideText(text), wideStyle(style), wideLayer(layer);
  double radians = rotation * kDegreesToRadians;
  bool justified = horizontalJustification != 0 || verticalJustification != 0;
  bool styled = style[0] != '\0';
  resbuf* list;
  if (justified && styled)
    list = acutBuildList(RTDXF0, L"TEXT", 62, colour, 7, wideStyle.get(), 8, wideLayer.get(), 10,
                         insertion, 11, alignment, 40, height, 41, widthFactor, 50, radians, 71,
                         generationFlags, 72, horizontalJustification, 73, verticalJustification, 1,
                         wideText.get(), 0);
  else if (justified)
    list =
        acutBuildList(RTDXF0, L"TEXT", 62, colour, 8, wideLayer.get(), 10, insertion, 11, alignment,
                      40, height, 41, widthFactor, 50, radians, 71, generationFlags, 72,
                      horizontalJustification, 73, verticalJustification, 1, wideText.get(), 0);
  else if (styled)
    list = acutBuildList(RTDXF0, L"TEXT", 62, colour, 7, wideStyle.get(), 8, wideLayer.get(), 10,
                         insertion, 40, height, 41, widthFactor, 50, radians, 71, generationFlags,
                         1, wideText.get(), 0);
  else
    list = acutBuildList(RTDXF0, L"TEXT", 62, colour, 8, wideLayer.get(), 10, insertion, 40, height,
                         41, widthFactor, 50, radians, 71, generationFlags, 1, wideText.get(), 0);
  makeEntity(list);
}

int makePolyline(const char* layer, const char* linetype, std::int32_t colour, std::int32_t flags,
                 double startWidth, double endWidth, double thickness) {
  WideText wideLinetype(linetype), wideLayer(layer);
  resbuf* list;
  if (linetype[0] != '\0')
    list = acutBuildList(RTDXF0, L"POLYLINE", 6, wideLinetype.get(), 62, colour, 8, wideLayer.get(),
                         66, 1, 10, kOrigin, 39, thickness, 40, startWidth, 41, endWidth, 70, flags,
                         0);
  else
    list = acutBuildList(RTDXF0, L"POLYLINE", 62, colour, 8, wideLayer.get(), 66, 1, 10, kOrigin,
                         39, thickness, 40, startWidth, 41, endWidth, 70, flags, 0);
  return makeEntity(list, kPolylineRefused);
}

int makeVertex(const double* location, double bulge, const char* layer, double startWidth,
               double endWidth) {
  WideText wideLayer(layer);
  return makeEntity(acutBuildList(RTDXF0, L"VERTEX", 8, wideLayer.get(), 10, location, 42, bulge,
                                  40, startWidth, 41, endWidth, 0),
                    kVertexRefused);
}

int makeSeqend(const char* layer) {
  WideText wideLayer(layer);
  return makeEntity(acutBuildList(RTDXF0, L"SEQEND", 8, wideLayer.get(), 0), kSeqendRefused);
}

}  // namespace norvale
