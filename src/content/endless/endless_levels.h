#pragma once
// The blocks of generated levels, made on a worker thread ahead of need. The main thread asks
// for a block early (prepare) and takes it when the player gets there (take), which waits only
// if the worker has not finished it yet. The worker builds the word indexes for a job and lets
// them go when no other job waits, and reads a block the save folder already holds instead of
// making it again.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "content/endless/endless_generator.h"
#include "content/word_source.h"

namespace content {

struct EndlessSources {
  std::filesystem::path answerWords;  // "word tier" lines
  std::filesystem::path wordList;     // the bonus word list, one word a line
  std::filesystem::path saveDir;      // where played blocks are kept; empty: nowhere
};

// "word tier" lines (tier 10, 20 or 35), in the order the list gives them; other lines are
// skipped.
std::vector<TieredWord> parseAnswerWords(std::string_view text);

// The setup of the levels after a catalogue: numbered on from its last level, in blocks of its
// last member's size, with its last levels as the tail the rests reach back into.
EndlessSetup endlessSetupOf(const MapInfo& catalogue);

class EndlessLevels {
 public:
  EndlessLevels(EndlessSources sources, EndlessSetup setup);
  ~EndlessLevels();  // lets a running job finish, then stops the worker
  EndlessLevels(const EndlessLevels&) = delete;
  EndlessLevels& operator=(const EndlessLevels&) = delete;

  // Block `block` (from 1) is wanted soon.
  void prepare(int block);
  // Block `block`'s levels, waiting for the worker when it is not done yet; the block is handed
  // over, so a later prepare makes it again.
  std::vector<Level> take(int block);
  // Whether the block was made or read already (take would not wait).
  bool ready(int block);

  int firstLevel() const { return setup_.firstLevel; }
  int blockSize() const { return setup_.blockSize; }
  // Whether the worker holds its word indexes now (between blocks it should not).
  bool holdsWords() const { return holdsWords_; }

 private:
  struct Words;
  void run();
  std::unique_ptr<Words> makeWords() const;
  std::vector<Level> makeBlock(int block);
  bool onlyJob(int block);
  void dropWords();

  EndlessSources sources_;
  EndlessSetup setup_;
  std::unique_ptr<Words> words_;  // the worker's own
  std::atomic<bool> holdsWords_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<int> queue_;
  std::map<int, std::vector<Level>> done_;
  bool stopping_ = false;
  std::atomic<bool> quitting_{false};  // read by the worker between levels and wheels
  std::thread worker_;                 // started by the first prepare
};

}  // namespace content
