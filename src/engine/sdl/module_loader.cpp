// Finds a module beside the program, where an installed program keeps them, then, for a program
// inside the build tree it was built in (its test programs live in subfolders), in that tree.
#include "engine/sdl/module_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> moduleCandidates(const std::string& fileName) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::filesystem::path> out;
  if (ec) return out;
  out.push_back(self.parent_path() / fileName);
  out.push_back((self.parent_path() / CW_MODULES_FROM_BINARY / fileName).lexically_normal());
  // The build tree only for a program inside it: an installed game loads its own modules alone.
  const std::filesystem::path build =
      std::filesystem::weakly_canonical(std::filesystem::path(CW_MODULES_BUILD_DIR), ec);
  if (!ec &&
      std::mismatch(build.begin(), build.end(), self.begin(), self.end()).first == build.end())
    out.push_back(build / fileName);
  return out;
}

void* load(const std::string& fileName, const char* symbol, const char* missing) {
  std::string tried;
  for (const std::filesystem::path& file : moduleCandidates(fileName)) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      tried += (tried.empty() ? "" : "; ") + std::string(dlerror());
      continue;
    }
    if (void* entry = dlsym(handle, symbol)) return entry;
    tried += (tried.empty() ? "" : "; ") + file.string() + " has no " + symbol;
    dlclose(handle);
  }
  log::error("no module " + fileName + " (" + tried + "); " + missing);
  return nullptr;
}

}  // namespace

void* moduleEntry(const std::string& fileName, const char* symbol, const char* missing) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;  // a failed load is kept too: one line, once
  std::lock_guard lock(mutex);
  auto it = loaded.find(fileName);
  if (it == loaded.end()) it = loaded.emplace(fileName, load(fileName, symbol, missing)).first;
  return it->second;
}

}  // namespace engine
