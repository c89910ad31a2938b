// The page around the canvas (engine/web/platform_web.cpp): the frame loop's wake-up and
// fullscreen through the browser's Fullscreen API.
'use strict';
// Replaced by the frame loop once the game runs (cw_hand_over_to_browser).
var cwLoop = {wake() {}};
var cwPage = (function () {
  const root = document.documentElement;
  function enter() {
    if (!document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen().catch(() => {});
  }
  return {
    // Browsers grant fullscreen only inside the handler of a key press, click or touch.
    toggleFullscreen() {
      if (document.fullscreenElement)
        document.exitFullscreen().catch(() => {});
      else
        enter();
    },
    fullscreenOnFirstGesture() {
      const events = ['mousedown', 'keydown', 'touchend'];
      const once = (e) => {
        if (e.type === 'keydown' && e.key === 'Escape') return;  // Escape grants nothing
        for (const name of events) window.removeEventListener(name, once, true);
        enter();
      };
      for (const name of events) window.addEventListener(name, once, true);
    },
  };
})();
