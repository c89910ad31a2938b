#pragma once
// The system loading overlay: a dark full-canvas veil with "Loading..." that the advertisement
// layer shows while an ad is being prepared. It is made on first use under the UI canvas and
// then only shown and hidden; it draws above everything and swallows the pointer.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Text;
class View;
}  // namespace engine

class CanvasManager {
 public:
  // The UI canvas the overlay is made under (set by the scene); null: no overlay can be made.
  // Both live in the current game context.
  static engine::View*& canvas();
  static engine::View*& sSystemLoadingPopup();

  static void ShowSystemLoadingPopup(bool show);
};

class SystemLoadingPopup : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 1000;

  void awake() override;  // builds "Background" and "WaitText"
  void update() override;
  void onDestroy() override;

  // "Loading." and two more characters from the real time: t = seconds modulo 3, a "." for
  // t >= 1 and t >= 2, a space otherwise.
  static std::string TextAt(double realtimeSeconds);
  // 80 x (the smaller canvas side) / 1080, or 80 without a canvas.
  static float FontSizeFor(const engine::View* canvasView);

  engine::Text* waitText = nullptr;
};
