#pragma once
// Builds the board's part of the game screen: the grid zone with its layout and the cell
// template, the wheel disc with the letter-button container, pivot and position marker, the
// letter-button template, the traced word with its plate and shake markers, both trace lines,
// the flying-letter holders and template, and the level and member captions. Returns the
// MapManager it wired (its wheelDisc, txtLevel and txtMember are the views the game screen
// takes as UIGameScreen::circle, txtLevel and txtMember).
namespace engine {
class View;
}
class MapManager;

// Layout of the board on the 1080-wide canvas (centre origin, y up).
struct BoardSceneLayout {
  float gridY = 300;        // centre of the grid zone
  float wheelY = -500;      // centre of the wheel
  float wheelRadius = 190;  // distance of the letters from the centre
  float discSize = 560;
  float tracedWordY = -140;  // the traced word above the wheel
  float levelCaptionY = 740;
  float memberCaptionY = 680;
};

MapManager* BuildBoardScene(engine::View& parent, const BoardSceneLayout& layout = {});
