// The walk over the child elements of the element whose start tag the
// reader has just returned.
#pragma once

#include <string>

#include "document/xml_reader.h"

// Calls handler(name) for each child element in document order, with the
// child's start tag just read; whatever the handler leaves unread of a child
// is skipped. Returns after the element's end tag.
template <typename Handler>
void ReadXmlChildren(CXMLReader& reader, Handler&& handler) {
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    handler(name);
  }
  reader.LeaveElement();
}
