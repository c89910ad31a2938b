/*
 * Keeps one atomic pointer to the current context and links each context to the one it replaced,
 * so they nest like a stack.
 */
#include "engine/engine_context.h"

#include <atomic>

#include "engine/asset_roots.h"

namespace engine {

namespace {

// Read by HTTP workers too, hence atomic.
std::atomic<EngineContext*> currentContext{nullptr};

}  // namespace

EngineContext::Activation::Activation(EngineContext* self) : previous(currentContext.load()) {
  currentContext.store(self);
}

EngineContext::EngineContext() : activation_(this) { resources.setRoots(defaultAssetRoots()); }

EngineContext::~EngineContext() {
  http.shutdown();
  EngineContext* self = this;
  // Hands back only if this context is still the current one; otherwise the newer one stays in
  // place.
  currentContext.compare_exchange_strong(self, activation_.previous);
}

EngineContext& current() {
  if (EngineContext* context = currentContext.load()) return *context;
  static EngineContext process;
  return process;
}

}  // namespace engine
