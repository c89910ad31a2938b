#pragma once
// The start-up check of our local services: they can run when each of their folders exists (it
// is made when missing) and takes a new file. The answer comes back through the main-thread
// dispatcher, in a later frame, the way an outside SDK's start-up completes.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class DependencyStatus { Available, UnavailableFolder };

const char* dependencyStatusName(DependencyStatus status);

// `detail` names the folder that failed.
DependencyStatus checkDependencies(const std::vector<std::filesystem::path>& folders,
                                   std::string* detail = nullptr);

void checkAndFixDependenciesAsync(
    std::vector<std::filesystem::path> folders,
    std::function<void(DependencyStatus status, const std::string& detail)> done);

}  // namespace sdk
