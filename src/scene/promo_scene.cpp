/*
 * Adds the cross promotion to a game scene that is already built. One GamePromo component receives
 * the list address and its callbacks, and the views it drives are built hidden. The movie reaches
 * the promotion through a pointer captured in a callback, while the tile's PromoEntry holds the
 * promotion itself. Without game.ui there is no movie callback, and without game.main there is no
 * tile.
 */
#include "scene/promo_scene.h"

#include <memory>
#include <utility>

#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"
#include "game/engine_promo_surface.h"
#include "game/game_promo.h"
#include "scene/game_scene.h"
#include "scene/ui_widgets.h"
#include "ui/canvas_manager.h"
#include "ui/fullscreen_movie.h"
#include "ui/promo_entry.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::View;
using namespace scene::ui;

// The black root fills the canvas and blocks raycasts, so presses do not fall through to the
// screens below. Its button reacts to pointer down, not to a finished click, and calls Cancel.
FullscreenMovie* buildMovie(View& canvas) {
  View* root = canvas.addChild("FullscreenMovie");
  root->setSize(canvas.size());
  root->setSortingOrder(FullscreenMovie::kSortingOrder);
  root->setBlocksRaycasts(true);
  addImage(root, Color::black());
  auto* movie = root->addComponent<FullscreenMovie>();
  root->addComponent<engine::Button>()->onPointerDown.add(movie, &FullscreenMovie::Cancel);
  View* screen = root->addChild("Screen");
  screen->setSize(canvas.size());
  movie->picture = addImage(screen, Color::white());
  movie->picture->preserveAspect = true;
  // The picture starts disabled because an enabled white image would cover the black root before
  // there is a frame to show.
  movie->picture->setEnabled(false);
  movie->screen = screen->addComponent<engine::video::VideoSurface>();
  root->setActive(false);
  return movie;
}

void buildEntry(View& mainScreen, GamePromo* promo) {
  View* holder = mainScreen.addChild("CrossPromo");
  auto* entry = holder->addComponent<PromoEntry>();
  entry->promo = promo;
  // Beside the daily puzzle button, in the lower right corner.
  View* tile = holder->addChild("BtnCrossPromo");
  tile->setLocalPosition(375, -620);
  tile->setSize(230, 290);
  addShadow(tile, {0, 20}, {210, 210}, ImageShape::RoundedRect, 40, 10);
  View* plate =
      addShape(tile, "Plate", {0, 20}, {210, 210}, Color::white(), ImageShape::RoundedRect, 40);
  plate->getComponent<engine::Image>()->outlineWidth = 8;
  plate->getComponent<engine::Image>()->outlineColor = kGold;
  View* picture = addShape(tile, "ImgPromo", {0, 20}, {170, 170}, Color::white());
  picture->getComponent<engine::Image>()->preserveAspect = true;
  entry->picture = picture->getComponent<engine::Image>();
  View* label = addShape(tile, "Label", {0, -110}, {230, 64}, kGold, ImageShape::RoundedRect, 32);
  addLabel(label, "Caption", "NEW GAME", 36, {0, 2}, {220, 56}, kInk);
  tile->addComponent<engine::Button>()->onClick.add(entry, &PromoEntry::BtnPromoOnClick);
  // Hides the tile but not its holder, so the view that carries the PromoEntry stays active and
  // the entry can turn the tile on through entry->tile.
  tile->setActive(false);
  entry->tile = tile;
}

}  // namespace

GamePromo* BuildCrossPromo(View& sceneRoot, const GameScene& game, std::string listUrl,
                           const std::filesystem::path& saveFolder) {
  View* promoView = sceneRoot.addChild("CrossPromo");
  auto* promo = promoView->addComponent<GamePromo>(engine::current().http, saveFolder);
  promo->listUrl = std::move(listUrl);
  promo->makeVideoSurface = [] { return std::make_unique<EnginePromoSurface>(); };
  promo->showLoadingOverlay = [](bool shown) { CanvasManager::ShowSystemLoadingPopup(shown); };
  if (game.ui) {
    FullscreenMovie* movie = buildMovie(*game.ui->view());
    // The callback keeps a plain pointer, so the movie's view must live as long as the promotion
    // can call it.
    promo->playFullscreenMovie = [movie](const std::filesystem::path& file,
                                         std::function<void()> done) {
      movie->Play(file, std::move(done));
    };
  }
  if (game.main) buildEntry(*game.main->view(), promo);
  return promo;
}

}  // namespace scene
