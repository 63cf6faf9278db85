// The parse state of one level of the element tree read by CXMLReader: the
// tag most recently read at that level, its name and attributes.
#pragma once

#include <functional>
#include <map>
#include <string>

class CXMLReader;

class xml_parse_tag {
 public:
  // Reads one tag after its "<" through the reader; returns isEmptyElement.
  // Raises a CXMLException (line -1) on a character the tag's grammar does
  // not allow there; the end of the source ends the tag quietly.
  bool ParseTag(CXMLReader& reader);

  // Tag name, attribute name or attribute value being collected.
  std::wstring token;
  std::wstring attributeName;
  int state = 0;
  // An end tag ("</name>"); also set for a comment.
  bool isEndTag = false;
  // The tag closed itself ("/>", or "<?...?>"). Set in a fresh frame, which
  // holds no tag yet.
  bool isEmptyElement = true;
  bool isComment = false;
  // What marks a self-closing tag: "/", or "?" once the tag began with "<?".
  wchar_t terminator = L'/';
  std::map<std::wstring, std::wstring, std::less<>> attributes;
  // A processing instruction's name keeps its "?", as "?xml".
  std::wstring tagName;

 private:
  void Store();
};
