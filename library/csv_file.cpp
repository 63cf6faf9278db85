#include "library/csv_file.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "platform/file_replacement.h"
#include "platform/format.h"
#include "platform/regular_file.h"
#include "platform/text_convert.h"
#include "platform/text_converter.h"

namespace {

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// A field as the file holds it, decoded once the whole read tells the
// encoding.
struct RawField {
  std::string bytes;
  bool quoted = false;
  size_t line = 0;
};
using RawLine = std::vector<RawField>;

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// Decodes the fields of one read through one conversion kept open (a file
// may hold hundreds of thousands of fields): ASCII as it is, other text
// through the converter, and a field it refuses leniently, each bad byte
// replaced.
class FieldDecoder {
 public:
  explicit FieldDecoder(bool utf8) : utf8_(utf8), converter_(utf8 ? "UTF-8" : "GBK", "WCHAR_T") {}

  std::wstring Decode(const std::string& bytes) {
    if (IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
    std::wstring text;
    if (converter_.Append(bytes, text)) return text;
    return utf8_ ? platform::Utf8ToWideLenient(bytes) : platform::GbkToWideLenient(bytes);
  }

 private:
  bool utf8_;
  platform::TextConverter converter_;
};

// Splits bytes into lines of fields; see the header for the rules. The bytes
// may come in pieces: nothing depends on where one piece ends.
class CsvScanner {
 public:
  CsvScanner(std::vector<CsvLine>& lines, size_t maxFields, size_t maxBytes)
      : lines_(lines), fieldsLeft_(maxFields), bytesLeft_(maxBytes) {}

  // The line of the file where the read stopped early.
  size_t BadLine() const { return badLine_; }

  // Scans the next piece of the file; anything but Complete ends the read.
  CsvReadStatus Scan(std::string_view bytes) {
    if (atStart_) {
      atStart_ = false;
      // A UTF-8 file that says so: its text is UTF-8, not code page 936.
      byteOrderMark_ = bytes.starts_with(kUtf8ByteOrderMark);
      if (byteOrderMark_) bytes.remove_prefix(sizeof kUtf8ByteOrderMark - 1);
    }
    for (const char byte : bytes) {
      if (fieldsLeft_ == 0) {
        // Past the last field wanted only line ends may follow.
        if (IsLineEnd(byte)) continue;
        return End(CsvReadStatus::TooManyFields);
      }
      if (bytesLeft_ == 0 && !(byte == '\n' && (!inQuotes_ || quoteInQuotes_))) {
        // The line the byte limit cuts is left out whole; its line feed
        // alone may still end it.
        line_.clear();
        badLine_ = lineStart_;
        return End(CsvReadStatus::TooManyBytes);
      }
      if (bytesLeft_ > 0) --bytesLeft_;
      if (quoteInQuotes_) {
        // A doubled quote is one quote; a single one closes the field's quotes.
        quoteInQuotes_ = false;
        if (byte == '"') {
          if (!Append('"')) return TooLong();
          continue;
        }
        inQuotes_ = false;
        unquotedFrom_ = field_.size();
      }
      if (inQuotes_) {
        if (byte == '"') {
          quoteInQuotes_ = true;
        } else if (!Append(byte)) {
          return TooLong();
        }
        if (byte == '\n') ++lineNumber_;
      } else if (byte == ',') {
        EndField();
      } else if (byte == '\n') {
        DropLineEndReturns();
        // A blank line holds no field, so it counts toward no limit.
        if (!line_.empty() || !field_.empty() || quoted_) EndField();
        EndLine();
        ++lineNumber_;
        fieldLine_ = lineStart_ = lineNumber_;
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
      return End(CsvReadStatus::UnterminatedQuote);
    }
    // The file ended just after a closing quote.
    if (quoteInQuotes_) unquotedFrom_ = field_.size();
    // A last line without a line end (carriage returns alone belong to the
    // line end) still ends its last field.
    if (fieldsLeft_ > 0) DropLineEndReturns();
    if (fieldsLeft_ > 0 && (quoted_ || !field_.empty())) EndField();
    return End(CsvReadStatus::Complete);
  }

 private:
  bool Append(char byte) {
    if (field_.size() == kCsvFieldMaxBytes) return false;
    field_.push_back(byte);
    return true;
  }

  // Carriage returns before a line feed belong to the line end, a stray
  // one doubled (CR CR LF) as well; those inside a field's quotes are text.
  void DropLineEndReturns() {
    while (field_.size() > unquotedFrom_ && field_.back() == '\r') field_.pop_back();
  }

  void EndField() {
    --fieldsLeft_;
    field_.resize(std::min(field_.find('\0'), field_.size()));
    if (utf8Valid_ && !IsAscii(field_)) {
      highBytes_ = true;
      utf8Valid_ = platform::IsValidUtf8(field_);
    }
    line_.push_back({std::move(field_), quoted_, fieldLine_});
    field_.clear();
    quoted_ = false;
    unquotedFrom_ = 0;
    fieldLine_ = lineNumber_;
  }

  void EndLine() {
    if (!line_.empty()) raw_.push_back(std::move(line_));
    line_.clear();
  }

  CsvReadStatus TooLong() {
    badLine_ = lineNumber_;
    return End(CsvReadStatus::FieldTooLong);
  }

  // Keeps the fields read so far, decoded, and ends the read with `status`.
  CsvReadStatus End(CsvReadStatus status) {
    EndLine();
    FieldDecoder decoder(byteOrderMark_ || (utf8Valid_ && highBytes_));
    for (const RawLine& raw : raw_) {
      CsvLine& line = lines_.emplace_back();
      for (const RawField& field : raw) line.push_back({decoder.Decode(field.bytes), field.quoted, field.line});
    }
    raw_.clear();
    return status;
  }

  std::vector<CsvLine>& lines_;
  std::vector<RawLine> raw_;
  RawLine line_;
  std::string field_;
  size_t fieldsLeft_;
  size_t bytesLeft_;
  bool atStart_ = true;
  bool byteOrderMark_ = false;
  // Every field so far is valid UTF-8; some byte is above 0x7F.
  bool utf8Valid_ = true;
  bool highBytes_ = false;
  bool quoted_ = false;
  bool inQuotes_ = false;
  // A quote came inside quotes: the next byte tells whether it was doubled.
  bool quoteInQuotes_ = false;
  // Where the field's bytes after its closing quote begin (0 unquoted).
  size_t unquotedFrom_ = 0;
  size_t lineNumber_ = 1;
  // The line where the field being read began, and where its line began.
  size_t fieldLine_ = 1;
  size_t lineStart_ = 1;
  size_t badLine_ = 0;
};

}  // namespace

const wchar_t* CsvReadMessage(CsvReadStatus status) {
  switch (status) {
    case CsvReadStatus::CannotOpen:
      return L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！";
    case CsvReadStatus::NotRegular:
      return L"选择的不是普通文件（而是文件夹、管道或设备），未能导入";
    case CsvReadStatus::FieldTooLong:
      return L"导入CSV文件过程中出现行数据量过大的问题，这可能是由于文件内容并非由逗号分隔的清单所"
             L"致"
             L"（仅文件名后缀正确而已）";
    case CsvReadStatus::UnterminatedQuote:
      return L"CSV文件中的引号没有结束，其后的内容未能导入";
    case CsvReadStatus::TooManyFields:
      return L"CSV文件的数据超出可导入的数量，其后的内容未能导入";
    case CsvReadStatus::TooManyBytes:
      return L"CSV文件超出可导入的大小，其后的内容未能导入";
    case CsvReadStatus::Complete:
      break;
  }
  return L"";
}

std::wstring CsvReadMessage(CsvReadStatus status, size_t badLine, const std::wstring& file) {
  if (status == CsvReadStatus::NotRegular)
    return platform::FormatW(L"“%s”：%s", file.c_str(), CsvReadMessage(status));
  std::wstring text = CsvReadMessage(status);
  if (badLine != 0 && status != CsvReadStatus::Complete && status != CsvReadStatus::CannotOpen)
    text += platform::FormatW(L"（第 %zu 行）", badLine);
  return text;
}

namespace {

// Items named one by one in a notice; more are counted.
constexpr size_t kNamedItems = 10;

}  // namespace

void CsvNoticeItems::Add(const std::wstring& item) {
  if (++count_ <= kNamedItems) text_ += (text_.empty() ? L"" : L"、") + item;
}

std::wstring CsvNoticeItems::Text() const { return text_ + (count_ > kNamedItems ? L"等" : L""); }

std::wstring CsvLimitNotice(CsvReadStatus stop, size_t maxRows, size_t rows, size_t badLine) {
  if (stop == CsvReadStatus::TooManyFields)
    return platform::FormatW(L"CSV文件超过 %zu 行数据，只导入了前 %zu 行。", maxRows, rows);
  if (stop == CsvReadStatus::TooManyBytes) {
    return platform::FormatW(L"CSV文件超过 %zu MB，只导入了前 %zu 行数据，文件第 %zu 行起的内容未导入。",
                             kMaxCsvImportBytes >> 20, rows, badLine);
  }
  return {};
}

CsvReadStatus ParseCsvLines(std::string_view bytes, std::vector<CsvLine>& lines, size_t* badLine,
                            size_t maxFields, size_t maxBytes) {
  CsvScanner scanner(lines, maxFields, maxBytes);
  CsvReadStatus status = scanner.Scan(bytes);
  if (status == CsvReadStatus::Complete) status = scanner.Finish();
  if (badLine != nullptr) *badLine = scanner.BadLine();
  return status;
}

CsvReadStatus ReadCsvFileLines(const std::wstring& file, std::vector<CsvLine>& lines,
                               size_t* badLine, size_t maxFields, size_t maxBytes) {
  std::string name;
  try {
    name = platform::WideToUtf8(file);
  } catch (const platform::ConversionError&) {
    return CsvReadStatus::CannotOpen;
  }
  const platform::RegularFile in(name);
  if (in.Status() == platform::FileOpen::NotRegular) return CsvReadStatus::NotRegular;
  if (!in.IsOpen()) return CsvReadStatus::CannotOpen;
  // Read piece by piece, so that a read stopped at a limit has not taken
  // the rest of a large file into memory.
  const size_t linesBefore = lines.size();
  CsvScanner scanner(lines, maxFields, maxBytes);
  CsvReadStatus status = CsvReadStatus::Complete;
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t count = ::read(in.Descriptor(), buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      lines.resize(linesBefore);
      return CsvReadStatus::CannotOpen;
    }
    if (count == 0) break;
    status = scanner.Scan(std::string_view(buffer.data(), static_cast<size_t>(count)));
    if (status != CsvReadStatus::Complete) break;
  }
  if (status == CsvReadStatus::Complete) status = scanner.Finish();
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
  try {
    return platform::ReplaceFileContents(platform::WideToUtf8(file), bytes);
  } catch (const platform::ConversionError&) {
    return false;
  }
}

std::string QuoteCsvField(std::string_view bytes) {
  std::string quoted = "\"";
  for (const char byte : bytes) {
    if (byte == '"') quoted += '"';
    quoted += byte;
  }
  return quoted + '"';
}
