#pragma once
// A flip-book: the target image shows the pictures of spriteList in turn, one pass taking
// playTime seconds. The picture follows the game clock, so every flip-book with the same
// timing runs in step.
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Image;
}

class UISpriteAnimPlay : public engine::Behaviour {
 public:
  std::vector<std::string> spriteList;  // picture resource names
  engine::Image* targetImage = nullptr;
  float playTime = 1.0f;       // seconds for one pass
  float playDeltaTime = 0.0f;  // seconds per picture, computed when created

  void awake() override;
  void update() override;
  // The picture shown at game time t.
  int IndexAt(double t) const;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override { map.remap(targetImage); }
};
