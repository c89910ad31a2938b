#pragma once
// The board: the one controller of the level in play. The level itself (its pointer, answers,
// bonus words, counts and daily progress) is a model::Play (board/model/play.h) the board owns
// and only changes through the model's operations; its decisions (judging a traced word, the
// boosters' reveals, the butterfly's square, what is paid) come from board/model/ too. The
// board commits each applied outcome's store step and then shows it. One class, its
// implementation split by concern:
//   map_layout.cpp    starting a level, grid size, cells, hidden letters, restore, entry animation
//   map_wheel.cpp     wheel layout, tracing, the two lines, traced word, shuffle, shake
//   map_words.cpp     the word gate, recording and showing outcomes, flights, last-word pulse
//   map_hints.cpp     finishing words after reveals, the praise banner
//   map_boosters.cpp  random hint, bull's-eye mode, rocket, the hint button's idle nudge
//   map_coins.cpp     coin layer, butterflies, the daily progress bar, tutorial focus
//   map_complete.cpp  completion check, end sequence, pointer advance, falling cells, exit
//   map_daily.cpp     the daily puzzle: its set-up from today's file, its settling and its end
//   map_update.cpp    lifecycle and the per-frame work (elastic line, play time)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/model/play.h"
#include "content/level_records.h"
#include "daily/monthly_rewards.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GridLayout;
class Image;
class LineRenderer;
class ParticleBurst;
class RowLayout;
class Text;
class View;
}  // namespace engine
class BtnChar;
class Cell;
class TutorialHooks;

class MapManager : public engine::Behaviour {
  // First of the fields: the read-only views of it below refer to it.
  model::Play play_;

 public:
  // The one in the current game context; null while there is none.
  static MapManager* Ins();

  MapManager();
  // Never copied: the read-only views of the pointer below refer to this board's own model.
  MapManager(const MapManager&) = delete;
  ~MapManager() override;

  void awake() override;
  void start() override;
  void update() override;
  // The traced line follows the finger; otherwise update() only settles state.
  bool isAnimating() const override { return !lstBtnCharChoose.empty(); }
  void onDisable() override;
  void onDestroy() override;

  // --- Starting a level and the grid -------------------------------------------------
  // Group index from 0, member number from 1, level index from 0, shown number from 1. A
  // triple that names no level of the catalogue opens the nearest one that exists.
  void LoadMap(int group, int member, int level, int shown);
  void LoadNewLevel();  // LoadMap with the stored pointer
  // The screens open the board for play (a level is open or opening: traces count) and take
  // it out of play again (back to the menus, a level's end handed over).
  void EnterPlay() { isPlaying = true; }
  void LeavePlay() { isPlaying = false; }
  // The tutorials register where the board calls them; withdrawn, the do-nothing default.
  void SetTutorial(TutorialHooks* hooks) { tutorial = hooks; }
  void WithdrawTutorial(const TutorialHooks* hooks);
  // The stored pointer ("Group", "IdGroup", "Level", "LevelShow"), each value brought to the
  // nearest one the catalogue and "MaxLevel" allow.
  struct StoredPointer {
    int group = 0, member = 1, level = 0, shown = 1;
  };
  static StoredPointer ReadStoredPointer();
  void SetGridMap();
  int CheckResolution() const;
  void SetActiveGridCell();
  void SetWordGridCell();
  void LoadMapPlaying();
  // The daily puzzle from today's file (the day clock's date); false, with nothing changed,
  // when the clock is unset or today's file is missing or unplayable.
  bool LoadMapDaily();
  // Today's saved daily board: revealed cells, found words (a text found twice among the
  // answers restores its first occurrence), then the finished words and the first butterfly.
  void LoadMapDailyPlaying();
  void SaveCellPlaying();
  void ShowStartGame();
  engine::Routine ShowGrid();

  // Layout rules as plain functions (all divisions are integer divisions).
  static int CheckResolutionFor(int width, int height);  // 670 when height / width >= 2
  static int GridBaseSize(int columns, int rows, int resolution);
  static int GridCellSize(int columns, int rows, int base);
  struct WheelLook {
    float scale;
    float size;
  };
  static WheelLook WheelButtonLook(int letters);

  // --- Wheel and tracing ---------------------------------------------------------------
  void SetCircleButtons();  // the wheel layout run by the entry animation
  void SetCircle();         // the scale-only variant
  void PlaceWheelButtons(bool resize);
  void SetTextChoose(const std::string& letter);
  void SetTextChooseBack();
  void SetCirclePointerUp();
  void SetCircleSwap();
  void ShakeTxtChoose();
  // Pointer events of the letter buttons (BtnChar forwards them here).
  void OnBtnCharDown(BtnChar* btn);
  void OnBtnCharEnter(BtnChar* btn);
  void OnBtnCharUp();
  // Ends the trace under way without judging it (the letters go back, the traced word fades).
  void CancelTrace();
  // A letter shuffle is running; the host hears when it starts and ends.
  bool IsSwap() const;
  void SetSwap(bool on);

  // --- Judging -------------------------------------------------------------------------
  void CheckWord();
  engine::Routine CheckWordRoutine();
  engine::Routine WordFinalRoutine(InfoWord word);
  void CheckWordHint();
  void ShowTip(std::string text);

  // --- Boosters (map_boosters.cpp) ------------------------------------------------------
  void HintRandom();
  void HintRandomDailyPuzzle();  // the daily target: first hidden cell of the first open word
  void HintChoose();             // bull's-eye mode: hidden cells highlighted and tappable
  void CloseHintChoose();
  // From HintChoose to CloseHintChoose: a tap on a cell is a shot, never a definition.
  bool BullseyeModeOpen() const { return bullseyeOpen_; }
  // Draws up to five hidden cells and stores them as shown at once (the caller's payment joins
  // the same store step); the launcher and shots that follow only show it.
  void Rocket();
  engine::Routine RocketRoutine(std::vector<Cell*> targets);
  // The hint button's idle nudge: armed 7 s by the end of a trace, disarmed by a press.
  void CheckShakeHint();
  void StopShakeHint();
  void ShakeHint();
  // Hidden answer cells in lstCellAll's order (what the boosters can reveal).
  std::vector<Cell*> HiddenAnswerCells() const;
  // Sets the three lock flags together.
  void SetBoosterLock();

  // --- Coins, butterflies, progress bar, tutorial focus (map_coins.cpp) --------------------
  void SetCoinAutoLayer();
  void SetRandomButterfly();
  void SetButterflyToCell();
  void CheckNumWordNoButter(const InfoWord& word);
  void ShowTip3WordNoButter();
  void SetProgressStart();
  void SetProgressBar();
  void SetFocusWord();
  void SetFocusWordCoin();
  void SetUnFocusWord();
  void SetButterLayerUp();
  void SetButterLayerDown();
  struct StarThresholds {
    int t1, t2, t3;
  };
  // From the number of answer words n: t3 = n - 3, t1 = t3 / 3 (truncated), t2 = 2 * t1.
  static StarThresholds StarThresholdsFor(int n);
  // How many of the three stars butterflyCollect has reached for totalWords.
  int StarsReached() const;
  // The first answer word in level order that is not complete, or null.
  const InfoWord* FirstOpenWord() const;
  // The first hidden cell of the first open word, or null (the butterfly's and daily hint's cell).
  Cell* FirstOpenCell();

  // --- Completion and leaving -----------------------------------------------------------
  void CheckCompleteLevel();
  void ShowComplete();
  engine::Routine ShowOffGrid();
  engine::Routine CellDown();
  void ShowOffBackClick();
  engine::Routine OffBackClick();
  // Moves the stored pointer past the level just completed (groupLv, idgroup, lv). At the
  // end of the catalogue the pointer stays on the last level and this returns false.
  bool AdvancePointer();
  // The daily branch of the level end: the host's result screen plays the settled result.
  void FinishDailyPuzzle();
  // Every answer square of the level shows its letter.
  bool LevelSolved() const;
  // Stores a solved level's outcome in one step, once per level: the pointer past it with
  // "LevelShow" and "MaxLevel", its found words cleared, and a first pass's bonus-word coins.
  // Called the moment the level is solved; the end sequence after it only shows it. A daily
  // puzzle's outcome is its settled result (SettleDailyPuzzle).
  void StoreLevelOutcome();
  bool OutcomeStored() const { return play_.outcomeStored(); }
  // Whether the stored outcome paid the bonus words' coins (a first pass).
  bool PaysBonusWords() const { return play_.paysBonusWords(); }

  // --- Look of the level in play ----------------------------------------------------------
  engine::Color ThemeColor() const { return themeColor_; }
  // Black letters from shown level 9 on and in the daily puzzle; white before.
  bool DarkLetters() const { return levelShow > 8 || isDailyPuzzle; }
  // The grid as the model holds it (board/model/grid.h): squares in lstCellAll's order.
  const model::Grid& GridState() const;
  // The cells of model squares (indices into lstCellAll).
  std::vector<Cell*> CellsAt(const std::vector<int>& squares) const;
  // The cell at column x, row y, or null outside the grid.
  Cell* CellAt(int x, int y) const;
  // The cells of an answer word in letter order (cells outside the grid are left out).
  std::vector<Cell*> CellsOf(const InfoWord& word) const;
  BtnChar* FindBtnChar(char letter) const;  // first unchosen button with that letter
  // The found answers through a cell, across before down (map_words.cpp).
  std::vector<std::string> FoundWordsAt(const Cell* cell) const;
  const Level* CurrentLevel() const { return haveLevel_ ? &level_ : nullptr; }
  // Counts every level start, so animations of a level left behind can tell.
  int levelGeneration() const { return generation_; }

  // The level in play (board/model/play.h): its answers with their found flags, its bonus
  // words and this visit's counts. Read it; only its own operations change it.
  const model::Play& play() const { return play_; }
  // For previews and tests that give back a visit's bonus words, counts or pointer.
  model::Play& RestorePlay() { return play_; }
  // A butterfly caught on a cell: counted and stored ("DailyButerCollect") inside the caller's
  // step; the new count.
  int CatchButterfly();
  // A cell's square shows its letter or no longer does (the cell reports it).
  void SetSquareShown(int square, bool shown) { play_.SetShown(square, shown); }

  // --- Board state ------------------------------------------------------------------------
  std::vector<Level> lstLevel;
  // The level pointer as the model holds it (read-only views of play().pointer()).
  const int& groupLv = play_.pointer().group;
  const int& idgroup = play_.pointer().member;
  const int& lv = play_.pointer().level;
  const int& levelShow = play_.pointer().levelShow;
  const bool& isDailyPuzzle = play_.pointer().daily;
  engine::View* cell = nullptr;  // cell template
  engine::View* zone = nullptr;
  engine::GridLayout* zoneLayout = nullptr;
  std::vector<std::vector<Cell*>> cellArr;  // [row][column]
  std::vector<Cell*> lstCellAll;
  std::vector<Cell*> lstCellAnswer;
  std::vector<std::string> lstMapPlaying;
  engine::Text* txtLevel = nullptr;
  engine::Text* txtMember = nullptr;
  engine::View* btnBonusWords = nullptr;
  engine::View* btnBullEyes = nullptr;
  engine::View* btnRocket = nullptr;
  // The wheel's backdrop disc when no game screen provides one (the host's disc wins).
  engine::Image* wheelDisc = nullptr;
  bool isPlaying = false;
  bool isMapLoaded = false;
  const bool& isLvPassed = play_.replay();  // a replay, as the model holds it
  bool isCircleDone = false;

  engine::View* circle = nullptr;  // holds the letter buttons
  engine::View* pivot = nullptr;
  engine::View* pos = nullptr;
  engine::View* btnChar = nullptr;  // letter button template
  std::vector<BtnChar*> lstBtnChar;
  std::vector<BtnChar*> lstBtnCharChoose;
  engine::View* trnsTxtChoose = nullptr;  // the traced word's holder: moved, scaled, shaken
  engine::Text* txtChoose = nullptr;
  engine::Image* groundTxtChoose = nullptr;
  engine::View* pos1 = nullptr;
  engine::View* pos2 = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::LineRenderer* line2 = nullptr;
  bool isChoosing = false;
  bool isCheckWord = false;
  bool isWordTrue = false;
  float playTimeCount = 0;

  std::string textCheck;
  int numBonus = 0;
  engine::View* trnsCharFly = nullptr;
  engine::RowLayout* trnsCharFlyLayout = nullptr;
  engine::View* trnsCharFly2 = nullptr;
  engine::View* charFly = nullptr;  // flying letter template

  bool isHint = false;
  bool isBull = false;
  bool isRocket = false;
  bool isShakeHint = false;
  engine::View* rocket = nullptr;          // launcher template (animation "Firework Fight")
  engine::View* fireworkRocket = nullptr;  // projectile template (carries a Trajectory)

  // Daily butterflies and the progress bar (views wired by the effects scene).
  // The daily progress as the model holds it (read-only views of play().dailyProgress()).
  const int& butterflyCollect = play_.dailyProgress().butterflies;
  const int& totalWords = play_.dailyProgress().words;
  int demWordNoButter = 0;
  engine::Image* progress = nullptr;
  engine::View* progressButterfly = nullptr;
  engine::Text* txtCount = nullptr;
  std::vector<engine::View*> lstStar;         // markers, each with a child Text
  std::vector<engine::View*> lstStarCollect;  // lit stars, one per marker
  engine::ParticleBurst* starEff = nullptr;
  engine::View* objPosMoveButter = nullptr;
  float distance = 0;
  float startPoint = 0;
  engine::View* groupStarResult = nullptr;
  std::vector<engine::View*> lstStarResult;
  std::vector<engine::View*> lstPosStarResult;

  int groupDone = 0;
  int memberDone = 1;
  int levelDone = 0;

  // Where the board calls the tutorials; never null (a do-nothing default until set).
  TutorialHooks* tutorial = nullptr;

  static const std::vector<std::string>& PraiseTexts();

 private:
  // map_layout.cpp
  bool ClampToCatalogue(int& group, int& member, int& level) const;
  void ResetBoardState();
  void AfterShowCircle();
  engine::Image* Disc() const;  // the game screen's wheel disc, else wheelDisc
  void SizeCell(Cell* c, float side) const;
  // Gives the cells of a stored cells list their revealed letters (only where they fit).
  void RestoreCells(const std::string& stored);
  void RestoreFoundWords();                           // the words of lstMapPlaying, shown again
  void StyleLevel(const std::string& groupColorKey);  // theme colour, trace lines, boosters
  // Stores the cells as shown, with `alsoShown` counted shown already, and the level's outcome
  // when that leaves nothing hidden; one store step.
  void SaveCells(const std::vector<Cell*>& alsoShown);
  // map_wheel.cpp
  void ChooseButton(BtnChar* btn);
  void ResetTracedWord();
  void ClearTracedWord();
  void FitTracedWord();
  void FadeTracedWord(float seconds, std::function<void()> then);
  void ShakeTracedWord(bool withSound);
  void PlayLetterTone(size_t length);
  // map_words.cpp
  void QuietReset();
  void PassTutorialWord(int tutorialStep);  // the word a tutorial step asked for was traced
  void ScheduleCompleteCheck();
  // Applies a new answer's outcome to the model and commits its step (with the level's outcome
  // when it was the last) in one transaction; returns what was applied.
  model::Applied RecordNewAnswer(const model::Outcome& outcome);
  std::vector<engine::View*> SpawnFlyingLetters(const std::string& word);
  engine::Routine FlyLettersIntoGrid(InfoWord word, std::vector<engine::View*> letters);
  engine::Routine OutcomeNewAnswer(model::Outcome outcome);
  void RecordBonusWord(const model::Outcome& outcome);
  void OutcomeFoundAnswer(int wordIndex);
  engine::Routine OutcomeBonusWord(model::Outcome outcome);
  void OutcomeBonusAgain();
  void OutcomeShortWord();
  void OutcomeRejected();
  // One store step's writes, inside the caller's transaction.
  static void CommitWrites(const model::StoreStep& step);
  void ControlsLeave();
  engine::Routine ShowTipRoutine(std::string text);
  // map_complete.cpp
  void FadeCaptions();
  // AdvancePointer's move on the pointer given, the store written as it moves.
  bool NextPointer(int& group, int& member, int& level);
  // map_daily.cpp: the stars, "DailyPuzzlePassed" and the coins in one step (nothing paid when
  // it was settled before); kept in dailyResult_ for the result screen.
  void SettleDailyPuzzle();
  // map_coins.cpp
  void ShadeAllAnswerCells();
  void PlaceProgressMarks();

  Level level_;
  bool haveLevel_ = false;
  engine::Color themeColor_ = engine::Color::white();
  int generation_ = 0;
  bool isSwapping_ = false;
  bool warnedCatalogueEnd_ = false;
  std::optional<daily::DailyResult> dailyResult_;
  bool bullseyeOpen_ = false;
  struct Pointer {
    int group = 0, member = 1, level = 0;
  };
  Pointer nextPointer_;
  engine::RoutineHandle showGridRoutine_;
};
