#pragma once
// One letter button of the wheel. The scene binds the button's pointer events to these
// handlers: press -> OnPointerDown, the held pointer entering -> SetTextChoose, release ->
// OnPointerUp. The tracing rules themselves live in MapManager.
#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class MapManager;

class BtnChar : public engine::Behaviour {
 public:
  void onEnable() override;

  void OnPointerDown();
  void SetTextChoose();
  void OnPointerUp();
  // Gives the button its letter, unchosen, in the level's letter colour.
  void SetBtnChar(const std::string& letter);
  // The shuffle flight from (sx, sy) to (ex, ey) in world units; the last mover ends the
  // shuffle.
  void MoveSwap(float sx, float sy, float ex, float ey, bool isLast);

  // The chosen look (white letter on the theme colour) and the plain look.
  void ShowChosen();
  void ShowUnchosen();

  // The board whose wheel holds the button (set as the wheel is laid out); the current one
  // otherwise.
  void SetBoard(MapManager* board) { board_ = board; }
  MapManager* owner() const;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  std::string str;
  engine::Image* img = nullptr;  // highlight disc behind the letter
  engine::Text* txtChar = nullptr;
  bool isChoose = false;

 private:
  MapManager* board_ = nullptr;
};
