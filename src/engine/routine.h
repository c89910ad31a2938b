#pragma once
// Frame-stepped routines as C++20 coroutines, owned and run by a Behaviour:
//
//   engine::Routine Board::ShowGrid(int count) {      // parameters by value, always
//     co_await engine::wait(0.05f);                   // game seconds
//     co_await engine::waitRealtime(1.0f);            // unscaled seconds
//     co_await engine::nextFrame();
//     co_await engine::endOfFrame();                  // after this frame has been drawn
//     co_await engine::until([this] { return ready; });
//     co_await Flash();                               // a nested routine, run to its end
//   }
//   auto handle = startRoutine(ShowGrid(3));
//
// A routine does not run until started; startRoutine runs it at once up to its first wait.
// Waits resume in the routine phase of the frame (engine/app.h); wait(s) resumes in the first
// frame whose time() has reached the time of the wait plus s (wait(0) is the next frame).
// Finished nested routines resume their parents from the scheduler's loop, never by
// symmetric transfer, so many routines finishing at once cannot grow the stack.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class RoutineSet;
class Routine;

namespace detail {
enum class WaitKind {
  Start,
  GameTime,
  RealTime,
  NextFrame,
  EndOfFrame,
  Until,
  UntilOrTime,
  Child,
  Done
};
struct RoutineSlot;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::WaitKind wait = detail::WaitKind::Start;
    double until = 0;    // GameTime / RealTime / UntilOrTime (game time)
    uint64_t frame = 0;  // NextFrame / EndOfFrame
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> parent;
    detail::RoutineSlot* slot = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

  // co_await on a nested routine: the parent waits until the child has finished.
  struct ChildAwaiter {
    Handle child;
    Routine* owner;  // keeps the child frame alive for the duration of the await
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() & { return {h_, this}; }
  // Awaiting a temporary: the awaiter owns the child's frame.
  struct OwningChildAwaiter;
  OwningChildAwaiter operator co_await() &&;

 private:
  friend class RoutineSet;
  Handle h_;
};

struct Routine::OwningChildAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return routine.done(); }
  void await_suspend(Handle parent) noexcept {
    ChildAwaiter{routine.h_, &routine}.await_suspend(parent);
  }
  void await_resume() const noexcept {}
};
inline Routine::OwningChildAwaiter Routine::operator co_await() && { return {std::move(*this)}; }

// Awaitables.
struct WaitAwaiter {
  detail::WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct UntilAwaiter {
  std::function<bool()> predicate;
  std::optional<float> timeout;  // untilOrTimeout
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline WaitAwaiter wait(float seconds) { return {detail::WaitKind::GameTime, seconds}; }
inline WaitAwaiter waitRealtime(float seconds) { return {detail::WaitKind::RealTime, seconds}; }
inline WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0}; }
inline WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0}; }
// Goes on at once when the predicate already holds; otherwise checks it once per frame.
inline UntilAwaiter until(std::function<bool()> predicate) { return {std::move(predicate)}; }
// Goes on when the predicate holds or `seconds` of game time have passed. The predicate must
// change only inside a frame (game code, or a call posted to the main thread, which wakes a
// sleeping window): it is checked in every frame that runs, but asks for no frame of its own
// until the time-out.
inline UntilAwaiter untilOrTimeout(std::function<bool()> predicate, float seconds) {
  return {std::move(predicate), seconds};
}
inline UntilAwaiter waitWhile(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}

// A started routine, for stopRoutine. Copyable; stale handles are harmless.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct RoutineSlot {
  uint64_t id = 0;
  Routine root;
  Routine::Handle leaf;  // the innermost routine currently waiting
  bool running = false;
  bool cancelled = false;
};
}  // namespace detail

// The routines of one owner. Stopping the routine that is running right now (from inside
// itself) is deferred until it next suspends; its frames are then destroyed.
class RoutineSet {
 public:
  enum class Phase { Frame, EndOfFrame };
  RoutineSet() = default;
  RoutineSet(const RoutineSet&) : RoutineSet() {}  // copies of an owner start with none
  RoutineSet& operator=(const RoutineSet&) = delete;
  ~RoutineSet();

  RoutineHandle start(Routine routine);
  void stop(RoutineHandle handle);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  size_t size() const;
  // No routine left, not even one waiting to be swept away.
  bool empty() const { return slots_.empty(); }
  // Resumes every routine whose wait is over in this phase.
  void tick(Phase phase);
  // Real seconds until one of these routines must run: 0 when one runs in the next frame
  // (it waits a frame, a condition or is about to start), infinity when there is none.
  double secondsUntilDue() const;

 private:
  void run(detail::RoutineSlot& slot, Phase phase);
  void sweep();
  std::vector<std::unique_ptr<detail::RoutineSlot>> slots_;
  int ticking_ = 0;
  static inline uint64_t nextId_ = 1;
};

}  // namespace engine
