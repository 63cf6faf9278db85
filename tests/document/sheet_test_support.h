// Helpers of the sheet and design-document tests: an editor shell that
// records what a document asks of it, and a plain object kind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/doc_invalidrect.h"
#include "document/document_shell.h"
#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"

namespace sheet_testing {

class RecordingShell : public IDocumentShell {
 public:
  struct Hint {
    int32_t hint;
    doc_invalidrect rect;
  };
  struct Prompt {
    std::wstring path;
    std::wstring title;
    std::wstring filter;
  };

  void UpdateAllViews(int32_t hint, const doc_invalidrect* rect) override {
    hints.push_back({hint, rect != nullptr ? *rect : doc_invalidrect{}});
  }
  void RefreshTitles() override { ++titleRefreshes; }
  void ReportError(std::wstring_view text) override { errors.emplace_back(text); }
  void ReportStatus(std::wstring_view text) override { statuses.emplace_back(text); }
  bool PromptSaveFile(std::wstring& path, std::wstring_view title,
                      std::wstring_view filter) override {
    prompts.push_back({path, std::wstring(title), std::wstring(filter)});
    if (!answer) return false;
    path = *answer;
    return true;
  }

  std::vector<Hint> hints;
  int titleRefreshes = 0;
  std::vector<std::wstring> errors;
  std::vector<std::wstring> statuses;
  std::vector<Prompt> prompts;
  // What the save dialog answers; none: the user cancels.
  std::optional<std::wstring> answer;
};

// A box whose file element holds its corners and a style, so that two boxes
// are equal exactly when those are.
class TestBox : public CDrawingObject {
 public:
  TestBox(CKestrolinDoc* sheet, Point p1, Point p2, int boxStyle = 0, int32_t typeCode = 2)
      : CDrawingObject(sheet), style(boxStyle), type(typeCode) {
    point1 = p1;
    point2 = p2;
  }

  std::unique_ptr<CDrawingObject> Clone() const override {
    return std::make_unique<TestBox>(*this);
  }
  void WriteXml(CXMLWriter& writer) const override {
    writer.OpenTag(L"BOX");
    writer.AddAttribute(L"corners", platform::FormatW(L"%g,%g,%g,%g", point1.x, point1.y,
                                                       point2.x, point2.y));
    writer.AddAttribute(L"style", platform::FormatW(L"%d", style));
    writer.CloseTag();
  }
  CDrawingObject* CommitCopy() override {
    return CommitToSheet(std::make_unique<TestBox>(*this));
  }
  int32_t GetType() const override { return type; }
  // The style is the index of the line style the box uses.
  void MarkResourcesUsed() const override {
    if (document != nullptr) document->options.styles.MarkUsed(static_cast<int16_t>(style));
  }
  void OnDocumentChange(int32_t event) override { events.push_back(event); }

  int style;
  int32_t type;
  std::vector<int32_t> events;
};

// The UTF-8 text that `write` produces through an XML writer.
template <typename Write>
std::string WrittenXml(Write&& write) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    write(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// Gives `read` a reader that has just returned the first start tag of
// `xml`.
template <typename Read>
void ReadFirstElement(const std::string& xml, Read&& read) {
  CStreamMemory stream;
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  CXMLReader reader(stream);
  std::wstring name;
  reader.ReadTag(name);
  read(reader);
}

}  // namespace sheet_testing
