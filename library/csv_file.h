// Reading and writing the comma-separated files of the attribute editor and of the
// pre-set data dialog. Fields end at "," or at a line feed; carriage returns
// just before a line feed (CR LF, or CR CR LF) belong to the line end. Each field is decoded from
// GBK (code page 936) and holds at most 4095 bytes; a zero byte ends its text.
// A blank line (a line end alone) holds no field and is skipped.
// A field that begins with a double quote runs to the closing quote, commas
// and line feeds included, with "" standing for one quote; a quote that is
// never closed stops the read. A last line without a line end is read whole.
// A file that begins with the UTF-8 byte-order mark is UTF-8, and so is one
// without the mark whose text is valid UTF-8 with bytes above 0x7F (as
// editors save it): its fields are decoded as UTF-8 instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kCsvFieldMaxBytes = 4095;

struct CsvField {
  std::wstring Text;
  // The field was written between double quotes.
  bool Quoted = false;
  // The line of the file (from 1) where the field begins.
  size_t Line = 0;
};

// The fields of one line, in order.
using CsvLine = std::vector<CsvField>;

enum class CsvReadStatus {
  Complete,
  CannotOpen,
  NotRegular,  // a folder, a pipe, a device: nothing is read
  FieldTooLong,
  UnterminatedQuote,
  TooManyFields,
  TooManyBytes,
};

// An import reads no more of a file than whole lines of its first 16 MB.
inline constexpr size_t kMaxCsvImportBytes = size_t{16} << 20;

// What an import tells the user when its limits left part of the file out:
// `stop` is how its read ended (TooManyFields at the fields of `maxRows`
// rows, TooManyBytes at kMaxCsvImportBytes with `badLine` the first line
// left out), `rows` the rows it imported. Empty when nothing was left out.
std::wstring CsvLimitNotice(CsvReadStatus stop, size_t maxRows, size_t rows, size_t badLine);

// The items an import's notice names ("第 3 行（5 个）" ...): the first ten,
// joined by "、", then "等" when there are more; all are counted.
class CsvNoticeItems {
 public:
  void Add(const std::wstring& item);
  size_t Count() const { return count_; }
  std::wstring Text() const;

 private:
  size_t count_ = 0;
  std::wstring text_;
};

// The message shown for a read that did not complete.
const wchar_t* CsvReadMessage(CsvReadStatus status);
// The same, saying at which line of the file the read stopped; a file that
// is not read at all is named.
std::wstring CsvReadMessage(CsvReadStatus status, size_t badLine, const std::wstring& file = {});

// Appends the lines of `bytes` to `lines`. A field too long, or a quote that
// is never closed, stops the read: the lines before the one it happened in
// stay, and `badLine` (when given) receives that line's number (from 1).
// Once `maxFields` fields are read nothing more is parsed: the read ends as
// TooManyFields when anything but line ends follows (the last line maybe
// cut). Of the first `maxBytes` bytes only whole lines are read: when the
// bytes go on, the read ends as TooManyBytes with `badLine` the first line
// left out.
CsvReadStatus ParseCsvLines(std::string_view bytes, std::vector<CsvLine>& lines,
                            size_t* badLine = nullptr, size_t maxFields = SIZE_MAX,
                            size_t maxBytes = SIZE_MAX);
// The same for a regular file, read a piece at a time: a read stopped early
// has not read the rest of the file.
CsvReadStatus ReadCsvFileLines(const std::wstring& file, std::vector<CsvLine>& lines,
                               size_t* badLine = nullptr, size_t maxFields = SIZE_MAX,
                               size_t maxBytes = SIZE_MAX);
// Appends the texts of every field of the file, line after line, to `fields`.
CsvReadStatus ReadCsvFields(const std::wstring& file, std::vector<std::wstring>& fields,
                            size_t* badLine = nullptr, size_t maxFields = SIZE_MAX);

// Shown when an export file cannot be created or written.
extern const wchar_t kCsvExportFailedText[];
// Saves the bytes as the file's new contents; false when it cannot, and the
// file there was is then as it was.
bool WriteCsvFile(const std::wstring& file, const std::string& bytes);
// The field's bytes between double quotes, each double quote doubled, so
// that commas and line feeds in it read back as they are.
std::string QuoteCsvField(std::string_view bytes);
