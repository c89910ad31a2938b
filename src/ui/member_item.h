#pragma once
// One member tile of a group row: the member's thumbnail and name, locked (tinted, nameless,
// with a lock mark) until the member is reached; a press unfolds its levels.
#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class MemberItem : public engine::Behaviour {
 public:
  void LoadMember(int group, int id);
  // LoadMember again; after loading, the newest member unfolds itself.
  void MemberReload();
  void MemberOnClick();
  void SetTextChoose();
  void SetTextUnChoose();

  // Locked while its group is beyond "MaxGroup", or in "MaxGroup" at or after "MaxMember".
  static bool IsLocked(int group, int id);

  int idMember = 0;
  engine::Text* txtMember = nullptr;
  engine::Image* imgMember = nullptr;  // thumbnail; its view carries the tile's button
  int grouplv = 0;
  int lvMin = 0;
  int lvMax = 0;
  engine::View* imgLock = nullptr;
  engine::View* stroke = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;
};
