#include "content/endless/endless_levels.h"

#include <algorithm>
#include <charconv>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content/blocklist.h"
#include "content/endless/endless_store.h"
#include "content/levelgen/word_pool.h"
#include "content/word_set.h"
#include "content/word_source.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/worker_pace.h"

namespace content {

std::vector<TieredWord> parseAnswerWords(std::string_view text) {
  std::vector<TieredWord> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    const std::string_view word = line.substr(0, space), tierText = line.substr(space + 1);
    int tier = 0;
    const auto [rest, fault] =
        std::from_chars(tierText.data(), tierText.data() + tierText.size(), tier);
    if (fault != std::errc() || rest != tierText.data() + tierText.size()) continue;
    if (tier < 1 || word.size() < 3 || word.size() > 7 || !isPureLowerAlpha(word)) continue;
    words.push_back({std::string(word), tier});
  }
  return words;
}

// What the worker makes levels from: the word list the answers are checked against, the answer
// pool and the generator over them. The bonus list's index is only read while the generator
// picks its wheels, so it is not kept.
struct EndlessLevels::Words {
  WordSet list;
  std::unique_ptr<levelgen::WordPool> pool;
  std::unique_ptr<EndlessGenerator> generator;
};

namespace {

// Hands the pages the worker's indexes filled back to the system: freed in many small pieces,
// they would otherwise stay with the process for the rest of the game.
void returnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

EndlessLevels::EndlessLevels(EndlessSources sources, EndlessSetup setup)
    : sources_(std::move(sources)), setup_(std::move(setup)) {}

EndlessLevels::~EndlessLevels() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    quitting_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void EndlessLevels::prepare(int block) {
  if (block < 1) return;
  {
    std::lock_guard lock(mutex_);
    if (done_.count(block) || std::find(queue_.begin(), queue_.end(), block) != queue_.end())
      return;
    queue_.push_back(block);
    // The worker starts with the first block wanted: most players never get this far.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

bool EndlessLevels::ready(int block) {
  std::lock_guard lock(mutex_);
  return done_.count(block) > 0;
}

std::vector<Level> EndlessLevels::take(int block) {
  block = std::max(block, 1);
  prepare(block);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return done_.count(block) > 0; });
  // Handed over for good: the catalogue lists it from now on.
  std::vector<Level> levels = std::move(done_[block]);
  done_.erase(block);
  return levels;
}

void EndlessLevels::run() {
  for (;;) {
    int block = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      block = queue_.front();
    }
    engine::pauseInWorker();
    std::vector<Level> levels = makeBlock(block);
    // The next block is a whole member of play away: the indexes are made again for it (a
    // fraction of a second here) rather than held all that time. A level depends only on its
    // number, so the levels come out the same.
    if (onlyJob(block)) dropWords();
    {
      std::lock_guard lock(mutex_);
      done_[block] = std::move(levels);
      queue_.erase(std::remove(queue_.begin(), queue_.end(), block), queue_.end());
    }
    changed_.notify_all();
  }
}

bool EndlessLevels::onlyJob(int block) {
  std::lock_guard lock(mutex_);
  return queue_.size() == 1 && queue_.front() == block;
}

void EndlessLevels::dropWords() {
  if (!words_) return;
  words_.reset();
  holdsWords_ = false;
  returnFreedMemory();
}

std::unique_ptr<EndlessLevels::Words> EndlessLevels::makeWords() const {
  auto words = std::make_unique<Words>();
  // One list at a time, each text let go once indexed, so the peak stays low.
  auto text = engine::readFile(sources_.answerWords);
  bool missing = !text;
  words->pool = std::make_unique<levelgen::WordPool>(parseAnswerWords(text.value_or(std::string())),
                                                     Blocklist(), 35);
  text = engine::readFile(sources_.wordList);
  missing = missing || !text;
  if (missing)
    engine::log::warning("endless levels: cannot read the word lists; levels come out plain");
  const std::string_view list = text ? std::string_view(*text) : std::string_view();
  words->list.insertLines(list);
  const levelgen::BonusIndex bonus(list);
  text.reset();
  EndlessSetup setup = setup_;
  setup.words = words->list.empty() ? nullptr : &words->list;
  // Closing the game does not wait for the wheels to be sorted out; no level is made then.
  setup.giveUp = &quitting_;
  words->generator = std::make_unique<EndlessGenerator>(*words->pool, bonus, setup);
  return words;
}

std::vector<Level> EndlessLevels::makeBlock(int block) {
  const int first = setup_.firstLevel + (block - 1) * setup_.blockSize;
  if (!sources_.saveDir.empty())
    if (auto stored = readEndlessBlock(sources_.saveDir, block, first, setup_.blockSize))
      return *stored;
  if (!words_) {
    words_ = makeWords();
    holdsWords_ = true;
  }
  // Level by level, so quitting the game waits for one level at most, not a whole block.
  std::vector<Level> levels;
  for (int i = 0; i < setup_.blockSize && !quitting_; ++i)
    levels.push_back(words_->generator->level(first + i));
  return levels;
}

}  // namespace content
