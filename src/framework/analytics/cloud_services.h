#pragma once
// The start-up of our local services, which the event-analytics sink, the remote configuration
// and push messaging wait for. Starting means checking that the services' folders are writable
// (sdk::checkDependencies). Callbacks wait in a list until the start-up succeeds, then each runs
// once, on the main thread; after a failure (logged) they keep waiting and the next
// CheckAndTryInit tries again.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class CloudServices {
 public:
  using Callback = std::function<void()>;

  explicit CloudServices(std::vector<std::filesystem::path> folders);

  // Main thread. Runs `callback` at once when the services are up, otherwise after the start-up.
  void CheckAndTryInit(Callback callback);
  bool HasInstance() const { return hasInstance_; }
  bool IsInitializing() const { return isInitializing_; }

 private:
  std::vector<std::filesystem::path> folders_;
  std::vector<Callback> EventOnInitSuccess;
  bool hasInstance_ = false;
  bool isInitializing_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
