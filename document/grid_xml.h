// The GRID element of a sheet: the grid spacing times ten ("%.5f") and the
// snap flag.
#pragma once

struct GridSetting;
class CXMLReader;
class CXMLWriter;

void WriteGridXml(const GridSetting& grid, CXMLWriter& writer);
// Reads the attributes of the GRID start tag just read. A missing attribute
// leaves its part of the grid as it was.
void ReadGridXml(CXMLReader& reader, GridSetting& grid);
