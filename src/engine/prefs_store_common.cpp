// The parts of the preference store every back-end shares: reads from the cache and the
// bookkeeping of steps. The back-ends (SQLite on the desktop, localStorage on the web) define
// the rest: opening, the writes and how a commit is saved.
#include "engine/log.h"
#include "engine/prefs_save_report.h"
#include "engine/prefs_store.h"
#include "engine/saturating.h"

namespace engine {

std::string_view saveProblemNotice(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::None:
      return "";
    case SaveProblem::DiskFull:
      return "Progress can't be saved: disk full";
    case SaveProblem::ReadOnly:
      return "Progress can't be saved: read-only";
    case SaveProblem::WriteError:
      return "Progress can't be saved";
  }
  return "";
}

void reportSaveChange(SaveProblem& current, SaveProblem now, const std::string& why) {
  if (now == current) return;
  if (now == SaveProblem::None)
    log::plain("prefs: saving works again; the progress kept in memory is saved");
  else
    log::error("prefs: progress can't be saved (" + why +
               "); keeping it in memory and retrying with every step");
  current = now;
}

int32_t PrefsStore::getInt(std::string_view key, int32_t defaultValue) const {
  return cache_.getInt(key, defaultValue);
}

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
  return cache_.getString(key, defaultValue);
}

int32_t PrefsStore::getIntInRange(std::string_view key, int32_t lo, int32_t hi,
                                  int32_t defaultValue) const {
  return cache_.getIntInRange(key, lo, hi, defaultValue);
}

int32_t PrefsStore::addInt(std::string_view key, int32_t delta, int32_t defaultValue) {
  const int32_t result = saturatingAdd(getInt(key, defaultValue), delta);
  setInt(key, result);
  return result;
}

bool PrefsStore::hasKey(std::string_view key) const { return cache_.has(key); }

void PrefsStore::written() {
  if (depth_ == 0) commit();
}

PrefsStore::Step PrefsStore::beginStep() {
  ++depth_;
  return Step(this);
}

void PrefsStore::endStep() {
  if (--depth_ == 0) commit();
}

bool PrefsStore::inStep() const { return depth_ > 0; }

PrefsStore::Step::Step(Step&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }

PrefsStore::Step::~Step() {
  if (store_) store_->endStep();
}

}  // namespace engine
