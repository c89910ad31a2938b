// The SDL back-end's screenshot run: the software renderer into an offscreen surface.
#include <algorithm>
#include <string>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/run_loops.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/time.h"
#include "engine/viewport.h"

namespace engine {

// Returns the exit code: 0 once the file is written, 1 when the target or the save fails.
int runScreenshot(App& app, const RunConfig& config) {
  // The earlier time wins: a shot at 5 s with a quit after 3 s is taken at 3 s.
  const double until =
      config.quitAfter ? std::min(config.screenshotAt, *config.quitAfter) : config.screenshotAt;
  stepUntil(app, until);
  OffscreenTarget target(config.window.width, config.window.height);
  if (!target.valid()) {
    log::error(target.error());
    return 1;
  }
  // Taken from the target's real size, and set before render() reads the canvas size.
  const Viewport viewport = Viewport::forOutput(target.width(), target.height());
  app.setCanvasSize({viewport.canvasWidth, viewport.canvasHeight});
  {
    // The block ends this renderer before the save, while the target it draws through still
    // exists.
    SdlRenderer renderer(target.renderer());
    renderer.letterbox = app.letterbox();
    renderer.render(app.root(), app.canvasSize());
  }
  if (!target.savePng(config.screenshotFile)) {
    log::error(target.error());
    return 1;
  }
  log::plain("screenshot at " + std::to_string(engine::current().time.time()) + " s written to " +
             config.screenshotFile.string());
  return 0;
}

}  // namespace engine
