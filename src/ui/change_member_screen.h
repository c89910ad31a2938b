#pragma once
// The short transition after the gift box at the end of a member: the finished member's
// picture shrinks and slides away, the next member's picture takes its place over the new
// group's colour, its name and level range appear, and the first level of that member opens.
// Made from its template each time and destroyed when it has faded out.
#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class ChangeMemberScreen : public engine::Behaviour {
 public:
  // Seconds from showing to the next level opening.
  static constexpr float kTotalTime = 4.0f;

  void onEnable() override;  // shown: set up and start the transition
  void ShowOff();            // fades out, then destroys the screen

  engine::Image* imgGroup = nullptr;
  engine::Image* imgOldMember = nullptr;
  engine::Image* imgNewMember = nullptr;
  engine::View* center = nullptr;
  engine::View* left = nullptr;
  engine::View* right = nullptr;
  engine::Text* txtGroup = nullptr;
  engine::Text* txtMember = nullptr;
  engine::Text* txtLv = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  engine::Routine Transition();
  void OpenNextLevel();
  int group_ = 0;   // "MaxGroup"
  int member_ = 1;  // "MaxMemberAll"
  bool started_ = false;
};
