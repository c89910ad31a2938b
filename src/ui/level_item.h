#pragma once
// One level button of an unfolded member: its global number in the middle of a small wheel
// of the level's letters; locked levels show only the number and do not respond.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class LevelItem : public engine::Behaviour {
 public:
  void LoadLevelItem(int idgroup, int idmember, int idlevel, int idshow);
  // Opens the level (only while the list is open): writes the pointer, hides the list.
  void LevelClick();

  int IdLevel = 0;      // level index inside the member
  int IdLevelShow = 0;  // 0-based global index
  int IdMember = 0;     // 0-based member index
  int IdGroup = 0;
  engine::Text* txtLevel = nullptr;
  engine::View* pivot = nullptr;
  engine::View* pos = nullptr;
  engine::View* txtChar = nullptr;  // template of one letter
  engine::View* groupChar = nullptr;
  // Scene plumbing: the button's disc, drawn in discColor while the level is open and
  // washed out while it is locked.
  engine::Image* disc = nullptr;
  engine::Color discColor = engine::Color::white();
  // A padlock over a locked level's number in high contrast, so locked and open levels differ
  // by more than the disc's colour.
  engine::View* lockMark = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  float numberFontSize_ = 0;  // the level number's size as built, before the text size
};
