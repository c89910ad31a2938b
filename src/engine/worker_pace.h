#pragma once
// How many threads the game's worker pools use, and a test hook that slows every worker job.
// Both come from the environment, read once:
//   CROSSWHEEL_WORKERS=N         (1-64) the size of each pool (level loading, HTTP);
//   CROSSWHEEL_WORKER_DELAY_MS=N (0-1000) every worker job sleeps N ms before it starts.
// A run must come out the same whatever they say; the determinism test checks that.
namespace engine {

// The pool size the environment names, else `fallback`.
int workerThreads(int fallback);
// Sleeps for the delay the environment names (nothing by default). Worker threads only.
void pauseInWorker();

}  // namespace engine
