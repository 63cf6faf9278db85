/*
 * Reads one tag with a character-driven state machine, starting just after its "<" and stopping at
 * the ">" that closes it. ParseTag pulls characters from the reader and gathers names in token and
 * values in value; at a boundary Store moves the finished piece to the tag name, the pending
 * attribute name or the attribute list and advances the state. A character the current state
 * cannot take, or the end of the source, leaves by an exception whose message is chosen from that
 * state.
 */
#include "document/xml_parse_tag.h"

#include "document/xml_exception.h"
#include "document/xml_reader.h"

// The states of the tag grammar.
namespace {

// The numeric order matters: both raise functions pick their message by comparing ranges of these
// values, so inserting or moving a state can change which message is given.
enum State {
  kAfterOpen = 0,       // after "<"
  kAfterSlash = 1,      // after "</", or after "<!" and a character
  kName = 2,            // in the tag name
  kAfterName = 3,       // after the name or a value
  kAttributeName = 4,
  kAfterAttributeName = 5,
  kExpectValue = 6,
  kUnquotedValue = 7,
  kDoubleQuoted = 8,
  kSingleQuoted = 9,
  kAfterTerminator = 10,
  kAfterBang = 11,      // after "<!"
  kAfterBangDash = 12,  // after "<!-"
  kComment = 13,
  kCommentDash = 14,    // after "-" in a comment
  kCommentDashes = 15,  // after "--" in a comment
};

bool IsWhite(wchar_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

// The characters that only some states accept; every other character is
// "any other" to the grammar.
bool IsMarkup(wchar_t c) { return c == L'>' || c == L'=' || c == L'"' || c == L'\'' || c == L'&'; }

[[noreturn]] void RaiseSyntaxError(int state, int line) {
  const wchar_t* message = L"XML parse error: Expecting end of XML tag";
  if (state <= kName)
    message = L"XML parse error: Expecting tag name";
  else if (state <= kAttributeName)
    message = L"XML parse error: Expecting attribute name or end of tag";
  else if (state == kAfterAttributeName)
    message = L"XML parse error: Expecting =";
  else if (state <= kSingleQuoted)
    message = L"XML parse error: Expecting attribute value";
  // Where the reader counts no lines the error names none.
  if (line > 0) throw CXMLException(message, line);
  throw CXMLException(message);
}

// A source that ends inside a tag: what it was cut in.
[[noreturn]] void RaiseCutShort(int state, int line) {
  const wchar_t* message = L"XML parse error: The file ends inside a tag";
  if (state <= kName)
    message = L"XML parse error: The file ends inside a tag name";
  else if (state == kAttributeName || state == kAfterAttributeName)
    message = L"XML parse error: The file ends inside an attribute name";
  else if (state >= kExpectValue && state <= kSingleQuoted)
    message = L"XML parse error: The file ends inside an attribute value";
  else if (state >= kAfterBang)
    message = L"XML parse error: The file ends inside a comment";
  if (line > 0) throw CXMLException(message, line);
  throw CXMLException(message);
}

}  // namespace

const std::wstring* XmlAttributes::Find(std::wstring_view name) const {
  // Entries from count_ on are leftovers of earlier tags and must not be searched.
  for (size_t i = 0; i < count_; ++i) {
    if (entries_[i].first == name) return &entries_[i].second;
  }
  return nullptr;
}

void XmlAttributes::Take(const std::wstring& name, XmlText& value) {
  size_t i = 0;
  while (i < count_ && entries_[i].first != name) ++i;
  if (i == count_) {
    // Grows only when no leftover entry can be reused: after a tag with three attributes, one with
    // two adds no entry.
    if (count_ == entries_.size()) entries_.emplace_back();
    entries_[count_++].first = name;
  }
  value.TakeInto(entries_[i].second);
}

// In a state with nothing pending this does nothing, which lets ParseTag call it at ">" after a
// quoted value, or at "=" when white space has already ended the attribute name.
void xml_parse_tag::Store() {
  switch (state) {
    case kName:
      tagName = token;
      state = kAfterName;
      break;
    case kAttributeName:
      attributeName = token;
      state = kAfterAttributeName;
      break;
    case kUnquotedValue:
    case kDoubleQuoted:
    case kSingleQuoted:
      attributes.Take(attributeName, value);
      state = kAfterName;
      break;
    default:
      break;
  }
}

// The decoded text goes straight to the value and does not pass through the state machine, so an
// encoded quote inside a quoted value does not end it.
void xml_parse_tag::AppendEntity(CXMLReader& reader) {
  const std::wstring entity = reader.DecodeXmlEntity();
  value.Append(entity.data(), entity.size());
}

bool xml_parse_tag::ParseTag(CXMLReader& reader) {
  state = kAfterOpen;
  isEndTag = isEmptyElement = isComment = false;
  token.clear();
  value.clear();
  attributeName.clear();
  attributes.Clear();
  // A "<?" tag read earlier into the same frame may have left "?" here.
  terminator = L'/';
  wchar_t c;
  while (!reader.ReadChar(c)) {
    // Quoted text is handled before all else, so white space, ">", "/" and "=" are plain
    // characters there; only the matching quote and "&" are special.
    if (state == kDoubleQuoted || state == kSingleQuoted) {
      if (c == (state == kDoubleQuoted ? L'"' : L'\'')) {
        Store();
        token.clear();
      } else if (c == L'&') {
        AppendEntity(reader);
      } else {
        value.Push(c);
      }
      continue;
    }
    if (state == kComment) {
      if (c == L'-') state = kCommentDash;
      continue;
    }
    if (IsWhite(c)) {
      if (state == kName || state == kAttributeName || state == kUnquotedValue) {
        Store();
        token.clear();
      }
      continue;
    }
    if (c == L'>') {
      if (state == kCommentDashes) {
        isComment = isEndTag = true;
        return isEmptyElement;
      }
      // The attribute name states are absent here, so a name followed by ">" without a value is
      // refused.
      if (state == kName || state == kAfterName || state == kUnquotedValue ||
          state == kAfterTerminator) {
        Store();
        return isEmptyElement;
      }
      RaiseSyntaxError(state, reader.CurrentLine());
    }
    // Right after "<" this opens an end tag; after a name or value it closes the tag itself. It
    // also ends an unquoted value: b=c/d gives "c", and the "d" then raises an error.
    if (c == terminator) {
      if (state == kAfterOpen) {
        isEndTag = true;
        state = kAfterSlash;
        continue;
      }
      if (state == kName || state == kAfterName || state == kUnquotedValue) {
        Store();
        isEmptyElement = true;
        state = kAfterTerminator;
        continue;
      }
    }
    if (c == L'=' && (state == kAttributeName || state == kAfterAttributeName)) {
      Store();
      token.clear();
      state = kExpectValue;
      continue;
    }
    if (state == kExpectValue && (c == L'\'' || c == L'"')) {
      value.clear();
      state = c == L'"' ? kDoubleQuoted : kSingleQuoted;
      continue;
    }
    // In this switch, continue means the character was consumed, while break leads to the syntax
    // error below it.
    switch (state) {
      case kAfterOpen:
      case kAfterSlash:
        if (IsMarkup(c)) break;
        token = c;
        if (c == L'!') {
          state = kAfterBang;
        } else {
          state = kName;
          // From here on "?" closes the tag and "/" is an ordinary character.
          if (c == L'?') terminator = L'?';
        }
        continue;
      case kName:
      case kAttributeName:
        if (IsMarkup(c)) break;
        token += c;
        continue;
      case kUnquotedValue:
        if (c == L'&') {
          AppendEntity(reader);
          continue;
        }
        if (IsMarkup(c)) break;
        value.Push(c);
        continue;
      case kAfterName:
        if (IsMarkup(c)) break;
        token = c;
        state = kAttributeName;
        continue;
      case kExpectValue:
        value.clear();
        if (c == L'&') {
          AppendEntity(reader);
          state = kUnquotedValue;
          continue;
        }
        if (IsMarkup(c)) break;
        value.Push(c);
        state = kUnquotedValue;
        continue;
      case kAfterBang:
      case kAfterBangDash:
        if (IsMarkup(c)) break;
        token += c;
        state = c != L'-' ? kAfterSlash : state == kAfterBang ? kAfterBangDash : kComment;
        continue;
      case kCommentDash:
      case kCommentDashes:
        // An ampersand falls back into the comment before it is refused.
        if (c == L'&') state = kComment;
        if (IsMarkup(c)) break;
        // Further dashes keep the state, so "--->" still ends a comment, while a letter after "--"
        // falls back into it.
        state = c == L'-' ? kCommentDashes : kComment;
        continue;
      default:
        break;
    }
    RaiseSyntaxError(state, reader.CurrentLine());
  }
  RaiseCutShort(state, reader.CurrentLine());
}
