/*
 * Spawns particles with random direction, speed, size and colour, then moves and ages them on each
 * animate call until their lifetime runs out. play only appends, so bursts can overlap, and new
 * particles start at the local origin. Opacity is not stored: alphaOf works it out from age.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_context.h"
#include "engine/random.h"

namespace engine {

void ParticleBurst::play() {
  for (int i = 0; i < count; ++i) {
    Particle p;
    float angle = engine::current().random.range(angleMin, angleMax) * 3.14159265358979f / 180.0f;
    float speed = engine::current().random.range(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = std::max(0.01f, engine::current().random.range(lifetimeMin, lifetimeMax));
    p.size = engine::current().random.range(sizeMin, sizeMax);
    p.spin = engine::current().random.range(-spinMax, spinMax);
    p.rotation = engine::current().random.range(0.0f, 360.0f);
    p.color = colors.empty() ? Color::white()
                             : colors[static_cast<size_t>(engine::current().random.range(
                                   0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
  }
}

float ParticleBurst::alphaOf(const Particle& p) const {
  if (!fade || p.lifetime <= 0) return p.color.a;
  // A particle 0.25 s into a 1 s life keeps 75% of its colour's alpha.
  return p.color.a * std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
}

void ParticleBurst::onEnable() {
  if (playOnEnable) play();
}

void ParticleBurst::animate(float deltaTime, float) {
  for (auto& p : particles_) {
    p.age += deltaTime;
    // Velocity changes before position, so this step's gravity already counts: from rest, -1800
    // over 0.1 s gives -180 and a move of -18.
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    p.rotation += p.spin * deltaTime;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

std::unique_ptr<Component> ParticleBurst::clone() const {
  auto c = std::make_unique<ParticleBurst>(*this);
  // The copy keeps the settings but starts with no live particles.
  c->particles_.clear();
  return c;
}

}  // namespace engine
