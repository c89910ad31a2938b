#include "engine/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

TEST(Resources, SafeNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  for (const Case& c :
       {Case{"level_map", true}, Case{"levels/base_level_group_0_1", true},
        Case{"../etc/passwd", false}, Case{"/etc/passwd", false}, Case{"bg//x", false},
        Case{"", false}, Case{"bg/./x", false}, Case{"bg/", false}}) {
    EXPECT_EQ(engine::Resources::isSafeName(c.name), c.safe) << c.name;
  }
}

namespace {
void touch(const std::filesystem::path& file, const std::string& text = "x") {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}
}  // namespace

// Names resolve from the listings made when the roots are set: the first root wins (an
// artist's replacement), extensions are tried in their fixed order, folders never match.
TEST(Resources, ResolvesFromTheListingOfEachRoot) {
  enginetest::TempDir artist, shipped;
  touch(artist.path() / "bg/forest_1.png");
  touch(shipped.path() / "bg/forest_1.jpg");
  touch(shipped.path() / "levels/a.json");
  touch(shipped.path() / "levels/a.txt");
  touch(shipped.path() / "ospd");
  std::filesystem::create_directories(shipped.path() / "LevelDaily/1");
  engine::Resources res;
  res.setRoots({artist.path(), shipped.path()});

  EXPECT_EQ(res.path("bg/forest_1"), artist.path() / "bg/forest_1.png");
  EXPECT_EQ(res.path("levels/a"), shipped.path() / "levels/a.json");
  EXPECT_EQ(res.path("ospd"), shipped.path() / "ospd");
  EXPECT_FALSE(res.exists("LevelDaily/1"));
  EXPECT_FALSE(res.exists("levels/b"));
  EXPECT_FALSE(res.exists("../" + shipped.path().filename().string() + "/ospd"));

  // A file written after the listing is found once the roots are listed again.
  touch(shipped.path() / "levels/b.json", "{}");
  EXPECT_FALSE(res.exists("levels/b"));
  res.rescan();
  EXPECT_EQ(res.readText("levels/b"), "{}");
}

TEST(Resources, MissingRootListsNothing) {
  engine::Resources res;
  res.setRoots({"/nonexistent/cw-assets"});
  EXPECT_FALSE(res.exists("level_map"));
}

// A link to a file lists as that file; a link to a folder is not followed, so a loop of links
// or a link out of the asset folder adds nothing.
TEST(Resources, ListsLinkedFilesButNotLinkedFolders) {
  enginetest::TempDir root, outside;
  touch(outside.path() / "secret.json");
  touch(root.path() / "bg/forest_1.png");
  std::filesystem::create_symlink(outside.path() / "secret.json", root.path() / "bg/linked.json");
  std::filesystem::create_directory_symlink(outside.path(), root.path() / "out");
  std::filesystem::create_directory_symlink(root.path() / "bg", root.path() / "bg/loop");
  engine::Resources res;
  res.setRoots({root.path()});

  EXPECT_TRUE(res.exists("bg/forest_1"));
  EXPECT_EQ(res.path("bg/linked"), root.path() / "bg/linked.json");
  EXPECT_FALSE(res.exists("out/secret"));
  EXPECT_FALSE(res.exists("bg/loop/forest_1"));
}
