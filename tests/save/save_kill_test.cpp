// A process killed at any moment of a save leaves a file that loads: the old data or the new,
// never half of one.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "save/save_fixture.h"

namespace {

// Records big enough that a save takes a while to land.
const std::string kPad(64 * 1024, 'x');

std::string record(int n) { return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + kPad + "\"}"; }

// {"n":<digits>,"pad":"<kPad>"}, whole.
bool isWholeRecord(const std::string& text) {
  const std::string tail = ",\"pad\":\"" + kPad + "\"}";
  if (!text.starts_with("{\"n\":") || !text.ends_with(tail)) return false;
  const std::string digits = text.substr(5, text.size() - 5 - tail.size());
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

class SaveKill : public savetest::SaveFixture {};

TEST_F(SaveKill, AKilledSaveNeverLeavesAHalfFile) {
  const auto begin = std::chrono::steady_clock::now();
  saveAds(record(0));
  const auto saveTime = std::chrono::steady_clock::now() - begin;
  std::mt19937 random(7);
  int killedLater = 0;
  for (int round = 0; round < 20; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      for (int n = 1; n < 100000; ++n) {
        saveAds(record(n));
        const char done = 1;
        if (::write(pipeFds[1], &done, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    // After a save or two, at a random moment of the next one.
    char done = 0;
    for (int i = 0, n = 1 + static_cast<int>(random() % 2); i < n; ++i)
      ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
    std::this_thread::sleep_for(saveTime * (random() % 1000) / 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    const std::string got = loadAds();
    EXPECT_TRUE(isWholeRecord(got)) << "round " << round << ": " << got.substr(0, 20);
    killedLater += got != record(0);
  }
  EXPECT_GT(killedLater, 0);
  EXPECT_TRUE(lines().empty());
}

// A write cut short (a full disk, or the process stopped inside the write) at several points:
// the old file stays whole and no partial file is left behind.
TEST_F(SaveKill, AWriteCutShortLeavesTheOldFile) {
  saveAds(record(0));
  const std::string before = read(mainFile());
  for (const size_t cut : {size_t{0}, size_t{1}, before.size() / 2, before.size() - 1}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // the write then stops short with EFBIG
      const rlimit limit{cut, cut};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      saveAds(record(1));
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(read(mainFile()), before) << cut;
    EXPECT_EQ(loadAds(), record(0)) << cut;
    EXPECT_EQ(filesInFolder(),
              (std::vector<std::string>{framework::SaveGameManager::MANDATORY_SAVE_NAME}))
        << cut;
  }
}

}  // namespace
