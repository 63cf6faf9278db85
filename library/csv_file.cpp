#include "library/csv_file.h"

#include <cstdio>
#include <memory>

#include "platform/format.h"
#include "platform/text_convert.h"

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Splits bytes into lines of fields; see the header for the rules. The bytes
// may come in pieces: nothing depends on where one piece ends.
class CsvScanner {
 public:
  CsvScanner(std::vector<CsvLine>& lines, size_t maxFields)
      : lines_(lines), fieldsLeft_(maxFields) {}

  // The line of the file where the read stopped early.
  size_t BadLine() const { return badLine_; }

  // Scans the next piece of the file; anything but Complete ends the read.
  CsvReadStatus Scan(std::string_view bytes) {
    if (atStart_) {
      atStart_ = false;
      // A UTF-8 file that says so: its text is UTF-8, not code page 936.
      utf8_ = bytes.starts_with(kUtf8ByteOrderMark);
      if (utf8_) bytes.remove_prefix(sizeof kUtf8ByteOrderMark - 1);
    }
    for (const char byte : bytes) {
      if (quoteInQuotes_) {
        // A doubled quote is one quote; a single one closes the field's quotes.
        quoteInQuotes_ = false;
        if (byte == '"') {
          if (!Append('"')) return TooLong();
          continue;
        }
        inQuotes_ = false;
      }
      if (inQuotes_) {
        if (byte == '"') {
          quoteInQuotes_ = true;
        } else if (!Append(byte)) {
          return TooLong();
        }
        if (byte == '\n') ++lineNumber_;
      } else if (byte == ',') {
        if (!EndField()) return CsvReadStatus::TooManyFields;
      } else if (byte == '\n') {
        if (!field_.empty() && field_.back() == '\r') field_.pop_back();
        if (!EndField()) return CsvReadStatus::TooManyFields;
        EndLine();
        ++lineNumber_;
        fieldLine_ = lineNumber_;
      } else if (byte == '"' && field_.empty() && !quoted_) {
        inQuotes_ = quoted_ = true;
      } else if (!Append(byte)) {
        return TooLong();
      }
    }
    return CsvReadStatus::Complete;
  }

  // After the last piece.
  CsvReadStatus Finish() {
    if (inQuotes_ && !quoteInQuotes_) {
      // A quote that never closes would take every later line into its
      // field: the lines before it stay, the rest is not read.
      line_.clear();
      badLine_ = fieldLine_;
      return CsvReadStatus::UnterminatedQuote;
    }
    EndLine();
    return CsvReadStatus::Complete;
  }

  // Ends the read at the field limit: the lines read so far stay.
  void Stop() { EndLine(); }

 private:
  bool Append(char byte) {
    if (field_.size() == kCsvFieldMaxBytes) return false;
    field_.push_back(byte);
    return true;
  }

  // False, with nothing added, when the field limit was reached.
  bool EndField() {
    if (fieldsLeft_ == 0) return false;
    --fieldsLeft_;
    const std::string_view text = std::string_view(field_).substr(0, field_.find('\0'));
    line_.push_back({utf8_ ? platform::Utf8ToWideLenient(text) : platform::GbkToWideLenient(text),
                     quoted_, fieldLine_});
    field_.clear();
    quoted_ = false;
    fieldLine_ = lineNumber_;
    return true;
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
  size_t fieldsLeft_;
  bool atStart_ = true;
  bool utf8_ = false;
  bool quoted_ = false;
  bool inQuotes_ = false;
  // A quote came inside quotes: the next byte tells whether it was doubled.
  bool quoteInQuotes_ = false;
  size_t lineNumber_ = 1;
  // The line where the field being read began.
  size_t fieldLine_ = 1;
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
    case CsvReadStatus::TooManyFields:
      return L"CSV文件的数据超出可导入的数量，其后的内容未能导入";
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

CsvReadStatus ParseCsvLines(std::string_view bytes, std::vector<CsvLine>& lines, size_t* badLine,
                            size_t maxFields) {
  CsvScanner scanner(lines, maxFields);
  CsvReadStatus status = scanner.Scan(bytes);
  if (status == CsvReadStatus::Complete) status = scanner.Finish();
  if (status == CsvReadStatus::TooManyFields) scanner.Stop();
  if (badLine != nullptr) *badLine = scanner.BadLine();
  return status;
}

CsvReadStatus ReadCsvFileLines(const std::wstring& file, std::vector<CsvLine>& lines,
                               size_t* badLine, size_t maxFields) {
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return CsvReadStatus::CannotOpen;
  }
  const std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(name.c_str(), "rb"));
  if (!stream) return CsvReadStatus::CannotOpen;
  // Read piece by piece, so that a read stopped at the field limit has not
  // taken the rest of a large file into memory.
  const size_t linesBefore = lines.size();
  CsvScanner scanner(lines, maxFields);
  CsvReadStatus status = CsvReadStatus::Complete;
  char buffer[65536];
  size_t count;
  while (status == CsvReadStatus::Complete &&
         (count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
    status = scanner.Scan(std::string_view(buffer, count));
  }
  if (status == CsvReadStatus::Complete && std::ferror(stream.get())) {
    lines.resize(linesBefore);
    return CsvReadStatus::CannotOpen;
  }
  if (status == CsvReadStatus::Complete) status = scanner.Finish();
  if (status == CsvReadStatus::TooManyFields) scanner.Stop();
  if (badLine != nullptr) *badLine = scanner.BadLine();
  return status;
}

CsvReadStatus ReadCsvFields(const std::wstring& file, std::vector<std::wstring>& fields,
                            size_t* badLine, size_t maxFields) {
  std::vector<CsvLine> lines;
  const CsvReadStatus status = ReadCsvFileLines(file, lines, badLine, maxFields);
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
