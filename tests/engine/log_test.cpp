#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace engine::log {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Routes the log into a temporary folder, with the terminal captured in a file of its own.
class LogRouting : public ::testing::Test {
 protected:
  LogRouting() {
    previousSink_ = setSink(nullptr);
    terminal_ = std::fopen((dir.path() / "terminal").c_str(), "w+");
    previousTerminal_ = setTerminal(terminal_);
  }
  ~LogRouting() override {
    closeFile();
    setVerbose(false);
    setTerminal(previousTerminal_);
    std::fclose(terminal_);
    setSink(std::move(previousSink_));
  }
  std::string terminal() {
    std::fflush(terminal_);
    return readAll(dir.path() / "terminal");
  }

  enginetest::TempDir dir;
  const std::filesystem::path file = dir.path() / "state" / "crosswheel.log";

 private:
  Sink previousSink_;
  std::FILE* terminal_ = nullptr;
  std::FILE* previousTerminal_ = nullptr;
};

TEST_F(LogRouting, TheFileGetsEveryLineTheTerminalOnlyWarningsAndErrors) {
  ASSERT_TRUE(openFile(file));
  plain("num 3");
  warning("a shaky file");
  error("a broken one");
  const std::string logged = readAll(file);
  EXPECT_EQ(countOf(logged, "\n"), 3u);
  EXPECT_NE(logged.find(" num 3\n"), std::string::npos);
  EXPECT_NE(logged.find(" warning: a shaky file\n"), std::string::npos);
  EXPECT_NE(logged.find(" error: a broken one\n"), std::string::npos);
  EXPECT_EQ(terminal(), "warning: a shaky file\nerror: a broken one\n");

  setVerbose(true);
  plain("SIZE 1080x1920");
  EXPECT_EQ(terminal(), "warning: a shaky file\nerror: a broken one\nSIZE 1080x1920\n");
  EXPECT_NE(readAll(file).find(" SIZE 1080x1920\n"), std::string::npos);
}

TEST_F(LogRouting, WithoutAFilePlainLinesStayOffTheTerminal) {
  plain("num 3");
  warning("still seen");
  EXPECT_EQ(terminal(), "warning: still seen\n");
}

TEST_F(LogRouting, TheFileRotatesAtItsSizeKeepingOneOlderFile) {
  const std::string line(100, 'x');
  ASSERT_TRUE(openFile(file, 1000));
  for (int i = 0; i < 25; ++i) plain(line + std::to_string(i));
  std::filesystem::path older = file;
  older += ".1";
  const std::string current = readAll(file), previous = readAll(older);
  // Lines of about 122 bytes: eight fit in 1000, so the 25 lines fill three files of eight and
  // start a fourth; only the last two files are left.
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  EXPECT_LE(std::filesystem::file_size(older), 1000u);
  EXPECT_EQ(countOf(previous, "\n"), 8u);
  EXPECT_EQ(current.substr(current.size() - 103), line + "24\n");
  EXPECT_EQ(previous.find(line + "15\n"), std::string::npos);
  EXPECT_NE(previous.find(line + "16\n"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator{}),
            2);

  // A file already at its size is rotated when opened, so a restart starts a fresh one.
  closeFile();
  ASSERT_TRUE(openFile(file, std::filesystem::file_size(file)));
  plain("after the restart");
  EXPECT_EQ(countOf(readAll(file), "\n"), 1u);
  EXPECT_EQ(readAll(older), current);
}

TEST_F(LogRouting, AnUnwritableFileIsReportedAndTheGameGoesOn) {
  std::filesystem::create_directories(file);  // a folder where the file should be
  EXPECT_FALSE(openFile(file));
  plain("num 1");
  EXPECT_NE(terminal().find("warning: cannot write the log file"), std::string::npos);
}

}  // namespace
}  // namespace engine::log
