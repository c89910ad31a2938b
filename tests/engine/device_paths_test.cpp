/*
 * Checks where the engine puts its per-user folders, how a locale name splits into language and
 * region, how a device identifier is made and stored, and that reachability can be overridden.
 * Folders and locale come from process-wide environment variables, so the tests change those
 * through ScopedEnv, which restores them in reverse order at scope end. Several DeviceInfo objects
 * pointed at one temporary folder show what is kept on disk rather than in the object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/device_info.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "temp_dir.h"

namespace {

// Sets (or, with nullptr, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string first, because setenv may invalidate the pointer getenv returned. An
    // unset variable leaves old_ empty, which differs from one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied, so the name must outlive the object; the callers here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Paths, XdgVariablesOrTheHomeDefaults) {
  enginetest::TempDir dir;
  // Neither folder is created here, so the directory checks at the end show that asking for a path
  // also creates it.
  const std::string home = (dir.path() / "home").string();
  const std::string xdg = (dir.path() / "xdg").string();
  ScopedEnv h("HOME", home.c_str());
  {
    // One case per variable: an absolute path is used, while an empty, a relative and an unset one
    // fall back to the defaults under HOME.
    ScopedEnv a("XDG_CONFIG_HOME", xdg.c_str());
    ScopedEnv b("XDG_DATA_HOME", "");
    ScopedEnv c("XDG_STATE_HOME", "relative/state");
    ScopedEnv d("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(engine::Paths::configDir(), dir.path() / "xdg" / "crosswheel");
    EXPECT_EQ(engine::Paths::dataDir(), dir.path() / "home" / ".local/share" / "crosswheel");
    EXPECT_EQ(engine::Paths::stateDir(), dir.path() / "home" / ".local/state" / "crosswheel");
    EXPECT_EQ(engine::Paths::cacheDir(), dir.path() / "home" / ".cache" / "crosswheel");
  }
  for (const auto& p :
       {dir.path() / "xdg/crosswheel", dir.path() / "home/.local/share/crosswheel",
        dir.path() / "home/.local/state/crosswheel", dir.path() / "home/.cache/crosswheel"}) {
    EXPECT_TRUE(std::filesystem::is_directory(p)) << p;
  }
}

TEST(DeviceInfo, LocaleParts) {
  struct Case {
    const char* value;
    const char* language;
    const char* region;
  };
  // Each part falls back on its own: "fr" keeps its language and takes US, "12_34" loses both and
  // gives en and US.
  for (const Case c :
       {Case{"en_US.UTF-8", "en", "US"}, Case{"de_DE", "de", "DE"},
        Case{"pt_BR.utf8@euro", "pt", "BR"}, Case{"fr", "fr", "US"}, Case{"C", "en", "US"},
        Case{"POSIX", "en", "US"}, Case{"", "en", "US"}, Case{"C.UTF-8", "en", "US"},
        Case{"sr_RS@latin", "sr", "RS"}, Case{"EN_gb", "en", "GB"}, Case{"12_34", "en", "US"}}) {
    const auto parts = engine::parseLocale(c.value);
    EXPECT_EQ(parts.language, c.language) << c.value;
    EXPECT_EQ(parts.region, c.region) << c.value;
  }
  ScopedEnv all("LC_ALL", nullptr);
  // Empty counts as unset, so the search goes on to LANG.
  ScopedEnv messages("LC_MESSAGES", "");
  ScopedEnv lang("LANG", "nb_NO.UTF-8");
  EXPECT_EQ(engine::DeviceInfo::language(), "nb");
  EXPECT_EQ(engine::DeviceInfo::region(), "NO");
  ScopedEnv all2("LC_ALL", "ja_JP");
  EXPECT_EQ(engine::DeviceInfo::language(), "ja");
}

TEST(DeviceInfo, IdentifierIsAVersion4UuidMadeOnceAndKept) {
  enginetest::TempDir dir;
  engine::DeviceInfo info;
  info.setDataDir(dir.path());
  const std::string id = info.uniqueIdentifier();
  EXPECT_TRUE(engine::DeviceInfo::isUuid(id)) << id;
  // In the 8-4-4-4-12 layout, index 14 (8+1+4+1) holds the version and index 19 the variant, whose
  // top bits 10 allow only 8, 9, a or b.
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;

  engine::DeviceInfo later;
  later.setDataDir(dir.path());
  EXPECT_EQ(later.uniqueIdentifier(), id);

  std::set<std::string> many;
  for (int i = 0; i < 100; ++i) many.insert(engine::DeviceInfo::newUuid());
  EXPECT_EQ(many.size(), 100u);

  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // next object reads it.
  std::ofstream(dir.path() / "device_id") << "not an id\n";
  engine::DeviceInfo fresh;
  fresh.setDataDir(dir.path());
  const std::string replaced = fresh.uniqueIdentifier();
  EXPECT_TRUE(engine::DeviceInfo::isUuid(replaced));
  EXPECT_NE(replaced, id);
  EXPECT_EQ(engine::readFile(dir.path() / "device_id").value_or(""), replaced + "\n");
}

TEST(DeviceInfo, WithoutADataFolderTheIdentifierLastsTheRunAndNothingIsWritten) {
  enginetest::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  // With no data folder set, a file written to a relative path would land in this empty folder and
  // be seen below.
  std::filesystem::current_path(dir.path());
  engine::DeviceInfo info;
  const std::string id = info.uniqueIdentifier();
  EXPECT_TRUE(engine::DeviceInfo::isUuid(id)) << id;
  EXPECT_EQ(info.uniqueIdentifier(), id);
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DeviceInfo, ReachabilityCanBeForced) {
  engine::DeviceInfo info;
  (void)info.isNetworkReachable();  // whatever this machine has, it answers without failing
  info.setNetworkReachableOverride(false);
  EXPECT_FALSE(info.isNetworkReachable());
  info.setNetworkReachableOverride(true);
  EXPECT_TRUE(info.isNetworkReachable());
}

}  // namespace
