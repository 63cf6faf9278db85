#include "library/csv_file.h"

#include <cstdio>
#include <memory>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

// Splits bytes into lines of fields; see the header for the rules.
class CsvScanner {
 public:
  explicit CsvScanner(std::vector<CsvLine>& lines) : lines_(lines) {}

  // The line of the file where the read stopped early.
  size_t BadLine() const { return badLine_; }

  CsvReadStatus Scan(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      const char byte = bytes[i];
      if (inQuotes_) {
        if (byte != '"') {
          if (!Append(byte)) return TooLong();
        } else if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
          if (!Append('"')) return TooLong();
          ++i;
        } else {
          inQuotes_ = false;
        }
        if (byte == '\n') ++lineNumber_;
      } else if (byte == ',') {
        EndField();
      } else if (byte == '\n') {
        if (!field_.empty() && field_.back() == '\r') field_.pop_back();
        EndField();
        EndLine();
        ++lineNumber_;
      } else if (byte == '"' && field_.empty() && !quoted_) {
        inQuotes_ = quoted_ = true;
        quoteLine_ = lineNumber_;
      } else if (!Append(byte)) {
        return TooLong();
      }
    }
    if (inQuotes_) {
      // A quote that never closes would take every later line into its
      // field: the lines before it stay, the rest is not read.
      line_.clear();
      badLine_ = quoteLine_;
      return CsvReadStatus::UnterminatedQuote;
    }
    EndLine();
    return CsvReadStatus::Complete;
  }

 private:
  bool Append(char byte) {
    if (field_.size() == kCsvFieldMaxBytes) return false;
    field_.push_back(byte);
    return true;
  }

  void EndField() {
    const std::string_view text = std::string_view(field_).substr(0, field_.find('\0'));
    line_.push_back({platform::GbkToWideLenient(text), quoted_});
    field_.clear();
    quoted_ = false;
  }

  void EndLine() {
    if (!line_.empty()) lines_.push_back(std::move(line_));
    line_.clear();
  }

  CsvReadStatus TooLong() {
    EndLine();
    badLine_ = lineNumber_;
    return CsvReadStatus::FieldTooLong;
  }

  std::vector<CsvLine>& lines_;
  CsvLine line_;
  std::string field_;
  bool quoted_ = false;
  bool inQuotes_ = false;
  size_t lineNumber_ = 1;
  size_t quoteLine_ = 0;
  size_t badLine_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

const wchar_t* CsvReadMessage(CsvReadStatus status) {
  switch (status) {
    case CsvReadStatus::CannotOpen:
      return L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！";
    case CsvReadStatus::FieldTooLong:
      return L"导入CSV文件过程中出现行数据量过大的问题，这可能是由于文件内容并非由逗号分隔的清单所"
             L"致"
             L"（仅文件名后缀正确而已）";
    case CsvReadStatus::UnterminatedQuote:
      return L"CSV文件中的引号没有结束，其后的内容未能导入";
    case CsvReadStatus::Complete:
      break;
  }
  return L"";
}

std::wstring CsvReadMessage(CsvReadStatus status, size_t badLine) {
  std::wstring text = CsvReadMessage(status);
  if (badLine != 0 && status != CsvReadStatus::Complete && status != CsvReadStatus::CannotOpen)
    text += platform::FormatW(L"（第 %zu 行）", badLine);
  return text;
}

CsvReadStatus ParseCsvLines(std::string_view bytes, std::vector<CsvLine>& lines, size_t* badLine) {
  CsvScanner scanner(lines);
  const CsvReadStatus status = scanner.Scan(bytes);
  if (badLine != nullptr) *badLine = scanner.BadLine();
  return status;
}

CsvReadStatus ReadCsvFileLines(const std::wstring& file, std::vector<CsvLine>& lines,
                               size_t* badLine) {
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return CsvReadStatus::CannotOpen;
  }
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(name.c_str(), "rb"));
  if (!stream) return CsvReadStatus::CannotOpen;
  std::string bytes;
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
    bytes.append(buffer, count);
  }
  if (std::ferror(stream.get())) return CsvReadStatus::CannotOpen;
  return ParseCsvLines(bytes, lines, badLine);
}

CsvReadStatus ReadCsvFields(const std::wstring& file, std::vector<std::wstring>& fields,
                            size_t* badLine) {
  std::vector<CsvLine> lines;
  const CsvReadStatus status = ReadCsvFileLines(file, lines, badLine);
  for (CsvLine& line : lines) {
    for (CsvField& field : line) fields.push_back(std::move(field.Text));
  }
  return status;
}

const wchar_t kCsvExportFailedText[] =
    L"指定名称的CSV文件无法导出，如果该路径已经存在处于打开状态的同名文件，请将其关闭后再操作";

bool WriteCsvFile(const std::wstring& file, const std::string& bytes) {
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return false;
  }
  std::FILE* stream = std::fopen(name.c_str(), "wb");
  if (stream == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fclose(stream) == 0 && written;
}

std::string QuoteCsvField(std::string_view bytes) {
  std::string quoted = "\"";
  for (const char byte : bytes) {
    if (byte == '"') quoted += '"';
    quoted += byte;
  }
  return quoted + '"';
}
