// Judging a traced word: the tutorials' gate and the decision between the outcomes come from the
// model (board/model/word_judge.h); here each outcome is recorded in its store step, then shown
// (animations and sounds), and the completion check is scheduled after each.
#include <algorithm>
#include <optional>

#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/grid.h"
#include "board/model/word_judge.h"
#include "board/pool.h"
#include "board/tutorial_hooks.h"
#include "content/game_dictionary.h"
#include "engine/animator.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/accessibility.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

// Takes a released trace from the text above the wheel to its recorded and displayed result.
// CheckWord gates the word, CheckWordRoutine gets a verdict from play_, and one Outcome method
// carries it out. Two flags shared with the wheel steer input: isCheckWord marks a result still on
// display, and isWordTrue on top of it makes OnBtnCharDown ignore presses instead of cutting that
// display short. Flying letters and the completion check remember generation_, so they do nothing
// to the board once the level has changed.
const std::vector<std::string>& MapManager::PraiseTexts() {
  static const std::vector<std::string> texts = {"AWESOME!", "BRILLIANT!",  "EXCELLENT!",
                                                 "GREAT!",   "IMPRESSIVE!", "MARVELOUS!",
                                                 "NICE!",    "PERFECT!",    "SPECTACULAR!"};
  return texts;
}

// --- Gate ------------------------------------------------------------------------------------

void MapManager::QuietReset() {
  FadeTracedWord(0.1f, [this] {
    ClearTracedWord();
    groundTxtChoose->color = engine::Color::clear();
  });
}

// Ends a running trace without judging it. With isChoosing cleared, the finger's later release
// finds nothing to do in OnBtnCharUp. A word already being checked is left alone.
void MapManager::CancelTrace() {
  if (!isChoosing || isCheckWord) return;
  isChoosing = false;
  // A tutorial waiting on the trace picks up again, as after a single letter let go.
  const int tut = prefs().getInt("Tut1", 0);
  if (!isDailyPuzzle && tut == 0) tutorial->ContinueStep1();
  if (!isDailyPuzzle && tut == 1) tutorial->ContinueStep2();
  QuietReset();
  SetCirclePointerUp();
}

void MapManager::CheckWord() {
  // OnBtnCharUp clears the chosen buttons right after this call, but the text stays, so the word
  // is taken from the text and not from the buttons.
  const std::string word = txtChoose->text();
  // Tut1 counts the normal levels' tutorial steps passed: 0 while step 1 is open, 1 while step 2
  // is open, 2 once both are done.
  const int tut = prefs().getInt("Tut1", 0);
  model::GateRules rules;
  rules.tutorialStep = tut;
  rules.daily = isDailyPuzzle;
  rules.dailyTutorialDone = prefs().getInt("TutDailyPuzzleGame1", 0) != 0;
  // front() must not be called on an empty list, so without answers firstAnswer keeps its default.
  if (!play_.answers().empty()) rules.firstAnswer = play_.answers().front().word;
  switch (model::GateTracedWord(word, rules)) {
    // isCheckWord stays false here, so the next press starts a fresh trace at once, even during
    // the short fade.
    case model::Gate::Ignore:
      if (!isDailyPuzzle && tut == 0) tutorial->ContinueStep1();
      if (!isDailyPuzzle && tut == 1) tutorial->ContinueStep2();
      return QuietReset();
    case model::Gate::Judge:
      startRoutine(CheckWordRoutine());
      return;
    case model::Gate::Tutorial:
      // The tutorial moves on before the word is judged; after that the word takes the same path
      // as an ordinary one.
      isCheckWord = true;
      PassTutorialWord(tut);
      startRoutine(CheckWordRoutine());
      return;
    // The sound is played here, so the shake is asked for without its own. The end of the shake
    // clears the text and isCheckWord. No outcome runs, so no completion check is scheduled.
    case model::Gate::Refuse:
      isCheckWord = true;
      PlaySound(SoundEffect::WrongWord);
      if (!isDailyPuzzle && tut == 0) tutorial->ContinueStep1();
      if (!isDailyPuzzle && tut == 1) tutorial->ContinueStep2();
      ShakeTracedWord(false);
      return;
  }
}

// Outside the daily puzzle, call this only with tut at 0 or 1: every value other than 1 stores 1,
// which would reopen step 2 for a player who had finished. The daily tutorial leaves Tut1
// untouched.
void MapManager::PassTutorialWord(int tut) {
  if (isDailyPuzzle) {
    tutorial->AdvanceDailyTutorial();
  } else if (tut == 1) {
    GameContext::current().tracking().TrackTutorialDone();
    prefs().setInt("Tut1", 2);
    tutorial->StopStep2();
  } else {
    prefs().setInt("Tut1", 1);
    tutorial->StopStep1();
  }
}

// --- Decision ----------------------------------------------------------------------------------

void MapManager::ScheduleCompleteCheck() {
  // The level's number is captured now and compared a second later. If it was 4 and generation_
  // has become 5, the check belongs to a level that is gone and is skipped.
  int generation = generation_;
  invoke("CheckCompleteLevel", 1.0f, [this, generation] {
    if (generation == generation_) CheckCompleteLevel();
  });
}

// Both kinds build on the stored value, by appending text or adding an amount, so committing the
// same step twice would count it twice. Callers wrap this in prefs().step together with whatever
// must be stored along with it.
void MapManager::CommitWrites(const model::StoreStep& step) {
  for (const model::StoreWrite& w : step.writes) {
    if (w.kind == model::StoreWrite::Kind::Append)
      prefs().setString(w.key, prefs().getString(w.key) + w.text);
    else
      prefs().addInt(w.key, w.amount);
  }
}

engine::Routine MapManager::CheckWordRoutine() {
  // Kept in a field because the outcomes need the word after the display has begun to change;
  // OutcomeShortWord reads its length from here.
  textCheck = txtChoose->text();
  isCheckWord = true;
  // Without a loaded dictionary no word passes this test.
  auto isWord = [](std::string_view w) {
    return GameContext::current().dictionary && GameContext::current().dictionary->CheckWord(w, 2);
  };
  const model::Outcome judged = play_.Judge(textCheck, isWord);
  switch (judged.verdict) {
    case model::Verdict::NoAnswers:
      ScheduleCompleteCheck();
      break;
    case model::Verdict::NewAnswer:
      co_await OutcomeNewAnswer(judged);
      break;
    case model::Verdict::FoundBefore:
      OutcomeFoundAnswer(judged.answer);
      break;
    case model::Verdict::BonusAgain:
      OutcomeBonusAgain();
      break;
    case model::Verdict::TooShort:
      OutcomeShortWord();
      break;
    case model::Verdict::NewBonus:
      co_await OutcomeBonusWord(judged);
      break;
    case model::Verdict::NotAWord:
      OutcomeRejected();
      break;
  }
}

// --- A: a new answer
// -------------------------------------------------------------------------------

void MapManager::ControlsLeave() {
  // The bonus-word button stays while the newest level keeps its bonus words.
  // (A replay is a level other than the newest; the newest's outcome may be stored already.)
  CurrentBoardHost().SlideControlsOut(isLvPassed || play_.bonusWords().empty());
}

model::Applied MapManager::RecordNewAnswer(const model::Outcome& outcome) {
  // One step: the found words with their brilliance, the coins of the answer's squares and the
  // butterfly on it, and when it was the last answer, the level's outcome too.
  model::Applied applied;
  prefs().step([&] {
    GameContext::current().tracking().AddWordTime(isDailyPuzzle ? -1 : lv, 1);
    applied = play_.Apply(outcome, isDailyPuzzle ? "MapDailyPlaying" : "MapPlaying");
    CommitWrites(applied.step);
    for (Cell* c : CellsOf(play_.answers()[static_cast<size_t>(outcome.answer)])) {
      c->TakeCoin();
      if (isDailyPuzzle) c->TakeButterfly();
    }
    // unfound is the count after Apply, so 0 means this very word finished the level.
    if (applied.unfound == 0) StoreLevelOutcome();
  });
  return applied;
}

// These letters are newly created, not pooled, because FlyLettersIntoGrid destroys each one when
// its flight ends. The bonus word's letters come from the pool and are only switched off.
std::vector<engine::View*> MapManager::SpawnFlyingLetters(const std::string& word) {
  std::vector<engine::View*> letters;
  for (size_t j = 0; j < word.size(); ++j) {
    engine::View* f = engine::View::instantiate(*charFly, trnsCharFly);
    f->setActive(true);
    f->setScale(1.0f);
    engine::Vec3 p = f->localPosition();
    f->setLocalPosition({p.x, p.y, 0});
    if (auto* t = f->getComponent<engine::Text>()) {
      t->setText(word.substr(j, 1));
      t->color = engine::Color::white();
    }
    letters.push_back(f);
  }
  return letters;
}

// Word and letters are taken by value because the routine is suspended between letters and must
// own what it still reads. It returns once the last letter has taken off, not when it has landed.
engine::Routine MapManager::FlyLettersIntoGrid(InfoWord word, std::vector<engine::View*> letters) {
  const int generation = generation_;
  const bool vertical = word.IsVertical();
  for (size_t j = 0; j < letters.size(); ++j) {
    engine::View* f = letters[j];
    const int k = static_cast<int>(j);
    // Letter k lies k cells along the word: for a word starting at (2, 3), the letter with k = 2
    // goes to (2, 5) when vertical and to (4, 3) when across.
    Cell* target = vertical ? CellAt(word.x, word.y + k) : CellAt(word.x + k, word.y);
    const bool last = j + 1 == letters.size();
    const std::string letter = word.word.substr(j, 1);
    engine::tween::kill(f);
    if (!target) {  // a damaged entry running off the grid: nothing to land on
      f->destroy();
      // The last letter has to release isWordTrue even when it cannot land. Left set, it would
      // make OnBtnCharDown ignore presses during the next check.
      if (last) isWordTrue = false;
      continue;
    }
    // With reduced motion the letters skip their swell and fly in half the time.
    if (!accessibility::ReducedMotion()) {
      auto grow = engine::tween::sequence();
      grow.setTarget(f);
      grow.append(engine::tween::scale(f, 1.5f, 0.25f)).append(engine::tween::scale(f, 1.0f, 0.1f));
    }
    engine::tween::moveWorld(f, target->view()->worldPosition(), accessibility::FlightTime(0.35f))
        .ease(engine::Ease::OutSine)
        .onComplete([this, f, target, letter, last, generation] {
          // The letter is removed before the level test, so it disappears even if the level was
          // left; the target cell is touched only if the level is still the same.
          f->destroy();
          if (generation != generation_) return;  // the level was left meanwhile
          target->SetText(letter);
          target->ShowButterflyCollected();
          PlaySound(SoundEffect::LetterLands);
          if (last) isWordTrue = false;
        });
    // Starts are 0.03 seconds apart, so the last of five letters leaves 0.12 seconds after the
    // first.
    if (!last) co_await engine::wait(0.03f);
  }
}

// The answer is recorded first; everything after only shows it.
engine::Routine MapManager::OutcomeNewAnswer(model::Outcome outcome) {
  const InfoWord word = play_.answers()[static_cast<size_t>(outcome.answer)];
  // Read before the answer is recorded, so this word still counts as unfound. With two left, more
  // is true and n becomes 1; with one left, more is false and n becomes 0.
  const bool more = play_.Unfound() > 1;
  if (isDailyPuzzle && more) CheckNumWordNoButter(word);
  const model::Applied found = RecordNewAnswer(outcome);
  const int n = found.unfound;
  const std::optional<InfoWord> lastWord =
      n == 1 ? std::optional<InfoWord>(play_.answers()[static_cast<size_t>(found.lastUnfound)])
             : std::nullopt;

  isWordTrue = true;
  Pool::Recycle(trnsCharFly);
  PlaySound(SoundEffect::AnswerFound);
  auto pop = engine::tween::sequence();
  pop.setTarget(trnsTxtChoose);
  if (more) pop.append(engine::tween::scale(trnsTxtChoose, 1.4f, 0.2f));
  pop.append(engine::tween::scale(trnsTxtChoose, 1.0f, 0.2f)).appendCallback([this] {
    FadeTracedWord(0.1f, [this] {
      if (!isChoosing) ClearTracedWord();
    });
  });
  // Matches the pop's two steps of 0.2 seconds, so the flying letters appear as the traced word
  // starts to fade. The last answer skips both the swell and this wait.
  if (more) co_await engine::wait(0.4f);

  std::vector<engine::View*> letters = SpawnFlyingLetters(word.word);
  if (trnsCharFlyLayout) trnsCharFlyLayout->apply();
  co_await engine::wait(0.05f);
  if (trnsCharFlyLayout) {
    trnsCharFlyLayout->setEnabled(true);
    trnsCharFlyLayout->apply();
  }
  // Moved to another parent before flying, so the row's layout no longer places them.
  for (engine::View* f : letters) f->setParent(trnsCharFly2, true);
  co_await FlyLettersIntoGrid(word, std::move(letters));

  // Presses are accepted again from here, although the last letter may still be in the air.
  isCheckWord = false;
  if (word.IsCoin()) ShowTip("PERFECT!");
  engine::log::plain("num " + std::to_string(n));
  if (n == 0) ControlsLeave();
  // Started without waiting for it, so its two-second pause does not hold up the praise or the
  // completion check.
  if (lastWord) startRoutine(WordFinalRoutine(*lastWord));
  if (n >= 1) {
    if (word.word.size() >= 4)
      ShowTip(
          PraiseTexts()[engine::current().random.range(0, static_cast<int>(PraiseTexts().size()))]);
    else if (word.IsCoin())
      ShowTip("PERFECT!");
  }
  ScheduleCompleteCheck();
}

// --- B: an answer found before
// ------------------------------------------------------------------------

void MapManager::OutcomeFoundAnswer(int wordIndex) {
  const InfoWord& word = play_.answers()[static_cast<size_t>(wordIndex)];
  isWordTrue = true;
  for (Cell* c : CellsOf(word)) {
    if (word.IsVertical())
      c->ShakeY();
    else
      c->ShakeX();
  }
  PlaySound(SoundEffect::AlreadyFound);
  // The pop and fade take 0.2 + 0.2 + 0.1 = 0.5 seconds, and isWordTrue holds off new presses
  // until then. Aiming the sequence at trnsTxtChoose lets ResetTracedWord stop it with the
  // holder's other tweens.
  auto pop = engine::tween::sequence();
  pop.setTarget(trnsTxtChoose);
  pop.append(engine::tween::scale(trnsTxtChoose, 1.4f, 0.2f))
      .append(engine::tween::scale(trnsTxtChoose, 1.0f, 0.2f))
      .appendCallback([this] {
        FadeTracedWord(0.1f, [this] {
          if (!isChoosing) {
            ClearTracedWord();
            isCheckWord = false;
          }
          isWordTrue = false;
        });
      });
  ScheduleCompleteCheck();
}

// --- C: a new bonus word
// ----------------------------------------------------------------------------

void MapManager::RecordBonusWord(const model::Outcome& outcome) {
  // Found after the level was decided, it pays its coin now, as the others were with the outcome.
  const model::Applied applied = play_.Apply(outcome, {});
  // No writes means no coin is due yet, so neither the store nor the daily result changes.
  if (applied.step.writes.empty()) return;
  prefs().step([&] { CommitWrites(applied.step); });
  if (dailyResult_) dailyResult_->bonusCoins += outcome.bonusCoins;
}

engine::Routine MapManager::OutcomeBonusWord(model::Outcome outcome) {
  const std::string word = outcome.word;
  RecordBonusWord(outcome);
  isWordTrue = true;
  PlaySound(SoundEffect::BonusWordFound);
  // Both flags block presses until this fade ends, so no new trace can be on the plate when it is
  // cleared. The wheel is free after 0.2 seconds, before the letters take off at 0.3.
  FadeTracedWord(0.2f, [this] {
    ClearTracedWord();
    isWordTrue = false;
    isCheckWord = false;
  });

  Pool::Recycle(trnsCharFly);
  std::vector<engine::View*> letters;
  for (size_t j = 0; j < word.size(); ++j) {
    engine::View* f = Pool::GetObjInPool(*charFly, trnsCharFly);
    f->setActive(true);
    engine::Vec3 p = f->localPosition();
    f->setLocalPosition({p.x, p.y, 0});
    // A pooled letter may come back from an earlier word, so its scale, text and colour are all
    // set again.
    f->setScale(1.0f);
    if (auto* t = f->getComponent<engine::Text>()) {
      t->setText(word.substr(j, 1));
      t->color = engine::Color::white();
    }
    letters.push_back(f);
  }
  // Lay the letters out side by side once, then let them fly free of the row (the completion
  // check turns the row back on).
  if (trnsCharFlyLayout) {
    trnsCharFlyLayout->setEnabled(true);
    trnsCharFlyLayout->apply();
    trnsCharFlyLayout->setEnabled(false);
  }
  engine::View* bonusButton = CurrentBoardHost().BonusWordTarget();
  // If neither the host nor the board has a button, the letters fly to their own row's position.
  if (!bonusButton) bonusButton = btnBonusWords;
  engine::Vec3 to = bonusButton ? bonusButton->worldPosition() : trnsCharFly->worldPosition();
  for (engine::View* f : letters) {
    engine::tween::moveWorld(f, to, accessibility::FlightTime(0.3f)).delay(0.3f).onComplete([f] {
      f->setActive(false);
    });
  }

  if (prefs().getInt("TutBonusWord", 0) == 0) {  // the first bonus word ever
    CurrentBoardHost().SlideBonusButtonIn();
    if (btnBonusWords) btnBonusWords->setActive(true);
    co_await engine::wait(0.5f);
    tutorial->PlayTutBonusWord();
  }
  CurrentBoardHost().SetBonusCount(static_cast<int>(play_.bonusWords().size()));
  ScheduleCompleteCheck();
}

// --- D, E, F -------------------------------------------------------------------------------------

void MapManager::OutcomeBonusAgain() {
  PlaySound(SoundEffect::AlreadyFound);
  CurrentBoardHost().ShowBonusWordWarning();
  // isWordTrue is not raised for this outcome, so a press may cut the fade short; the isChoosing
  // test keeps this callback from wiping the new word.
  FadeTracedWord(0.1f, [this] {
    if (isChoosing) return;
    ClearTracedWord();
    isCheckWord = false;
  });
  ScheduleCompleteCheck();
}

void MapManager::OutcomeShortWord() {
  CurrentBoardHost().ShowLetterWarning(std::to_string(textCheck.size()));
  // This shake brings the wrong-word sound with it, while OutcomeRejected plays the sound itself
  // and shakes silently. In both, the end of the shake clears isCheckWord.
  ShakeTxtChoose();
  ScheduleCompleteCheck();
}

void MapManager::OutcomeRejected() {
  PlaySound(SoundEffect::WrongWord);
  ShakeTracedWord(false);
  ScheduleCompleteCheck();
}

// --- Last word -----------------------------------------------------------------------------------

engine::Routine MapManager::WordFinalRoutine(InfoWord word) {
  co_await engine::wait(2.0f);
  // The cell list lives as long as the loop, across its waits. A five-letter word is marked over
  // about 0.12 seconds.
  for (Cell* c : CellsOf(word)) {
    c->SetFinalWord();
    co_await engine::wait(0.03f);
  }
}

// Lists the found answers that cross this cell, across words before down words and in answer order
// within each. A crossing of CAT across and TIN down gives CAT, TIN once both are found, and only
// TIN while CAT is missing.
std::vector<std::string> MapManager::FoundWordsAt(const Cell* cell) const {
  std::vector<std::string> across, down;
  for (const InfoWord& w : play_.answers()) {
    if (!w.isCheck) continue;
    const std::vector<Cell*> cells = CellsOf(w);
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) continue;
    (w.IsVertical() ? down : across).push_back(w.word);
  }
  across.insert(across.end(), down.begin(), down.end());
  return across;
}
