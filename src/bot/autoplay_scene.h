#pragma once
// The two objects of the game scene the bot plays through: the board and the screen
// controller. The scene builder hands them over when it adds the bot; the bot only reads them
// and presses what they show.
class MapManager;
class UIController;

namespace autoplay {

struct Scene {
  MapManager* board = nullptr;
  UIController* ui = nullptr;
};

}  // namespace autoplay
