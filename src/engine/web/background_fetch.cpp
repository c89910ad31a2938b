/*
 * Downloads a URL through the browser and stores the bytes as a file in the in-memory file system.
 * Both public functions share one script routine and one map keyed by target path, whether the
 * download starts at once or waits for a gesture.
 */
#include "engine/web/background_fetch.h"

#include <emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(void, cw_fetch_into_file, (const char* url, const char* file, bool afterGesture), {
  if (typeof window === 'undefined' || typeof FS === 'undefined') return;
  const fetches = Module.cwFetches || (Module.cwFetches = new Map());
  const from = UTF8ToString(url), target = UTF8ToString(file);
  const start = function() {
    // True means under way or done, so another call for the same target does nothing, even with a
    // different URL; a failure sets false and allows a retry.
    if (fetches.get(target)) return;
    fetches.set(target, true);
    fetch(from).then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function(bytes) {
      FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
      FS.writeFile(target + '.part', new Uint8Array(bytes));
      FS.rename(target + '.part', target);
    }).catch(function() {
      fetches.set(target, false);
    });
  };
  if (!afterGesture) return start();
  const gestures = ['pointerdown', 'touchend', 'keydown'];
  const later = function() {
    // One tap can raise both pointerdown and touchend; removing all the listeners at the first
    // keeps the timer from being set twice.
    gestures.forEach(function(name) { window.removeEventListener(name, later, true); });
    setTimeout(function() {
      const idle = window.requestIdleCallback || function(f) { setTimeout(f, 0); };
      idle(start, {timeout: 5000});
    }, 5000);
  };
  gestures.forEach(function(name) { window.addEventListener(name, later, true); });
});
// clang-format on

}  // namespace

void fetchIntoFile(const std::string& url, const std::string& file) {
  cw_fetch_into_file(url.c_str(), file.c_str(), false);
}

void fetchIntoFileAfterFirstGesture(const std::string& url, const std::string& file) {
  cw_fetch_into_file(url.c_str(), file.c_str(), true);
}

}  // namespace engine
