// Sounds a model plays: files only, on the run's player; and the files that
// properties name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "sdk/win_codes.h"
#include "simulation/host_services.h"
#include "simulation/property_file.h"
#include "simulation/sound_player.h"
#include "schematic/drawing_object.h"

namespace {

namespace fs = std::filesystem;

// Notes each call as text, for example "beep.wav loop async", and reports success each time. A
// false result in a test that uses it therefore comes from the component's own checks, and an
// empty list shows that the player was not reached.
class RecordingPlayer final : public ISoundPlayer {
 public:
  bool Play(const fs::path& file, bool loop, bool async) override {
    calls.push_back(file.filename().string() + (loop ? " loop" : "") + (async ? " async" : ""));
    return true;
  }
  bool Stop() override {
    calls.push_back("stop");
    return true;
  }
  std::vector<std::string> calls;
};

// A component whose properties are set by the test; property 5 is a file.
class SoundComponent : public CDrawingObject {
 public:
  SoundComponent() : CDrawingObject(nullptr) {}
  // A found value goes through the component's handed-out texts, as a real property would, so a
  // value that is not given back shows up in their count. An absent name yields the shared empty
  // text and adds nothing to that count.
  LPWSTR GetPropertyString(LPCWSTR name) override {
    const auto found = properties.find(name);
    return found == properties.end() ? EmptyHostText() : Host().handedTexts.HandOut(found->second);
  }
  // Properties are keyed by name only, so an id is looked up as its decimal text: 5 finds L"5".
  LPWSTR GetPropertyStringById(INT id) override {
    return GetPropertyString(std::to_wstring(id).c_str());
  }
  std::map<std::wstring, std::wstring> properties;
};

class HostSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("kestrolin-sound-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // These four bytes are the whole file; the size-limit test depends on that length.
    std::ofstream(folder / "beep.wav") << "RIFF";
    // A named pipe exists under a .wav name but is not a regular file. Opening one for reading
    // blocks until a writer appears, so code that merely tried the file could hang.
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    component.properties[L"5"] = (folder / "beep.wav").wstring();
    component.properties[L"Pipe"] = (folder / "pipe.wav").wstring();
    component.properties[L"Folder"] = folder.wstring();
    component.properties[L"Missing"] = (folder / "missing.wav").wstring();
    component.properties[L"Alias"] = L"SystemAsterisk";
    services.soundPlayer = &player;
    component.SetHostServices(&services);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Members are destroyed from the last to the first, so the component goes before the services it
  // points to, and the services before the player.
  fs::path folder;
  RecordingPlayer player;
  HostServices services;
  SoundComponent component;
};

// PlayLoopById loops and returns at once without being given flags. SND_SYNC leaves out the async
// mark and SND_ASYNC adds it. Both stop calls reach the player as a plain stop, whatever flags the
// second one carries.
TEST_F(HostSound, PlaysTheFileAPropertyNamesAsTheFlagsSay) {
  EXPECT_TRUE(component.PlayLoopById(5));
  EXPECT_TRUE(component.PlaySoundById(5, SND_SYNC));
  EXPECT_TRUE(component.PlaySoundByName(L"5", SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(component.StopSound());
  EXPECT_TRUE(component.StopSoundWith(SND_ASYNC));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"beep.wav loop async", "beep.wav",
                                                    "beep.wav async", "stop", "stop"}));
  // The property values it took back are freed at once.
  EXPECT_EQ(component.Host().handedTexts.Count(), 0u);
}

// The first four cases are refused for their flags, the first three although property 5 names a
// playable file. The others have acceptable flags but name no regular file: a system sound name, a
// pipe, a folder, a missing file and an absent property.
TEST_F(HostSound, PlaysNothingButFiles) {
  struct Case {
    const wchar_t* property;
    INT flags;
  };
  const Case cases[] = {
      {L"5", SND_MEMORY},   {L"5", SND_RESOURCE}, {L"5", SND_ALIAS},    {L"Alias", SND_ALIAS_ID},
      {L"Alias", 0},        {L"Pipe", 0},         {L"Folder", 0},       {L"Missing", SND_ASYNC},
      {L"Absent", SND_ASYNC},
  };
  for (const Case& c : cases) EXPECT_FALSE(component.PlaySoundByName(c.property, c.flags)) << c.property;
  EXPECT_TRUE(player.calls.empty());
}

// Covers two kinds of silence, a component with no services and one whose player does nothing.
// Both report failure to the model instead of claiming that a sound was played.
TEST_F(HostSound, WithoutASoundDeviceEverySoundIsSilent) {
  component.SetHostServices(nullptr);
  EXPECT_FALSE(component.PlayLoopById(5));
  EXPECT_FALSE(component.StopSound());
  NullSoundPlayer none;
  services.soundPlayer = &none;
  component.SetHostServices(&services);
  EXPECT_FALSE(component.PlayLoopById(5));
  EXPECT_TRUE(player.calls.empty());
}

// The limit is inclusive: the 4-byte file passes with 4 and fails with 3. The pipe and the folder
// are refused for their kind, not their size, and an empty path names no file.
TEST_F(HostSound, PropertyFilesMustBeRegularFilesWithinTheLimit) {
  EXPECT_TRUE(CheckedPropertyFile((folder / "beep.wav").wstring(), 4));
  EXPECT_FALSE(CheckedPropertyFile((folder / "beep.wav").wstring(), 3));
  EXPECT_FALSE(CheckedPropertyFile((folder / "pipe.wav").wstring(), 100));
  EXPECT_FALSE(CheckedPropertyFile(folder.wstring(), 100));
  EXPECT_FALSE(CheckedPropertyFile(L"", 100));
}

}  // namespace
