// Opening what outside input names, and saving over a file, with the files
// a user may meet: pipes, folders, names as long as names go, a full disk.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/file_replacement.h"

namespace {

using platform::FileOpen;

class FileNames : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrolin-files-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.insert(entry.path().filename().string());
    return names;
  }
  static std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
};

// A pipe without a writer is refused at once rather than waited on.
TEST_F(FileNames, OnlyARegularFileIsOpenedAndNothingWaits) {
  std::ofstream(folder_ / "five", std::ios::binary) << "12345";
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    FileOpen status;
    const char* reason;
  } cases[] = {
      {folder_ / "five", FileOpen::Opened, ""},
      {folder_ / "missing", FileOpen::NotOpened, "No such file or directory"},
      {folder_, FileOpen::NotRegular, "not a regular file"},
      {folder_ / "pipe", FileOpen::NotRegular, "not a regular file"},
      {"/dev/null", FileOpen::NotRegular, "not a regular file"},
  };
  for (const auto& c : cases) {
    const platform::RegularFile file(c.path);
    EXPECT_EQ(file.Status(), c.status) << c.path;
    EXPECT_EQ(file.Reason(), c.reason) << c.path;
    EXPECT_EQ(file.Descriptor() >= 0, c.status == FileOpen::Opened) << c.path;
  }
  const platform::RegularFile five(folder_ / "five");
  EXPECT_EQ(five.Size(), 5u);
  char bytes[8] = {};
  EXPECT_EQ(::read(five.Descriptor(), bytes, sizeof bytes), 5);
  EXPECT_TRUE(platform::IsSpecialFile(folder_ / "pipe"));
  EXPECT_FALSE(platform::IsSpecialFile(folder_ / "five"));
  EXPECT_FALSE(platform::IsSpecialFile(folder_ / "missing"));
}

// 85 Chinese characters are 255 bytes, as long as a name may be: the
// temporary file beside it must still have a name the folder takes.
TEST_F(FileNames, AFileWithTheLongestNameIsReplacedInPlace) {
  for (const int characters : {83, 85}) {
    std::string name;
    for (int i = 0; i < characters; ++i) name += "图";
    if (characters == 83) name += ".dsn";
    const std::filesystem::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << "old";
    std::string problem;
    EXPECT_TRUE(platform::ReplaceFileContents(file.string(), "new", &problem)) << problem;
    EXPECT_EQ(Contents(file), "new");
    EXPECT_EQ(Names(), std::set<std::string>{name});
    std::filesystem::remove(file);
  }
}

// A write that fails at the file-size limit (SIGXFSZ is not delivered)
// leaves the old file whole and no temporary file beside it.
TEST_F(FileNames, AFailedReplacementKeepsTheOldFileWhole) {
  const std::filesystem::path file = folder_ / "old.csv";
  std::ofstream(file, std::ios::binary) << std::string(78, 'x');
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit small{50 * 1024, saved.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string problem;
  const bool replaced = platform::ReplaceFileContents(file.string(), std::string(100 * 1024, 'y'), &problem);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_FALSE(replaced);
  EXPECT_NE(problem.find("File too large"), std::string::npos) << problem;
  EXPECT_EQ(Contents(file), std::string(78, 'x'));
  EXPECT_EQ(Names(), std::set<std::string>{"old.csv"});
}

// A replacement whose rename is refused (here the file became a folder
// meanwhile; an immutable file refuses it the same way) leaves what is there
// and removes its temporary file.
TEST_F(FileNames, AReplacementTheRenameRefusesLeavesNoTemporaryFile) {
  const std::filesystem::path file = folder_ / "sheet.pdf";
  std::ofstream(file, std::ios::binary) << "old";
  platform::FileReplacement replacement(file.string());
  ASSERT_GE(replacement.Create(), 0);
  ASSERT_TRUE(replacement.Write("new"));
  std::filesystem::remove(file);
  std::filesystem::create_directories(file / "kept");
  EXPECT_FALSE(replacement.Commit());
  EXPECT_EQ(replacement.Problem(), file.string() + ": " + std::strerror(EISDIR));
  EXPECT_EQ(Names(), std::set<std::string>{"sheet.pdf"});
  EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
}

}  // namespace
