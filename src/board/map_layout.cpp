// Starting a level: the reset, the grid size, the cells, the hidden letters, the restore of a
// level left half solved, and the grid's entry animation.
#include <algorithm>
#include <cstdint>
#include <string>

#include "board/board_host.h"
#include "board/btn_char.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/grid.h"
#include "board/pool.h"
#include "board/tile_look.h"
#include "board/tutorial_hooks.h"
#include "content/level_map_manager.h"
#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/accessibility.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

namespace {
// A damaged level file must not make the board allocate without bound.
constexpr int kMaxGridSide = 24;

std::vector<std::string> splitNonEmpty(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Every entry, empty ones included, as the stored cell string lists one per cell.
std::vector<std::string> splitAll(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// The level's answer entries as answers; a damaged entry is left out.
std::vector<InfoWord> levelAnswers(const std::vector<std::string>& entries) {
  std::vector<InfoWord> answers;
  for (const std::string& entry : entries) {
    auto word = InfoWord::Parse(entry);
    if (!word) {
      engine::log::warning("answer entry \"" + entry + "\" is not x,y,direction,word; skipped");
      continue;
    }
    answers.push_back(*word);
  }
  return answers;
}

void showIfKey(engine::View* button, const char* key) {
  if (button) button->setActive(prefs().getInt(key, 0) == 1);
}
}  // namespace

// --- Layout rules ----------------------------------------------------------------------

int MapManager::CheckResolutionFor(int width, int height) {
  if (width <= 0) return 535;
  return height / width >= 2 ? 670 : 535;
}

// The screen's own pixels: the play area is scaled to fit it, so a window at least twice as
// tall as wide has room for the larger grid.
int MapManager::CheckResolution() const {
  engine::Vec2 size =
      engine::current().app ? engine::current().app->screenSize() : engine::App::kDefaultCanvas;
  return CheckResolutionFor(static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f));
}

int MapManager::GridBaseSize(int columns, int rows, int resolution) {
  if (columns < 4 && rows < 3) return 400;
  if (columns < 4 && rows <= 5) return 500;
  return resolution;
}

int MapManager::GridCellSize(int columns, int rows, int base) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  if (rows >= columns) return base / rows;
  if (columns < 4) return base / columns;
  int s = base / rows;
  if (s * columns > 700) s = base / columns;
  return s;
}

// --- Starting a level --------------------------------------------------------------------

bool MapManager::ClampToCatalogue(int& group, int& member, int& level) const {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || catalogue->lstLevelAll.lstGroup.empty()) return false;
  LevelMapManager::Ins->ReachEndless(group, member);  // a generated block is listed on arrival
  const auto& groups = catalogue->lstLevelAll.lstGroup;
  int g = std::clamp(group, 0, static_cast<int>(groups.size()) - 1);
  // The nearest member with levels: the asked one clamped, else the closest after or before.
  auto hasLevels = [&](int gi, int mi) {
    const auto& members = groups[gi].lstMember;
    return mi >= 1 && mi <= static_cast<int>(members.size()) && !members[mi - 1].lstLevel.empty();
  };
  int m = std::clamp(member, 1, std::max(1, static_cast<int>(groups[g].lstMember.size())));
  if (!hasLevels(g, m)) {
    // Walk outwards from the asked group, both ways, for the first member that has levels.
    bool found = false;
    int groupCount = static_cast<int>(groups.size());
    for (int dist = 0; dist < groupCount && !found; ++dist) {
      for (int cand : {g + dist, g - dist}) {
        if (cand < 0 || cand >= groupCount || found) continue;
        for (int mi = 1; mi <= static_cast<int>(groups[cand].lstMember.size()); ++mi) {
          if (!hasLevels(cand, mi)) continue;
          g = cand;
          m = mi;
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
  }
  int count = static_cast<int>(groups[g].lstMember[m - 1].lstLevel.size());
  int l = std::clamp(level, 0, count - 1);
  if (g != group || m != member || l != level) {
    engine::log::warning("level " + std::to_string(group) + "/" + std::to_string(member) + "/" +
                         std::to_string(level) + " is not in the catalogue; opening " +
                         std::to_string(g) + "/" + std::to_string(m) + "/" + std::to_string(l));
  }
  group = g;
  member = m;
  level = l;
  return true;
}

void MapManager::ResetBoardState() {
  isShakeHint = isMapLoaded = isWordTrue = false;
  isRocket = isCircleDone = isHint = isBull = isCheckWord = isChoosing = false;
  numBonus = 0;
  bullseyeOpen_ = false;
  play_.SetReplay(false);
  dailyResult_.reset();
  isPlaying = true;
  SetSwap(false);
  play_.Start({}, false);
  lstCellAll.clear();
  lstCellAnswer.clear();
  lstBtnChar.clear();
  lstBtnCharChoose.clear();
  ResetTracedWord();
  trnsTxtChoose->setSortingOrder(1);
  if (trnsCharFlyLayout) trnsCharFlyLayout->setEnabled(true);
  if (trnsCharFly) Pool::Recycle(trnsCharFly);
  if (circle) Pool::Recycle(circle);
  if (line) line->setPositionCount(0);
  if (line2) line2->view()->setActive(false);
  BoardHost& host = CurrentBoardHost();
  if (!btnBonusWords) btnBonusWords = host.BonusListButton();
  if (!btnBullEyes) btnBullEyes = host.BullseyeButton();
  if (!btnRocket) btnRocket = host.RocketButton();
  for (engine::View* b : {btnBonusWords, btnBullEyes, btnRocket})
    if (b) b->setActive(false);
  PlaySound(SoundEffect::LevelStart);
}

void MapManager::LoadMap(int group, int member, int level, int shown) {
  // Whatever the level left behind was still animating must not touch this one.
  ++generation_;
  stopAllRoutines();
  cancelInvoke();
  if (!ClampToCatalogue(group, member, level)) {
    engine::log::error("no level to open: the catalogue is empty");
    isPlaying = false;
    haveLevel_ = false;
    return;
  }
  ResetBoardState();

  play_.Open({group, member, level, std::max(shown, 1), false});
  if (prefs().getInt("MaxLevel", 1) != levelShow) play_.SetReplay(true);

  const LevelMapManager& catalogue = *LevelMapManager::Ins;
  const GroupLevel* groupInfo = groupLv < static_cast<int>(catalogue.lstGroupLv.size())
                                    ? &catalogue.lstGroupLv[groupLv]
                                    : nullptr;
  std::string memberName;
  if (groupInfo && idgroup <= static_cast<int>(groupInfo->lstMember.size()))
    memberName = groupInfo->lstMember[idgroup - 1].a;
  // The captions were faded out by the last level's end; the game screen fades them in again
  // when it is shown, and they must not stay invisible when it is already up.
  if (txtLevel) {
    txtLevel->setText("LEVEL " + std::to_string(levelShow));
    engine::tween::kill(txtLevel);
    txtLevel->color = engine::Color::white();
  }
  if (txtMember) {
    txtMember->setText(memberName + " " + std::to_string(lv + 1));
    engine::tween::kill(txtMember);
    txtMember->color = engine::Color::white();
  }

  lstLevel = catalogue.lstLevelAll.lstGroup[groupLv].lstMember[idgroup - 1].lstLevel;
  level_ = lstLevel[lv];
  haveLevel_ = true;
  StyleLevel(groupInfo ? groupInfo->c : std::string());

  SetGridMap();
  SetCoinAutoLayer();
}

void MapManager::StyleLevel(const std::string& groupColorKey) {
  themeColor_ =
      LevelMapManager::Ins ? LevelMapManager::Ins->GetColor(groupColorKey) : engine::Color::white();
  for (engine::LineRenderer* l : {line, line2}) {
    if (!l) continue;
    l->startColor = l->endColor = themeColor_;
    l->view()->setSortingOrder(2);
  }
  showIfKey(btnRocket, "TutRocket");
  showIfKey(btnBullEyes, "TutBullEyes");
  showIfKey(btnBonusWords, "TutBonusWord");
}

MapManager::StoredPointer MapManager::ReadStoredPointer() {
  // A hand-edited or stale store may hold anything: each key is read within what the catalogue
  // has (one log line per mended key), and the shown number never runs ahead of the furthest.
  constexpr int32_t kMax = INT32_MAX - 1;  // leaves room for the advance past the last level
  static const std::vector<Group> kNoGroups;
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  const std::vector<Group>& groups = catalogue ? catalogue->lstLevelAll.lstGroup : kNoGroups;
  const int groupCount = static_cast<int>(groups.size());
  StoredPointer p;
  p.group = prefs().getIntInRange("Group", 0, std::max(0, groupCount - 1), 0);
  if (catalogue) LevelMapManager::Ins->ReachEndless(p.group, prefs().getInt("IdGroup", 1));
  const std::vector<Member>* members = p.group < groupCount ? &groups[p.group].lstMember : nullptr;
  const int memberCount = members ? static_cast<int>(members->size()) : 1;
  p.member = prefs().getIntInRange("IdGroup", 1, std::max(1, memberCount), 1);
  const int levelCount = members && p.member <= memberCount
                             ? static_cast<int>((*members)[p.member - 1].lstLevel.size())
                             : 1;
  p.level = prefs().getIntInRange("Level", 0, std::max(0, levelCount - 1), 0);
  const int32_t maxLevel = prefs().getIntInRange("MaxLevel", 1, kMax, 1);
  p.shown = prefs().getIntInRange("LevelShow", 1, maxLevel, 1);
  return p;
}

void MapManager::LoadNewLevel() {
  const StoredPointer p = ReadStoredPointer();
  LoadMap(p.group, p.member, p.level, p.shown);
}

// --- Grid ----------------------------------------------------------------------------------

void MapManager::SizeCell(Cell* c, float side) const {
  c->view()->setSize(side, side);
  for (const auto& child : c->view()->children()) child->setSize(side, side);
  // The revealed mark stays a dot in the corner, a fifth of the square, in every look.
  if (c->revealMark) {
    c->revealMark->setSize(side * 0.2f, side * 0.2f);
    c->revealMark->setLocalPosition(side * 0.33f, side * 0.33f);
  }
  if (c->txtChar) c->txtChar->fontSize = side * 0.62f;
  if (c->background) c->background->cornerRadius = side * 0.16f;
}

void MapManager::SetGridMap() {
  int columns = std::clamp(level_.c, 1, kMaxGridSide);
  int rows = std::clamp(level_.d, 1, kMaxGridSide);
  if (columns != level_.c || rows != level_.d)
    engine::log::warning("level grid " + std::to_string(level_.c) + "x" + std::to_string(level_.d) +
                         " is out of range; laid out as " + std::to_string(columns) + "x" +
                         std::to_string(rows));
  Pool::Recycle(zone);
  play_.Lay(columns, rows);
  cellArr.assign(rows, std::vector<Cell*>(columns, nullptr));
  zone->setSize(620, 500);
  int base = GridBaseSize(columns, rows, CheckResolution());
  int side = GridCellSize(columns, rows, base);
  zone->setSize(static_cast<float>(side * columns), static_cast<float>(side * rows));
  if (zoneLayout) {
    zoneLayout->cellSize = {static_cast<float>(side), static_cast<float>(side)};
    zoneLayout->columns = columns;
  }

  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      engine::View* v = Pool::GetObjInPool(*cell, zone);
      Cell* c = v->getComponent<Cell>();
      c->SetBoard(this);
      c->SetSquare(static_cast<int>(lstCellAll.size()));
      c->ResetCell();
      if (c->background) c->background->color = engine::Color::clear();
      v->setActive(true);
      engine::Vec3 p = v->localPosition();
      v->setLocalPosition({p.x, p.y, 0});
      v->setScale(0.0f);
      cellArr[y][x] = c;
      lstCellAll.push_back(c);
    }
  }
  if (zoneLayout) {
    // Placed once per level: a layout that ran every frame would hold the cells still
    // through their shakes and their fall at the end.
    zoneLayout->setEnabled(true);
    zoneLayout->apply();
    zoneLayout->setEnabled(false);
  }
  // Each square a little smaller than its slot, so the grid reads as separate tiles.
  const float tile = static_cast<float>(side) - std::max(4.0f, static_cast<float>(side) * 0.06f);
  for (Cell* c : lstCellAll) SizeCell(c, tile);

  play_.Start(levelAnswers(level_.e), isDailyPuzzle);
  SetActiveGridCell();
  int generation = generation_;
  invoke("SetWordGridCell", 0.3f, [this, generation] {
    if (generation == generation_) SetWordGridCell();
  });
}

Cell* MapManager::CellAt(int x, int y) const {
  if (y < 0 || y >= static_cast<int>(cellArr.size())) return nullptr;
  if (x < 0 || x >= static_cast<int>(cellArr[y].size())) return nullptr;
  return cellArr[y][x];
}

const model::Grid& MapManager::GridState() const { return play_.grid(); }

std::vector<Cell*> MapManager::CellsAt(const std::vector<int>& squares) const {
  std::vector<Cell*> cells;
  for (int s : squares)
    if (s >= 0 && static_cast<size_t>(s) < lstCellAll.size())
      cells.push_back(lstCellAll[static_cast<size_t>(s)]);
  return cells;
}

std::vector<Cell*> MapManager::CellsOf(const InfoWord& word) const {
  std::vector<Cell*> cells;
  bool vertical = word.IsVertical();
  for (int k = 0; k < static_cast<int>(word.word.size()); ++k) {
    Cell* c = vertical ? CellAt(word.x, word.y + k) : CellAt(word.x + k, word.y);
    if (c) cells.push_back(c);
  }
  return cells;
}

void MapManager::SetActiveGridCell() {
  // From level 9 (and in the daily puzzle) revealed letters are black, so a hidden square is a
  // light tile there, as the cell reset paints it; a dark tile would swallow the black letter.
  const HiddenTileLook look = HiddenTileLookFor(levelShow > 8 || isDailyPuzzle);
  for (const InfoWord& w : play_.answers())
    for (Cell* c : CellsOf(w))
      if (c->background) {
        c->background->color = look.face;
        c->background->outlineColor = look.rim;
        c->background->outlineWidth = HiddenTileRimWidth(accessibility::HighContrast());
      }
}

void MapManager::SetWordGridCell() {
  for (const InfoWord& w : play_.answers()) {
    bool vertical = w.IsVertical();
    for (int k = 0; k < static_cast<int>(w.word.size()); ++k) {
      Cell* c = vertical ? CellAt(w.x, w.y + k) : CellAt(w.x + k, w.y);
      if (!c) {
        engine::log::warning("answer " + w.word +
                             " runs outside the grid; its outside letters are left out");
        break;
      }
      c->SetTextOff(w.word.substr(k, 1));
      c->SetCoin(w.direct);
      lstCellAnswer.push_back(c);
    }
  }
  if (isDailyPuzzle) {
    // The day clock clears the daily board when a new day begins, so it is always today's.
    lstMapPlaying = splitNonEmpty(prefs().getString("MapDailyPlaying"));
    LoadMapDailyPlaying();
    // Left solved before its result was settled (by an older version): it is settled now,
    // and its result follows once the grid is up.
    if (LevelSolved()) StoreLevelOutcome();
    return;
  }
  if (prefs().getInt("GroupPlaying", 0) == groupLv &&
      prefs().getInt("MemberPlaying", 1) == idgroup && prefs().getInt("LevelPlaying", 0) == lv) {
    // On a first start nothing is in progress: the defaults name the first level, which starts
    // now and must be reported as started like any other.
    if (!prefs().hasKey("LevelPlaying"))
      GameContext::current().tracking().TrackLevelStart(lv, levelShow);
    lstMapPlaying = splitNonEmpty(prefs().getString("MapPlaying"));
    LoadMapPlaying();
    // Left solved (by an older version, or a store edited by hand): it is complete now, and
    // its end sequence follows once the grid is up.
    if (LevelSolved()) StoreLevelOutcome();
    return;
  }
  // The new level and its zeroed figures are one step.
  prefs().step([this] {
    prefs().setInt("GroupPlaying", groupLv);
    prefs().setInt("MemberPlaying", idgroup);
    prefs().setInt("LevelPlaying", lv);
    prefs().setString("MapPlaying", "");
    prefs().setString("CellPlaying", "");
    GameContext::current().tracking().TrackLevelStart(lv, levelShow);
  });
  lstMapPlaying.clear();
}

void MapManager::RestoreCells(const std::string& stored) {
  std::vector<std::string> entries = splitAll(stored);
  if (!entries.empty() && entries.size() != lstCellAll.size())
    engine::log::warning("stored cells list " + std::to_string(entries.size()) + " entries for " +
                         std::to_string(lstCellAll.size()) + " cells; applying what fits");
  size_t fit = std::min(entries.size(), lstCellAll.size());
  for (size_t k = 0; k < fit; ++k) {
    const std::string& e = entries[k];
    if (e.empty() || e == "-") continue;
    Cell* c = lstCellAll[k];
    // Only a cell that hides exactly that letter takes it: a store written for other content
    // must not put letters on empty squares or wrong letters into words.
    if (!c->isAnswer || !c->txtChar || c->txtChar->text() != e) continue;
    c->SetCellPlaying(e);
  }
}

// The found words of `lstMapPlaying` show their letters again; a text that is two answers
// restores its first occurrence.
void MapManager::RestoreFoundWords() {
  for (const std::string& found : lstMapPlaying) {
    const int answer = play_.RestoreFound(found);
    if (answer < 0) continue;
    const InfoWord& w = play_.answers()[static_cast<size_t>(answer)];
    std::vector<Cell*> cells = CellsOf(w);
    for (size_t k = 0; k < cells.size(); ++k) cells[k]->SetTextPlaying(w.word.substr(k, 1));
  }
}

void MapManager::LoadMapPlaying() {
  RestoreCells(prefs().getString("CellPlaying"));
  CheckWordHint();
  RestoreFoundWords();
}

void MapManager::LoadMapDailyPlaying() {
  RestoreCells(prefs().getString("CellDailyPlaying"));
  RestoreFoundWords();
  CheckWordHint();
  SetRandomButterfly();
}

void MapManager::SaveCellPlaying() { SaveCells({}); }

void MapManager::SaveCells(const std::vector<Cell*>& alsoShown) {
  auto shown = [&](const Cell* c) {
    return c->isCheck() || std::find(alsoShown.begin(), alsoShown.end(), c) != alsoShown.end();
  };
  std::string out;
  out.reserve(lstCellAll.size() * 2);
  for (const Cell* c : lstCellAll) {
    if (c->isAnswer && shown(c) && c->txtChar) {
      out += c->txtChar->text();
      out += ',';
    } else {
      out += "-,";
    }
  }
  const bool solved = haveLevel_ && !lstCellAnswer.empty() &&
                      std::all_of(lstCellAnswer.begin(), lstCellAnswer.end(), shown);
  // A reveal that shows the last hidden letter decides the level: stored in the same step, with
  // the coins of the revealed squares (and, when it finishes the daily puzzle, its butterfly).
  prefs().step([&] {
    prefs().setString(isDailyPuzzle ? "CellDailyPlaying" : "CellPlaying", out);
    for (Cell* c : alsoShown) {
      c->TakeCoin();
      if (solved && isDailyPuzzle) c->TakeButterfly();
    }
    if (solved) StoreLevelOutcome();
  });
}

// --- Entry animation ---------------------------------------------------------------------------

engine::Image* MapManager::Disc() const {
  if (engine::Image* disc = CurrentBoardHost().WheelDisc()) return disc;
  return wheelDisc;
}

void MapManager::ShowStartGame() {
  stopRoutine(showGridRoutine_);
  showGridRoutine_ = startRoutine(ShowGrid());
}

engine::Routine MapManager::ShowGrid() {
  co_await engine::wait(0.05f);
  if (isDailyPuzzle) {
    CurrentBoardHost().ShowDailyProgress();
    SetProgressStart();
  } else {
    CurrentBoardHost().HideDailyProgress();
  }
  engine::Image* disc = Disc();
  if (disc) {
    disc->color = disc->color.withAlpha(0);
    // The buttons are placed through the disc's transform, which must not be shrunk to
    // nothing by the last level's end while they are.
    engine::tween::kill(disc->view());
    disc->view()->setScale(1.0f);
  }
  SetCircleButtons();
  SetCirclePointerUp();
  if (levelShow == 1) tutorial->PlayTutFirstLevel();
  isCircleDone = true;
  if (disc) {
    disc->view()->setScale(0.0f);
    engine::Color later = CurrentBoardHost().WheelDiscColor(engine::Color{1, 1, 1, 0.22f});
    disc->color = DarkLetters() ? later : engine::Color::black().withAlpha(0.75f);
    int generation = generation_;
    engine::tween::scale(disc->view(), 1.0f, 0.5f)
        .ease(engine::Ease::OutBack)
        .onComplete([this, generation] {
          if (generation == generation_) AfterShowCircle();
        });
  } else {
    int generation = generation_;
    invoke("AfterShowCircle", 0.5f, [this, generation] {
      if (generation == generation_) AfterShowCircle();
    });
  }
  for (Cell* c : lstCellAll) {
    engine::tween::kill(c->view());
    if (!c->isAnswer) continue;
    c->view()->setScale(0.0f);
    engine::tween::scale(c->view(), 1.0f, 0.2f).ease(engine::Ease::OutSine);
    co_await engine::wait(0.005f);
  }
}

void MapManager::AfterShowCircle() {
  isMapLoaded = true;
  if (play_.outcomeStored()) ScheduleCompleteCheck();  // restored solved
  auto keyUnset = [](const char* key) { return prefs().getInt(key, 0) == 0; };
  if (levelShow == 3 && keyUnset("Tut2")) tutorial->PlayTut("Tut2");
  if (levelShow == 10 && keyUnset("Tut3")) tutorial->PlayTut("Tut3");
  if (levelShow == 12 && keyUnset("Tut4")) tutorial->PlayTut("Tut4");
  if (levelShow == 49 && keyUnset("TutRocket")) {
    if (btnRocket) btnRocket->setActive(true);
    tutorial->PlayTut("TutRocket");
  }
  if (levelShow == 21 && keyUnset("TutBullEyes")) {
    if (btnBullEyes) btnBullEyes->setActive(true);
    tutorial->PlayTut("TutBullEyes");
  }
  if (levelShow == 13 && keyUnset("Rate")) tutorial->ShowRate();
  if (isDailyPuzzle && keyUnset("TutDailyPuzzleGame1")) tutorial->PlayTut("TutDailyPuzzleGame1");
}
