/*
 * Stores the spacing at ten times its value in memory and divides it by ten on reading, so a
 * spacing of 10 is written as 100 and read back as 10.
 */
#include "document/grid_xml.h"

#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/grid_setting.h"

void WriteGridXml(const GridSetting& grid, CXMLWriter& writer) {
  writer.OpenTag(L"GRID");
  WriteXmlDoubleAttribute(writer, L"spacing", grid.spacing * 10);
  writer.AddAttribute(L"snap", std::to_wstring(grid.snap));
  writer.CloseTag();
}

void ReadGridXml(CXMLReader& reader, GridSetting& grid) {
  double spacing = 0;
  if (ReadXmlDoubleAttribute(reader, L"spacing", spacing)) grid.spacing = spacing / 10;
  int snap = grid.snap;
  ReadXmlIntAttribute(reader, L"snap", snap);
  grid.snap = snap;
}
