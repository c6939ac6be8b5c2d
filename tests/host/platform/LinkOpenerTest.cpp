// Links go to the desktop's opener as one argument, never through a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/core/Log.h"
#include "host/platform/LinkOpener.h"

namespace ly {
namespace {

namespace fs = std::filesystem;

class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("liftyard-links-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A stand-in opener that writes down how many arguments it got and the first one.
    fs::path opener = folder / "xdg-open";
    // The script writes to a .part file and then renames it, so opened.txt appears only when
    // complete and the polling reader can't catch it half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << (folder / "opened.txt").string()
                          << ".part\"\nmv \"" << (folder / "opened.txt").string() << ".part\" \""
                          << (folder / "opened.txt").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the folder because the script itself still needs to find mv.
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(folder);
  }
  // What the opener wrote, waiting up to two seconds for it.
  std::string opened() {
    // 200 polls of 10 ms. If the file never comes, the stream fails to open and the result is an
    // empty string.
    for (int i = 0; i < 200 && !fs::exists(folder / "opened.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(folder / "opened.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path folder;
  std::string oldPath;
};

TEST_F(LinkOpenerTest, TheLinkIsOneArgumentEvenWithShellCharacters) {
  fs::path marker = folder / "injected";
  std::string url = "https://example.com/a b?q=1&r=2;touch " + marker.string() + " $(touch " + marker.string() + ")";
  openLinkOnDesktop(url);
  // Comes before the marker check because it waits for the opener to finish; checked earlier, the
  // marker's absence would prove nothing. The leading 1 is the argument count, so the spaces did
  // not split the link.
  EXPECT_EQ(opened(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(LinkOpenerTest, OnlyWebLinksAreOpened) {
  LogCapture log;
  openLinkOnDesktop("file:///etc/passwd");
  openLinkOnDesktop("-h");
  // Nothing should arrive that could be waited for, so an opener started by mistake gets 100 ms to
  // leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(folder / "opened.txt"));
  EXPECT_TRUE(log.contains("file:///etc/passwd"));
  EXPECT_TRUE(log.contains("-h"));
}

}  // namespace
}  // namespace ly
