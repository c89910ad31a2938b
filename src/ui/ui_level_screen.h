#pragma once
// The level list: one scrolling list of group rows, built once while the game loads, with at
// most one member unfolded into its grid of level buttons. The screen controller shows and
// hides it; the board refreshes the furthest group's row after each completed level.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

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
  static UILevelScreen* Ins();

  void awake() override;
  void onEnable() override;  // shown: builds the list the first time, else pops it in
  void onDestroy() override;

  // Rebuilds every row from the catalogue and numbers the levels globally.
  void LoadUI();
  // The list opens from the main screen (background fades in, the list pops in, then the
  // newest member unfolds).
  void Open();
  // The panel fades to clrOut over 0.25 s as the list closes.
  void FadePanelOut();
  // At start-up: refresh the row of "MaxGroup", then hide the list 0.1 s later.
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

 private:
  void ReloadMaxGroupRow();
};
