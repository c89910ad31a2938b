#pragma once
// Builds the reward popups of the screen controller: the free gift (with its table of
// chances), the watch-video coins behind the coin counter, the daily gift with its boxes and
// timer, and the templates of the rate prompt and the no-video notice; and wires them into the
// controller and the game screen's free gift button. Build after the settings popup, whose
// dimming layer they share.
#include <string>

namespace engine {
class View;
}
class UIController;
class UIGameScreen;

namespace scene {

struct RewardPages {
  std::string storePageUrl;  // empty: the controller's defaults
  std::string moreGamesUrl;
};

void BuildRewardPopups(engine::View& canvas, float canvasHeight, UIController* ui,
                       UIGameScreen* game, const RewardPages& pages = {});

}  // namespace scene
