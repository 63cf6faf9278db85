// The parse state of one level of the element tree read by CXMLReader: the
// tag most recently read at that level, its name and attributes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/xml_text.h"

class CXMLReader;

// The attributes of one tag; a name given twice keeps the later value. The
// strings keep their storage for the next tag, so that reading a file does
// not allocate for every attribute of every tag.
class XmlAttributes {
 public:
  // The value of `name`; null when the tag has no such attribute.
  const std::wstring* Find(std::wstring_view name) const;
  // Sets `name` to the text of `value`, which is left empty.
  void Take(const std::wstring& name, XmlText& value);
  void Clear() { count_ = 0; }

 private:
  std::vector<std::pair<std::wstring, std::wstring>> entries_;
  size_t count_ = 0;
};

class xml_parse_tag {
 public:
  // Reads one tag after its "<" through the reader; returns isEmptyElement.
  // Raises a CXMLException naming the reader's line on a character the
  // tag's grammar does not allow there, and on the end of the source, which
  // it names with what it cut (a tag, a name, a value or a comment).
  bool ParseTag(CXMLReader& reader);

  // Tag name or attribute name being collected.
  std::wstring token;
  // Attribute value being collected: it may be as long as the file.
  XmlText value;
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
  XmlAttributes attributes;
  // A processing instruction's name keeps its "?", as "?xml".
  std::wstring tagName;

 private:
  void Store();
  // The character an entity after "&" stands for, added to the value.
  void AppendEntity(CXMLReader& reader);
};
