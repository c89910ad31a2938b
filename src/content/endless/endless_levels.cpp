#include "content/endless/endless_levels.h"

#include <algorithm>
#include <charconv>

#include "content/blocklist.h"
#include "content/endless/endless_store.h"
#include "content/levelgen/word_pool.h"
#include "content/word_set.h"
#include "content/word_source.h"
#include "engine/log.h"
#include "engine/resources.h"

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

struct EndlessLevels::Words {
  WordSet list;
  std::unique_ptr<levelgen::WordPool> pool;
  std::unique_ptr<levelgen::BonusIndex> bonus;
  std::unique_ptr<EndlessGenerator> generator;
};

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
    std::vector<Level> levels = makeBlock(block);
    {
      std::lock_guard lock(mutex_);
      done_[block] = std::move(levels);
      queue_.erase(std::remove(queue_.begin(), queue_.end(), block), queue_.end());
    }
    changed_.notify_all();
  }
}

std::vector<Level> EndlessLevels::makeBlock(int block) {
  const int first = setup_.firstLevel + (block - 1) * setup_.blockSize;
  if (!sources_.saveDir.empty())
    if (auto stored = readEndlessBlock(sources_.saveDir, block, first, setup_.blockSize))
      return *stored;
  if (!words_) {
    words_ = std::make_unique<Words>();
    const auto answers = engine::readFile(sources_.answerWords);
    const auto list = engine::readFile(sources_.wordList);
    if (!answers || !list)
      engine::log::warning("endless levels: cannot read the word lists; levels come out plain");
    words_->list.insertLines(list.value_or(std::string()));
    words_->pool = std::make_unique<levelgen::WordPool>(
        parseAnswerWords(answers.value_or(std::string())), Blocklist(), 35);
    words_->bonus = std::make_unique<levelgen::BonusIndex>(list.value_or(std::string()));
    EndlessSetup setup = setup_;
    setup.words = words_->list.empty() ? nullptr : &words_->list;
    words_->generator = std::make_unique<EndlessGenerator>(*words_->pool, *words_->bonus, setup);
  }
  // Level by level, so quitting the game waits for one level at most, not a whole block.
  std::vector<Level> levels;
  for (int i = 0; i < setup_.blockSize && !quitting_; ++i)
    levels.push_back(words_->generator->level(first + i));
  return levels;
}

}  // namespace content
