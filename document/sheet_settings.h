// A sheet's page: its size, the rulers drawn along its edges and the texts
// of its title block. Saved as the children of the sheet's DETAILS element
// (the sheet's GRID goes there too, but belongs to the sheet).
#pragma once

#include <cstdint>
#include <string>

struct GridSetting;
class CContext;
class CStream;
class CXMLReader;
class CXMLWriter;
struct DesignOptions;

struct SheetSettings {
  SheetSettings();

  // Defaults: flag on, rulers and divisions from the registry values
  // "ShowDesignRulers", "HorizRulerSize" and "VertRulerSize", revision "1.0",
  // sheets "1 of 1", the page size of "PageSize", the other texts empty.
  void Reset();
  // Shows or hides the rulers with 7 by 5 divisions, and stores that in the
  // registry for new sheets.
  void SetRulers(bool show);

  // The children of DETAILS: Size, GUIDES, the six texts, SHOWS and DATE.
  void WriteXml(CXMLWriter& writer) const;
  // Reads the DETAILS element whose start tag was just read; its GRID goes
  // into `grid`. Unknown children are skipped, missing ones change nothing.
  void ReadXml(CXMLReader& reader, GridSetting& grid);
  // The bodies of the older binary records 3 and 129.
  void ReadBinaryOld(CStream& stream);
  void ReadBinary(CStream& stream);

  // The page frame and its rulers, when the rulers are shown.
  void Draw(CContext& context, const DesignOptions& options) const;

  int32_t width = 0;  // internal units
  int32_t height = 0;
  // The file's "W x H" when it gave a side beyond 32 bits, which the side
  // then holds as its nearest 32-bit value; empty otherwise. A refusal of
  // the page names what the file says.
  std::wstring sizeText;
  uint8_t showFlag = 1;  // kept in files; nothing else reads it
  uint8_t showRulers = 0;
  int32_t horizDivisions = 7;  // across a landscape page
  int32_t vertDivisions = 5;   // down a landscape page
  std::wstring date;
  std::wstring title;
  std::wstring author;
  std::wstring revision;
  std::wstring docNumber;
  std::wstring organisation;
  std::wstring sheetCount;
};

// The date text of a title block stored as seconds since 1970: the local
// date as "%d %B %Y" with the C library's month names. A time local time
// cannot represent (a negative one) gives an empty date.
std::wstring TitleBlockDate(int64_t seconds);
