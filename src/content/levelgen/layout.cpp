/*
 * Builds one crossword grid from a request's candidate words. On each attempt Search starts a
 * fresh Grid with one of the longest words, then dfs recurses: options lists the legal crossings,
 * place tries one and undo takes it back. The best grid seen is kept across attempts as a Layout,
 * and addPreferred replays it and packs in further words at the end. Grid::place does not test
 * legality, so new placements must pass check first. The only randomness is the caller's Rng,
 * drawn in a fixed order, so changing the order of the loops changes the levels a seed gives.
 */
#include "content/levelgen/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace levelgen {
namespace {

// Words are placed around the origin; with at most 8 cells a side and 7-letter words every
// coordinate and its neighbours stay inside this board.
constexpr int kSide = 48, kOrigin = 20;

// Both corners are inclusive: x0 = 4 and x1 = 8 span 5 columns. The default x1 = -1 marks an empty
// box of area 0, and with() then takes the word's own box instead of stretching from the origin.
struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  int area() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  Box with(int x, int y, int ex, int ey) const {
    if (empty()) return {x, y, ex, ey};
    return {std::min(x0, x), std::min(y0, y), std::max(x1, ex), std::max(y1, ey)};
  }
};

// Letters, direction bits, word list, box and crossing count change together, through place and
// undo, and undo must run in exact reverse order of place.
class Grid {
 public:
  Grid(int maxCols, int maxRows) : maxCols_(maxCols), maxRows_(maxRows) {
    for (auto& row : cell_) row.fill(0);
    for (auto& row : dirs_) row.fill(0);
  }

  char at(int x, int y) const { return cell_[size_t(y + kOrigin)][size_t(x + kOrigin)]; }

  int check(const std::string& w, int x, int y, bool v) const {
    const int dx = v ? 0 : 1, dy = v ? 1 : 0, n = static_cast<int>(w.size());
    // A letter right before or after the word would join it into a longer run.
    if (at(x - dx, y - dy) || at(x + n * dx, y + n * dy)) return -1;
    int cross = 0;
    for (int i = 0; i < n; ++i) {
      const int px = x + i * dx, py = y + i * dy;
      const char c = at(px, py);
      if (c) {
        // The direction bit bars a word from lying along another one, even where their letters
        // agree.
        if (c != w[size_t(i)] || (dirs_[size_t(py + kOrigin)][size_t(px + kOrigin)] & bit(v)))
          return -1;
        ++cross;
      } else if (at(px + dy, py + dx) || at(px - dy, py - dx)) {
        // A new letter may have no neighbour across the word's direction, or the two would form a
        // run that is no placed word.
        return -1;
      }
    }
    Box b = box_.with(x, y, x + (n - 1) * dx, y + (n - 1) * dy);
    if (b.x1 - b.x0 + 1 > maxCols_ || b.y1 - b.y0 + 1 > maxRows_) return -1;
    return cross;
  }

  int areaAfter(const std::string& w, int x, int y, bool v) const {
    const int n = static_cast<int>(w.size());
    return box_.with(x, y, v ? x : x + n - 1, v ? y + n - 1 : y).area();
  }

  // The box is saved before it grows, so undo can restore it; a shrunken box could not be worked
  // out from the word alone.
  void place(int word, const std::string& w, int x, int y, bool v) {
    Item item{word, x, y, v, {}, box_};
    for (int i = 0; i < static_cast<int>(w.size()); ++i) {
      const int px = x + (v ? 0 : i), py = y + (v ? i : 0);
      char& c = cell_[size_t(py + kOrigin)][size_t(px + kOrigin)];
      if (!c) {
        c = w[size_t(i)];
        item.added.push_back({px, py});
      }
      dirs_[size_t(py + kOrigin)][size_t(px + kOrigin)] |= bit(v);
    }
    const int n = static_cast<int>(w.size());
    box_ = box_.with(x, y, v ? x : x + n - 1, v ? y + n - 1 : y);
    crossings_ += n - static_cast<int>(item.added.size());
    items_.push_back(std::move(item));
  }

  // Expects the word placed last. Its direction bit can go from each of its cells because check
  // lets one word per direction use a cell, but only letters it added are erased: those at
  // crossings belong to other words too.
  void undo(const std::string& w) {
    Item& item = items_.back();
    const int n = static_cast<int>(w.size());
    for (int i = 0; i < n; ++i) {
      const int px = item.x + (item.v ? 0 : i), py = item.y + (item.v ? i : 0);
      dirs_[size_t(py + kOrigin)][size_t(px + kOrigin)] &= static_cast<uint8_t>(~bit(item.v));
    }
    for (auto [px, py] : item.added) cell_[size_t(py + kOrigin)][size_t(px + kOrigin)] = 0;
    crossings_ -= n - static_cast<int>(item.added.size());
    box_ = item.before;
    items_.pop_back();
  }

  struct Item {
    int word, x, y;
    bool v;
    std::vector<std::pair<int, int>> added;
    Box before;
  };
  const std::vector<Item>& items() const { return items_; }
  const Box& box() const { return box_; }
  int crossings() const { return crossings_; }

  // Shifts everything so the box starts at 0,0: with x0 = -2, a word at x = 1 ends up at x = 3.
  Layout snapshot() const {
    Layout out{box_.x1 - box_.x0 + 1, box_.y1 - box_.y0 + 1, {}};
    for (const auto& it : items_)
      out.answers.push_back({it.word, it.x - box_.x0, it.y - box_.y0, it.v});
    return out;
  }

 private:
  static uint8_t bit(bool v) { return v ? 2 : 1; }
  std::array<std::array<char, kSide>, kSide> cell_;
  std::array<std::array<uint8_t, kSide>, kSide> dirs_;
  std::vector<Item> items_;
  Box box_;
  int crossings_ = 0;
  int maxCols_, maxRows_;
};

struct Candidate {
  double score;
  int word, x, y;
  bool v;
  // Higher score wins; on equal scores the lower word index, then x, y and direction. The swapped
  // operands do this, and a full order keeps std::sort from leaving ties to the library.
  bool operator>(const Candidate& o) const {
    return std::tie(score, o.word, o.x, o.y, o.v) > std::tie(o.score, word, x, y, v);
  }
};

class Search {
 public:
  Search(const LayoutRequest& request, Rng& rng) : req_(request), rng_(rng) {}

  std::optional<Layout> run() {
    const auto& words = req_.words;
    const int target = std::min<int>(req_.target, static_cast<int>(words.size()));
    target_ = target;
    preferredTotal_ = 0;
    for (size_t i = 0; i < words.size(); ++i) preferredTotal_ += isPreferred(static_cast<int>(i));
    std::vector<int> longest;
    // Relies on the words being sorted longest first, since it stops at the first shorter one.
    for (size_t i = 0; i < words.size() && words[i].size() == words[0].size(); ++i)
      longest.push_back(static_cast<int>(i));
    for (int attempt = 0; attempt < req_.attempts; ++attempt) {
      Grid grid(req_.maxCols, req_.maxRows);
      const int first = longest[size_t(rng_.below(static_cast<int>(longest.size())))];
      bool v = attempt % 2 == 1;
      const int len = static_cast<int>(words[size_t(first)].size());
      // Attempts alternate between across and down, but a word too long for one side is turned; if
      // it fits neither, no layout exists for it.
      if (len > (v ? req_.maxRows : req_.maxCols)) v = !v;
      if (len > (v ? req_.maxRows : req_.maxCols)) return std::nullopt;
      grid.place(first, words[size_t(first)], 0, 0, v);
      used_.assign(words.size(), 0);
      used_[size_t(first)] = 1;
      preferredPlaced_ = isPreferred(first);
      nodes_ = 0;
      fullAt_ = -1;
      // The first score field is capped at the target, so reaching it means some attempt filled
      // the grid. Later attempts are then skipped, even if preferred words are still out.
      if (dfs(grid) || std::get<0>(bestScore_) >= target) break;
    }
    if (!best_ || static_cast<int>(best_->answers.size()) < req_.lo) return std::nullopt;
    addPreferred(*best_);
    return best_;
  }

  // Places every preferred word the grid can still take, then every fill word, best placement
  // first, until none fits.
  void addPreferred(Layout& layout) {
    Grid grid(req_.maxCols, req_.maxRows);
    std::vector<char> placed(req_.words.size(), 0);
    for (const auto& p : layout.answers) {
      grid.place(p.word, req_.words[size_t(p.word)], p.x, p.y, p.vertical);
      placed[size_t(p.word)] = 1;
    }
    addFitting(grid, placed, [&](size_t w) { return isPreferred(static_cast<int>(w)) != 0; });
    // Preferred words are allowed again here, because a fill word may have opened a crossing for
    // one that did not fit before.
    addFitting(grid, placed, [&](size_t w) {
      return isPreferred(static_cast<int>(w)) || (w < req_.fill.size() && req_.fill[w]);
    });
    layout = grid.snapshot();
  }

  template <class Wanted>
  void addFitting(Grid& grid, std::vector<char>& placed, Wanted wanted) {
    // Repeats until a whole pass adds nothing, since a word placed late can give a crossing to one
    // skipped earlier. Each repeat uses up a word, so the loop ends.
    for (bool added = true; added;) {
      added = false;
      for (size_t w = 0; w < req_.words.size(); ++w) {
        if (placed[w] || !wanted(w)) continue;
        std::vector<Candidate> cands;
        options(grid, static_cast<int>(w), cands);
        if (cands.empty()) continue;
        const Candidate& c =
            *std::max_element(cands.begin(), cands.end(),
                              [](const Candidate& x, const Candidate& y) { return y > x; });
        grid.place(c.word, req_.words[w], c.x, c.y, c.v);
        placed[w] = 1;
        added = true;
      }
    }
  }

 private:
  bool dfs(Grid& grid) {
    ++nodes_;
    const int n = static_cast<int>(grid.items().size());
    // Compared field by field: answer count first, then preferred words, then crossings, and last
    // the smaller area. A grid of 7 answers beats one of 6 whatever their crossings.
    auto score = std::make_tuple(std::min(n, target_), preferredPlaced_, grid.crossings(),
                                 -grid.box().area());
    if (!best_ || score > bestScore_) {
      best_ = grid.snapshot();
      bestScore_ = score;
    }
    // A full grid ends the search once it holds every long common word it could; until then
    // the search goes on within its budget, keeping the best grid seen.
    // A full grid that still lacks some gets a short extra search, not the whole budget.
    const bool complete = n >= target_ && preferredPlaced_ >= std::min(preferredTotal_, target_);
    if (n >= target_ && fullAt_ < 0) fullAt_ = nodes_;
    // True stops the whole search, not just this branch. It is tested before the budget, which
    // only gives up the current attempt.
    if (complete || (fullAt_ >= 0 && nodes_ - fullAt_ > kExtraNodes)) return true;
    if (nodes_ > req_.budget || n >= target_) return false;
    std::vector<Candidate> cands;
    for (size_t w = 0; w < req_.words.size(); ++w) {
      if (used_[w]) continue;
      options(grid, static_cast<int>(w), cands);
    }
    if (cands.empty()) return false;
    std::sort(cands.begin(), cands.end(), std::greater<>());
    std::vector<int> tried;
    for (const auto& c : cands) {
      // Only a word's best placement is tried. Candidates for words 4, 4, 2, 7, 9 in score order
      // branch on 4, 2 and 7, and stop at 9.
      if (std::find(tried.begin(), tried.end(), c.word) != tried.end()) continue;
      tried.push_back(c.word);
      if (tried.size() > 3) break;  // branch on at most three different words per step
      const std::string& w = req_.words[size_t(c.word)];
      grid.place(c.word, w, c.x, c.y, c.v);
      used_[size_t(c.word)] = 1;
      preferredPlaced_ += isPreferred(c.word);
      const bool ok = dfs(grid);
      // Counters, marks and grid are put back before any return, so the next branch starts from
      // the same state.
      preferredPlaced_ -= isPreferred(c.word);
      used_[size_t(c.word)] = 0;
      grid.undo(w);
      if (ok || nodes_ > req_.budget) return ok;
    }
    return false;
  }

  void options(const Grid& grid, int wordIndex, std::vector<Candidate>& out) {
    const std::string& w = req_.words[size_t(wordIndex)];
    ++stamp_;  // a fresh mark for this word's positions, without clearing the table
    for (const auto& item : grid.items()) {
      const std::string& pw = req_.words[size_t(item.word)];
      const bool nv = !item.v;
      for (int j = 0; j < static_cast<int>(pw.size()); ++j) {
        const int cx = item.x + (item.v ? 0 : j), cy = item.y + (item.v ? j : 0);
        for (int i = 0; i < static_cast<int>(w.size()); ++i) {
          if (w[size_t(i)] != pw[size_t(j)]) continue;
          // Steps back from the shared cell to the word's start: a vertical word whose letter 1
          // falls on (3,0) starts at (3,-1).
          const int x = nv ? cx : cx - i, y = nv ? cy - i : cy;
          uint32_t& mark = tried_[size_t(((y + kOrigin) * kSide + x + kOrigin) * 2 + nv)];
          // A word that crosses two placed words reaches the same start twice; the mark keeps it
          // from being listed, and drawing a random number, again.
          if (mark == stamp_) continue;
          mark = stamp_;
          const int crossings = grid.check(w, x, y, nv);
          if (crossings < 1) continue;
          // With two crossings, weight 5 and a resulting area of 30 cells this is 6 + 5 - 4.5 =
          // 6.5, plus a random part below 1. One more crossing makes up for 20 cells of growth.
          const double s = 3.0 * crossings + req_.weight[size_t(wordIndex)] -
                           0.15 * grid.areaAfter(w, x, y, nv) + rng_.unit();
          out.push_back({s, wordIndex, x, y, nv});
        }
      }
    }
  }

  // A preferred list shorter than the words counts as "no" for the rest.
  int isPreferred(int word) const {
    return size_t(word) < req_.preferred.size() && req_.preferred[size_t(word)] ? 1 : 0;
  }

  // Held by reference, so the request must outlive the search, and the caller's Rng moves on:
  // repeating a call with the same request explores differently.
  const LayoutRequest& req_;
  Rng& rng_;
  static constexpr int kExtraNodes = 60;
  int preferredPlaced_ = 0, preferredTotal_ = 0, fullAt_ = -1;
  int target_ = 0;
  int nodes_ = 0;
  std::vector<char> used_;
  // Positions already weighed for the current word: tried_[cell * 2 + vertical] == stamp_.
  std::vector<uint32_t> tried_ = std::vector<uint32_t>(kSide * kSide * 2, 0);
  uint32_t stamp_ = 0;
  std::optional<Layout> best_;
  std::tuple<int, int, int, int> bestScore_{0, 0, 0, 0};
};

}  // namespace

std::optional<Layout> findLayout(const LayoutRequest& request, Rng& rng) {
  if (request.words.empty()) return std::nullopt;
  return Search(request, rng).run();
}

// Replays the placed words unchecked, so they must be legal already. A word that touches nothing
// gives 0, which is legal here though options drops it.
int checkPlacement(const std::vector<std::string>& words, const std::vector<Placed>& placed,
                   const std::string& word, int x, int y, bool vertical, int maxCols, int maxRows) {
  Grid grid(maxCols, maxRows);
  for (const auto& p : placed) grid.place(p.word, words[size_t(p.word)], p.x, p.y, p.vertical);
  return grid.check(word, x, y, vertical);
}

}  // namespace levelgen
