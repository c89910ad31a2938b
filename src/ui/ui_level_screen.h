#pragma once
// The level list: one scrolling list of group rows, with at most one member unfolded into its
// grid of level buttons. The rows are built unseen, a few per frame, from the first time the
// screen is enabled (while the game loads), so no frame stalls however large the catalogue;
// only the rows near the list's window are drawn. The screen controller shows and hides it;
// the board refreshes the furthest group's row after each completed level.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Image;
class ScrollView;
class View;
}  // namespace engine
class GroupItem;
class MemberItem;

class UILevelScreen : public engine::Behaviour {
 public:
  // The one in the current game context; null while there is none.

  void awake() override;
  // The first time: hides the list and starts building its rows; later: pops the list in.
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;  // switches off the faces of rows scrolled well out of view
  bool isAnimating() const override { return false; }

  // Rebuilds every row from the catalogue at once and numbers the levels globally.
  void LoadUI();
  // Builds the rows still missing, at once (anything that needs the whole list calls it).
  void FinishRows();
  bool RowsBuilt() const { return rowsBuilt_; }
  // The list opens from the main screen (background fades in, the list pops in, then the
  // newest member unfolds).
  void Open();
  // The panel fades to clrOut over 0.25 s as the list closes.
  void FadePanelOut();
  // At start-up: refresh the row of "MaxGroup"; the list stays hidden until it is opened.
  void LoadGroupMaxFirst();
  void LoadGroupMaxOpen();      // after Open: refresh the row of "MaxGroup"
  void LoadGroupMaxGamePlay();  // after each completed level: the same
  void Off();                   // hides the scroll view

  // The scroll component of scrollView (null when there is none).
  engine::ScrollView* Scroll() const;
  // Scrolls the list so that row g starts at the top of the view (as far as it can).
  void ScrollToGroup(int g);

  engine::View* groupItem = nullptr;  // template of a group row
  engine::View* content = nullptr;    // parent of the rows inside the scroll view
  std::vector<GroupItem*> lstGroupItem;
  GroupItem* groupOpen = nullptr;
  MemberItem* memberOpen = nullptr;
  engine::View* scrollView = nullptr;
  bool isFirtLoadDone = false;
  engine::Image* panel = nullptr;
  engine::Color clrOut = engine::Color::white().withAlpha(0);
  engine::Image* Bg = nullptr;
  engine::Color clrBg = engine::Color::white();
  engine::View* btnBack = nullptr;      // the list's back button (the controller slides it)
  engine::View* stroke = nullptr;       // frame of the open member tile
  engine::View* strokeLevel = nullptr;  // frame of the furthest unlocked level

  // Rows built per frame while the list builds itself unseen.
  static constexpr int kRowsPerFrame = 16;
  // How far beyond the list's window a row still counts as in view, in layout units.
  static constexpr float kCullMargin = 400;

 private:
  void ReloadMaxGroupRow();
  void ResetRows();
  void AddRow(int g);
  void NumberLevels();
  // Rows of groups that gained members while the list was built (ui_level_screen_rows.cpp).
  void RefreshGrownRows();
  void CullRows();
  engine::Routine BuildRows();

  int nextRow_ = 0;  // the next group whose row is still to build
  bool rowsBuilt_ = false;
  bool building_ = false;  // BuildRows is under way
};
