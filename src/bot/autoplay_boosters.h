#pragma once
// The bot's booster use, once per level: it presses a booster button as a player would, through
// the real input path, when the button is on screen and the booster can be paid for (stock,
// else coins). It prefers the rocket, then the bull's-eye (shot at a chosen hidden cell), and
// takes a random hint every third level; only while more letters are hidden than the booster
// shows, so the level still ends with a traced word. It never writes game state.
//
//   co_await autoplay::UseBoosters(scene, levelsPlayed, &boosterCounts, [this] { return timedOut();
//   }); line += ", " + autoplay::BoosterCountsText(boosterCounts);
#include <functional>
#include <string>

#include "bot/autoplay_scene.h"
#include "engine/routine.h"

namespace engine {
class View;
}  // namespace engine

namespace autoplay {

struct BoosterCounts {
  int hint = 0;
  int bullseye = 0;
  int rocket = 0;
};

// Runs at most one booster on the level in play and waits until its effect is over (the lock
// released). levelsPlayed picks the hint's turn; counts gains the booster actually used.
engine::Routine UseBoosters(Scene scene, int levelsPlayed, BoosterCounts* counts,
                            std::function<bool()> timedOut);

// A player's tap on `target`: press and release at its place on the canvas through the app's
// real input path, a frame apart.
engine::Routine Tap(engine::View* target);

// "boosters hint <h> bullseye <b> rocket <r>"
std::string BoosterCountsText(const BoosterCounts& counts);

}  // namespace autoplay
