#pragma once
// One group row of the level list: the group's name, its range of level numbers, a medal once
// the group is passed, one tile per member, and the grid of level buttons of the unfolded
// member under the tiles.
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine
class MemberItem;

class GroupItem : public engine::Behaviour {
 public:
  // The unfolded grid: rows of three level buttons (three, so that a button drawn across a
  // third of the row keeps its wheel letters and a five-digit number readable in the
  // smallest window), the height of one row and the grid's width.
  static constexpr int kLevelColumns = 3;
  static constexpr float kLevelRowHeight = 120;
  static constexpr float kLevelGridWidth = kLevelRowHeight * kLevelColumns;
  static constexpr float kUnfoldSeconds = 0.2f;

  void update() override;  // the row's height follows its unfolding grid
  bool isAnimating() const override { return false; }

  void LoadGroupItem(int id);
  void ReLoadGroupItem();
  void LoadMemberClick(int idMember);
  void CloseGroup();

  int groupMember = 0;
  engine::Text* txtNameGroup = nullptr;
  engine::Text* txtLevelGroup = nullptr;
  engine::View* member = nullptr;      // template of a member tile
  engine::View* trnsMember = nullptr;  // parent of the tiles
  engine::View* level = nullptr;       // template of a level button
  engine::View* trnsLevel = nullptr;   // parent of the level buttons (a grid of kLevelColumns)
  int lvMin = 0;
  int lvMax = 0;
  std::vector<MemberItem*> lstMember;
  engine::Image* img = nullptr;  // the row's plate, with the four-corner gradient
  engine::View* medal = nullptr;
  // Scene plumbing: the part of the row above the level grid, and the grid's holder, whose
  // height follows trnsLevel's (scaled) height. The header's views sit in `face`, which the
  // list switches off while the row is scrolled well out of its window, so hundreds of rows
  // cost little to draw.
  engine::View* header = nullptr;
  engine::View* levelHolder = nullptr;
  engine::View* face = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  void UpdateMedal();
};
