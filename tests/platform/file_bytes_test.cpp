#include "platform/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

using platform::FileRead;

class FileBytes : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kestrolin-file-bytes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "five", std::ios::binary) << "12345";
    ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(FileBytes, ReadsAWholeFileUpToTheLimit) {
  std::vector<uint8_t> bytes{9};
  EXPECT_EQ(platform::ReadFileBytes(folder_ / "five", 5, bytes), FileRead::Read);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'1', '2', '3', '4', '5'}));
}

// Files that names from outside may lead to: each is refused with nothing
// read, never with an exception, a wait or an endless read.
TEST_F(FileBytes, RefusesWhatCannotBeReadWholeWithinTheLimit) {
  struct Case {
    std::filesystem::path file;
    size_t limit;
    FileRead answer;
  };
  const Case cases[] = {
      {folder_ / "five", 4, FileRead::TooLong},
      {folder_ / "missing", 100, FileRead::NotOpened},
      {folder_, 100, FileRead::NotRegular},
      {folder_ / "pipe", 100, FileRead::NotRegular},
      {"/proc/self/mem", 100, FileRead::ReadFailed},  // a regular file whose read fails
      {"/proc/self/pagemap", 1 << 20, FileRead::TooLong},  // reports no size, reads on
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes{9};
    EXPECT_EQ(platform::ReadFileBytes(c.file, c.limit, bytes), c.answer) << c.file;
    EXPECT_TRUE(bytes.empty()) << c.file;
  }
}

}  // namespace
