#pragma once
// Easing curves: f(0) = 0 and f(1) = 1 for every curve; Back and Elastic overshoot between.
#include <array>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The one easing for every tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);
std::string_view easeName(Ease ease);
const std::array<Ease, 25>& allEases();

}  // namespace engine
