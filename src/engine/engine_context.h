#pragma once
// The engine's one context: the frame clock, the input of the frame, the random generator, the
// live tweens and the services a running game shares (preference store, packaged resources,
// HTTP client, device information, main-thread queue, the registry of live components).
// engine::current() is the one way to it. A context
// becomes current when it is made and hands back to the one before when it goes; with none
// alive, a context for the whole process is made on first use. A test that wants a clean
// engine makes its own and throws it away.
//
// Make and drop contexts on the main thread only. HTTP workers reach the current context's
// queue, so a context with requests in flight must stay current until they have answered.
#include "engine/device_info.h"
#include "engine/frame_pictures.h"
#include "engine/http_client.h"
#include "engine/input.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/render_style.h"
#include "engine/resources.h"
#include "engine/scene_registry.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

class App;

class EngineContext {
 public:
  EngineContext();
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

 private:
  // Makes the context current before the services below are built, so a service that asks
  // for another one while it is being made (the HTTP client asks for the queue) finds it.
  struct Activation {
    explicit Activation(EngineContext* self);
    EngineContext* previous;
  };
  Activation activation_;

 public:
  // The app running on this context, or null.
  App* app = nullptr;
  Time time;
  Input input;
  Random random;
  TweenManager tweens;
  // Built in this order and dropped in the reverse one: the HTTP client stops its workers
  // before the queue they post to goes.
  MainThreadDispatcher dispatcher;
  PrefsStore prefs;
  Resources resources;
  DeviceInfo device;
  SceneRegistry scenes;
  HttpClient http;
  // Pictures made while the game runs (video frames, downloaded ads), by name.
  FramePictures pictures;
  // What the renderer dresses the scene in; the game sets it from the player's settings.
  RenderStyle renderStyle;
};

// The current context: the innermost one alive, or the process's own when there is none.
EngineContext& current();

}  // namespace engine
