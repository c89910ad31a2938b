#pragma once
// The settings popup: a panel (its first child) with the music and sound switches and a close
// button. It has no behaviour of its own: the switches and the close button are the screen
// controller's handlers (BtnMusicPointerUp, BtnSoundPointerUp, BtnCloseSetting), and this
// component only names the parts for the scene and for keyboard play.
#include "engine/behaviour.h"

namespace engine {
class View;
}

class PopupSetting : public engine::Behaviour {
 public:
  engine::View* panel = nullptr;
  engine::View* btnMusic = nullptr;
  engine::View* btnSound = nullptr;
  engine::View* btnClose = nullptr;
};
