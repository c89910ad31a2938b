#pragma once
// A small burst of coloured dots or stars flying out of the view's centre, pulled by gravity
// and fading over their life. Particle positions are layout units in the view's local space.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Particle {
  Vec2 position, velocity;
  float age = 0, lifetime = 1, size = 10, rotation = 0, spin = 0;
  Color color;
};

class ParticleBurst : public Component {
 public:
  enum class Shape { Dot, Star };
  int count = 24;
  std::vector<Color> colors{Color::white()};
  float speedMin = 300, speedMax = 900;  // layout units per second
  float angleMin = 0, angleMax = 360;    // degrees, counter-clockwise from +x
  Vec2 gravity{0, -1800};
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
  float sizeMin = 10, sizeMax = 24;
  float spinMax = 360;  // degrees per second, either way
  Shape shape = Shape::Dot;
  bool fade = true;
  bool playOnEnable = false;

  // Adds one burst (draws from engine::Random).
  void play();
  void clear() { particles_.clear(); }
  bool isAlive() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Opacity of a particle after fading.
  float alphaOf(const Particle& p) const;

  void onEnable() override;
  bool animates() const override { return true; }
  bool isAnimating() const override { return isAlive(); }
  void animate(float deltaTime, float unscaledDeltaTime) override;
  std::unique_ptr<Component> clone() const override;

 private:
  std::vector<Particle> particles_;
};

}  // namespace engine
