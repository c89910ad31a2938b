#pragma once
// The rate prompt: five stars and a rate button that stays disabled until a star is tapped.
// Rating stores "Rate" = 1 (never asked again) and opens the game's store page; closing leaves
// "Rate" at 0, so the prompt comes again at its next occasion. Each prompt is a copy of its
// template, destroyed when it closes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Button;
class Image;
class View;
}  // namespace engine

class UIController;

class PopupRate : public engine::Behaviour {
 public:
  void awake() override;     // binds this copy's stars and buttons
  void onEnable() override;  // every star off, the rate button disabled

  void BtnStarClick(int id);  // stars 1 to id light up
  void BtnRateClick();
  void BtnExitClick();
  void BtnPointerDown(engine::Image* img);
  void BtnPointerUp(engine::Image* img);
  bool isClosing() const { return closing_; }

  std::vector<engine::Image*> lstStar;  // left to right
  engine::Button* btnRate = nullptr;
  engine::Button* btnExit = nullptr;
  engine::View* panel = nullptr;
  // Tints of the star picture: its own colours when lit, a faint shadow of it when not.
  engine::Color imgOn = engine::Color::white();
  engine::Color imgOff = engine::Color::black().withAlpha(0.16f);
  // What rating opens (the store page); set on the template, kept by its copies.
  std::function<void()> onRated;
  // The controller whose dim it shares and whose notice thanks the player; set on the
  // template by the scene builder, kept by its copies.
  UIController* controller = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  void close();
  bool bound_ = false;
  bool closing_ = false;
};
