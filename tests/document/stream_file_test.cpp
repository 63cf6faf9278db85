/*
 * Runs CStreamFile over a CArchive on a real file descriptor and compares the bytes in the file
 * with what the stream wrote or read. Written checks the encoding of strings, while ReadBack
 * plants bytes in the file and decodes them through a load archive. A store archive holds small
 * writes in its buffer, so the file is inspected after the archive has been closed or destroyed,
 * except where a test shows the buffering itself. The later tests cover seeking, ownership of the
 * archive, a failing descriptor and reading by lines.
 */
#include "document/stream_file.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "document/archive_exception.h"
#include "document/xml_reader.h"

namespace {

// An unnamed temporary file, open for reading and writing.
class TempFile {
 public:
  TempFile() {
    // The name is needed just long enough to open the file: mkstemp fills in the X characters in
    // place, and unlink then removes the directory entry. The data lives until the descriptor is
    // closed, so an aborted test leaves no file behind.
    std::string path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    path += "/kestrolin-stream-XXXXXX";
    fd_ = mkstemp(path.data());
    EXPECT_GE(fd_, 0);
    unlink(path.c_str());
  }
  ~TempFile() { close(fd_); }
  int fd() const { return fd_; }

  // Reads with pread from offset 0, which leaves the descriptor's own offset alone, so a look at
  // the file does not disturb an archive that is still writing to it.
  std::string Contents() const {
    std::string out;
    char buffer[4096];
    ssize_t n;
    off_t offset = 0;
    while ((n = pread(fd_, buffer, sizeof buffer, offset)) > 0) {
      out.append(buffer, static_cast<size_t>(n));
      offset += n;
    }
    return out;
  }
  void Replace(const std::string& bytes) {
    EXPECT_EQ(ftruncate(fd_, 0), 0);
    EXPECT_EQ(pwrite(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    // Neither ftruncate nor pwrite moves the descriptor's offset, which an earlier archive may
    // have left at the end. A load archive reads from that offset, so it must go back to 0.
    lseek(fd_, 0, SEEK_SET);
  }

 private:
  int fd_ = -1;
};

std::string Written(const std::wstring& text) {
  TempFile file;
  {
    // The stream owns the archive, and the end of this block writes out its buffer. Taking the
    // contents inside the block could miss bytes.
    CStreamFile stream(std::make_unique<CArchive>(file.fd(), CArchive::store));
    stream.WriteString(text);
  }
  return file.Contents();
}

std::wstring ReadBack(TempFile& file, const std::string& bytes) {
  file.Replace(bytes);
  CArchive archive(file.fd(), CArchive::load);
  CStreamFile stream(archive);
  std::wstring text;
  stream.ReadString(text);
  return text;
}

TEST(StreamFile, StringLengthPrefixTakesItsLongerFormsAtTheBoundaries) {
  struct Case {
    size_t length;
    std::string prefix;
  };
  // One byte holds counts up to 254, because FF announces a 16-bit count. That in turn holds up to
  // 65533, and from 65534 on FF FF announces 32 bits: 70000 is 0x11170, stored as 70 11 01 00.
  const Case cases[] = {
      {0, std::string("\xFF\xFE\xFF\x00", 4)},
      {3, std::string("\xFF\xFE\xFF\x03", 4)},
      {254, std::string("\xFF\xFE\xFF\xFE", 4)},
      {255, std::string("\xFF\xFE\xFF\xFF\xFF\x00", 6)},
      {65533, std::string("\xFF\xFE\xFF\xFF\xFD\xFF", 6)},
      {65534, std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFE\xFF\x00\x00", 10)},
      {65535, std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00", 10)},
      {70000, std::string("\xFF\xFE\xFF\xFF\xFF\xFF\x70\x11\x01\x00", 10)},
  };
  TempFile file;
  for (const Case& c : cases) {
    std::wstring text(c.length, L'é');
    const std::string bytes = Written(text);
    // Each é is one UTF-16 unit, so three of them give 4 + 6 = 10 bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.length) << c.length;
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    if (c.length > 0) {
      EXPECT_EQ(bytes.substr(c.prefix.size(), 2), std::string("\xE9\x00", 2)) << c.length;
    }
    EXPECT_EQ(ReadBack(file, bytes), text) << c.length;
  }
}

TEST(StreamFile, ReadsSingleByteStringsInTheAnsiCodePage) {
  TempFile file;
  // 共阳 in GBK, without the Unicode marker.
  EXPECT_EQ(ReadBack(file, "\x04\xB9\xB2\xD1\xF4"), L"共阳");
  // FF announces a 16-bit count here too, 5 in this case. The explicit size 8 keeps the zero byte
  // from ending the literal early.
  EXPECT_EQ(ReadBack(file, std::string("\xFF\x05\x00" "hello", 8)), L"hello");
}

TEST(StreamFile, StringPastTheEndRaisesEndOfFileWithoutSizingAnAllocation) {
  // The first case claims five units and holds one; the second claims 0x7FFFFFFE. Reserving room
  // for such a count before reading would exhaust memory instead of raising endOfFile.
  const std::string cases[] = {
      std::string("\xFF\xFE\xFF\x05" "a\0", 6),
      std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFE\xFF\xFF\x7F" "a\0", 12),
      std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F" "a\0", 18),
      std::string("\xFF\xFE", 2),
  };
  TempFile file;
  for (const std::string& bytes : cases) {
    try {
      ReadBack(file, bytes);
      ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.cause(), CArchiveException::endOfFile);
    }
  }
}

TEST(StreamFile, RawReadPastTheEndIsShortAndRaisesNothing) {
  TempFile file;
  file.Replace("abc");
  CArchive archive(file.fd(), CArchive::load);
  CStreamFile stream(archive);
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 3);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
}

TEST(StreamFile, PositionAndSeekSeeTheLogicalPosition) {
  TempFile file;
  file.Replace("<?xml version='1.0'?>\r\n<ROOT/>\r\n");
  CArchive archive(file.fd(), CArchive::load);
  CStreamFile stream(archive);
  char buffer[5];
  ASSERT_EQ(stream.Read(buffer, 5), 5);
  // The archive has read ahead; the position is still the bytes consumed.
  EXPECT_EQ(stream.GetPosition(), 5);
  // Seeking has to discard what the archive read ahead, or the XML reader would start in the
  // middle of the declaration.
  stream.Seek(0);
  CXMLReader reader(stream);
  std::wstring name;
  EXPECT_TRUE(reader.ReadTag(name));
  EXPECT_EQ(name, L"ROOT");
}

TEST(StreamFile, StreamOverABorrowedArchiveLeavesItOpen) {
  TempFile file;
  CArchive archive(file.fd(), CArchive::store);
  {
    CStreamFile stream(archive);
    stream.Write("abc", 3);
  }
  // Works only if the stream's destructor left the archive open. Close then writes out both parts
  // in order.
  archive.Write("def", 3);
  archive.Close();
  EXPECT_EQ(file.Contents(), "abcdef");
}

TEST(StreamFile, StreamOwningItsArchiveClosesItOnDestruction) {
  TempFile file;
  {
    CStreamFile stream(std::make_unique<CArchive>(file.fd(), CArchive::store));
    stream.Write("abc", 3);
    EXPECT_EQ(file.Contents(), "");  // still buffered
  }
  EXPECT_EQ(file.Contents(), "abc");
}

TEST(StreamFile, WriteFailureIsReported) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // With the read end closed, writing to the pipe fails with EPIPE.
  close(pipeEnds[0]);
  CArchive archive(pipeEnds[1], CArchive::store);
  CStreamFile stream(archive);
  // More than the archive's 4 kB buffer, so Write must reach the pipe during the call instead of
  // just storing the bytes.
  std::string big(10000, 'x');
  // By default SIGPIPE would end the test process before the failed write could return its error.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_THROW(stream.Write(big.data(), static_cast<int>(big.size())), CArchiveException);
  close(pipeEnds[1]);
}

// A file's lines as the XML reader takes them: each up to and including a
// line feed or a carriage return, the last one up to the end, whatever the
// archive's buffer boundaries.
TEST(StreamFile, ReadsLinesEndingInEitherLineEndAcrossItsBuffer) {
  // Longer than the archive's buffer of 4 kB.
  constexpr size_t kBuffer = 4096;
  const std::string longLine(3 * kBuffer + 10, 'x');
  // Puts the first line feed in the last byte of the first buffer, 4095 + 1 = 4096, and the second
  // one in the first byte of the next.
  const std::string atEdge(kBuffer - 1, 'y');
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb\r\nc\rd", {"a\n", "b\r", "\n", "c\r", "d"}},
      {longLine + "\n" + longLine, {longLine + "\n", longLine}},
      {atEdge + "\n\n", {atEdge + "\n", "\n"}},
  };
  for (const Case& c : cases) {
    TempFile file;
    file.Replace(c.bytes);
    CArchive archive(file.fd(), CArchive::load);
    CStreamFile stream(archive);
    std::vector<std::string> lines;
    // Each call starts with an empty line, and false ends the loop. The limit of 1 << 20 is far
    // above the longest line, so none is cut here.
    for (std::string line; stream.ReadLineBytes(line, 1 << 20); line.clear()) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes.size();
  }
}

TEST(StreamFile, ALineIsCutAtTheLengthAsked) {
  TempFile file;
  file.Replace(std::string(12000, 'x') + "\nyz");
  CArchive archive(file.fd(), CArchive::load);
  CStreamFile stream(archive);
  std::vector<size_t> lengths;
  for (std::string line; stream.ReadLineBytes(line, 5000); line.clear()) lengths.push_back(line.size());
  // The line feed counts: 12001 bytes are cut into 5000, 5000 and 2001, and "yz" follows as a line
  // of 2.
  EXPECT_EQ(lengths, (std::vector<size_t>{5000, 5000, 2001, 2}));
}

}  // namespace
