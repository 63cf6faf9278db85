// The help documents of the built program's doc folder: every document the
// program opens is there and is a PDF file whose cross-reference table and
// page tree hold together.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path kDocFolder = std::filesystem::path(KESTROLIN_BIN_DIR) / "doc";

// The documents the help commands and the dialogs' help buttons open.
constexpr const char* kOpenedDocuments[] = {
    "sim_model_guide.pdf",         "kestrolin_ug.pdf",     "reference_manual.pdf",
    "usb_driver_installation.pdf", "kp18_datasheet.pdf",   "simulation_param.pdf",
    "remote_target.pdf",           "pin_assignment.pdf"};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unsigned number at `at` after white space; -1 without one.
long NumberAt(const std::string& text, size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at == text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
  return std::stol(text.substr(at, 12));
}

// The page count of a PDF file read from its own objects, or -1 with the
// reason in `fault` when the file is not a sound PDF: the header, the
// trailer's startxref pointing at the cross-reference table, and a page tree
// whose /Count matches its page objects.
int PdfPageCount(const std::string& pdf, std::string& fault) {
  if (pdf.rfind("%PDF-1.", 0) != 0) return fault = "no PDF header", -1;
  const size_t startxref = pdf.rfind("startxref");
  const size_t eof = pdf.rfind("%%EOF");
  if (startxref == std::string::npos || eof == std::string::npos || eof < startxref)
    return fault = "no startxref trailer", -1;
  const long xref = NumberAt(pdf, startxref + 9);
  if (xref < 0 || pdf.compare(static_cast<size_t>(xref), 4, "xref") != 0)
    return fault = "startxref does not point at the xref", -1;
  const size_t pages = pdf.find("/Type /Pages");
  if (pages == std::string::npos) return fault = "no page tree", -1;
  const size_t count_at = pdf.find("/Count", pages);
  if (count_at == std::string::npos || count_at > pdf.find(">>", pages))
    return fault = "page tree without /Count", -1;
  const long count = NumberAt(pdf, count_at + 6);
  long objects = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++objects;
  if (objects != count) return fault = "page tree /Count differs from the page objects", -1;
  return static_cast<int>(count);
}

TEST(HelpDocuments, EveryOpenedDocumentIsAPdfWithPages) {
  for (const char* name : kOpenedDocuments) {
    SCOPED_TRACE(name);
    const std::string pdf = ReadAll(kDocFolder / name);
    ASSERT_FALSE(pdf.empty()) << "missing or empty";
    std::string fault;
    EXPECT_GE(PdfPageCount(pdf, fault), 1) << fault;
  }
}

TEST(HelpDocuments, PageCountCheckRejectsBrokenFiles) {
  const std::string good = ReadAll(kDocFolder / "remote_target.pdf");
  std::string fault;
  ASSERT_GE(PdfPageCount(good, fault), 1) << fault;
  const struct {
    const char* what;
    std::string pdf;
  } cases[] = {
      {"not a PDF", "hello"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"xref moved", good.substr(0, 9) + "x" + good.substr(9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PdfPageCount(c.pdf, fault), -1);
  }
}

// The library reference lists every bundled component: it runs over many
// pages, more than any written guide.
TEST(HelpDocuments, ReferenceRunsOverEveryBundledComponent) {
  std::string fault;
  const int reference = PdfPageCount(ReadAll(kDocFolder / "reference_manual.pdf"), fault);
  const int guide = PdfPageCount(ReadAll(kDocFolder / "kestrolin_ug.pdf"), fault);
  EXPECT_GT(reference, 10);
  EXPECT_GT(reference, guide);
}

}  // namespace
