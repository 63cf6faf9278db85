// Polygons built vertex by vertex on a sheet of their own, whose settings
// file is a fresh temporary one.
#pragma once

#include <initializer_list>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "schematic/draw_polygon.h"
#include "schematic/polygon_draw_state.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace testing_support {

inline PolygonVertex Vertex(double x, double y, int32_t arc = kArcLine) {
  PolygonVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.arc = arc;
  return vertex;
}

inline PolygonVertex CurveVertex(double x, double y, double controlX, double controlY) {
  PolygonVertex vertex = Vertex(x, y, kArcCurve);
  vertex.controlX = controlX;
  vertex.controlY = controlY;
  return vertex;
}

// The text an element writes, without the XML declaration.
inline std::string WrittenXml(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

class PolygonSheet {
 public:
  PolygonSheet() { SharedPolygonDrawState() = {}; }

  // A complete polygon of kind 43 with point 1 at `origin` and the vertices
  // as given (not normalised).
  CDrawPolygon Make(Point origin, std::initializer_list<PolygonVertex> vertices) {
    CDrawPolygon polygon(&sheet, 43);
    polygon.point1 = origin;
    polygon.vertices = vertices;
    polygon.BuildOutline();
    return polygon;
  }

  ConfigDir config;
  RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
};

}  // namespace testing_support
