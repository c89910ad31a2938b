// Where an installed or staged binary finds its assets, and the build tree's fallback.
#include "engine/asset_roots.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(AssetRoots, AnInstalledBinaryFindsTheAssetsBesideIt) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const fs::path stage = fs::temp_directory_path() / ("cw-stage-" + std::to_string(::getpid()));
  fs::create_directories(stage / "usr/bin");
  // The binary itself is not created: the answer depends on its path and on whether the assets
  // folder exists.
  EXPECT_EQ(engine::installedAssetsFor(stage / "usr/bin/crosswheel"), std::nullopt);
  fs::create_directories(stage / "usr/share/crosswheel/assets");
  EXPECT_EQ(engine::installedAssetsFor(stage / "usr/bin/crosswheel"),
            stage / "usr/share/crosswheel/assets");
  fs::remove_all(stage);
}

TEST(AssetRoots, TheBuildTreeUsesItsTwoFolders) {
  // The comparison includes order, so the generated folder must come before the source folder.
  const std::vector<fs::path> expected = {CW_GENERATED_ASSETS, CW_SOURCE_ASSETS};
  EXPECT_EQ(engine::defaultAssetRoots(), expected);
}

}  // namespace
