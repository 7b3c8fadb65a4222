// The entity creation operations: each builds the host's description list
// for one entity, hands it to acdbEntMake and releases it.
#ifndef NORVALE_MODULE_DXF_ENTITY_CREATION_H
#define NORVALE_MODULE_DXF_ENTITY_CREATION_H

#include <cstdint>

namespace norvale {

// Degrees to radians, as the host has always been sent them.
constexpr double kDegreesToRadians = 0.0174532925199;

// Points are x, y, z; angles in degrees; texts 8-bit as read from the file.
void makeLine(const double* start, const double* end, const char* layer, const char* linetype,
              std::int32_t colour);
void makeCircle(const double* centre, double radius, const char* layer, const char* linetype,
                std::int32_t colour);
void makeArc(const double* centre, double radius, double startAngle, double endAngle,
             const char* layer, const char* linetype, std::int32_t colour);
void makePoint(const double* location, const char* layer, std::int32_t colour, double thickness);
void makeInsert(const char* blockName, const double* insertion, double xScale, double yScale,
                double rotation, const char* layer, std::int32_t colour);
void makeText(const double* insertion, double height, double widthFactor, const char* text,
              std::int32_t colour, const char* style, const char* layer, double rotation,
              std::int32_t generationFlags, std::int32_t horizontalJustification,
              std::int32_t verticalJustification, const double* alignment);
// These three return 1 when the host created the entity, else 0.
int makePolyline(const char* layer, const char* linetype, std::int32_t colour, std::int32_t flags,
                 double startWidth, double endWidth, double thickness);
int makeVertex(const double* location, double bulge, const char* layer, double startWidth,
               double endWidth);
int makeSeqend(const char* layer);

}  // namespace norvale

#endif
