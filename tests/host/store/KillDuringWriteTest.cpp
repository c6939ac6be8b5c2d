// A player's machine can die in the middle of a save. A child process writes preferences and
// progress as fast as it can and reports each finished flush; the parent kills it at a random
// moment with SIGKILL, then opens the store and checks that everything reported is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "host/core/Log.h"
#include "host/store/SaveStore.h"

namespace ly {
namespace {

constexpr int kKeys = 16;

std::string keyFor(int i) { return "k" + std::to_string(i % kKeys); }
std::string flagFor(int i) { return "f" + std::to_string(i); }

[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder, int reportFd) {
  World world;
  SaveStore& store = openSaveStore(world, folder);
  for (int i = 1;; ++i) {
    store.preferences().setInt(keyFor(i), i);
    store.preferences().setString("last", std::to_string(i));
    if (!store.flush()) _exit(3);
    store.progress().setFlag("Level1", flagFor(i), true);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

TEST(KillDuringWriteTest, EverythingFlushedBeforeTheKillSurvives) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("liftyard-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::mt19937 rng(20261223);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log::setEcho(false);
      writeUntilKilled(folder, fds[1]);
    }
    close(fds[1]);
    // Wait for the first finished write, so that the kill lands among the writes, then strike at a
    // random moment within the next few.
    int lastReported = 0, value = 0;
    if (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
    close(fds[0]);
    ASSERT_GT(lastReported, 0) << "the writer never finished a write";

    LogCapture log;
    World world;
    SaveStore& store = openSaveStore(world, folder);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front().text;
    EXPECT_FALSE(log.contains("moved aside"));
    // Each round starts its count at 1 again, so a key holds this round's value or, when this
    // round never reached it, an older round's.
    int lastSaved = std::stoi(store.preferences().getString("last", "0"));
    if (lastReported > 0) {
      EXPECT_GE(lastSaved, lastReported);
    }
    for (int i = std::max(1, lastReported - kKeys + 1); i <= lastReported; ++i) {
      int expected = i + ((lastSaved - i) / kKeys) * kKeys;
      EXPECT_EQ(store.preferences().getInt(keyFor(i), -1), expected) << keyFor(i);
    }
    for (int i = 1; i <= lastReported; ++i) ASSERT_TRUE(store.progress().flag("Level1", flagFor(i))) << flagFor(i);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ly
