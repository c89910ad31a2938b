// The Endless group after the shipped catalogue: listed block by block as the player reaches
// it, each block kept in the save folder, and a restart offering the kept levels (even when the
// generator would now make others).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/endless/endless_pictures.h"
#include "content/endless/endless_store.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/temp_dir.h"

namespace {

class EndlessCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    savedRoots_ = engine::current().resources.roots();
    engine::current().resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
    ASSERT_TRUE(engine::current().prefs.open(save_.path()));
  }
  void TearDown() override {
    engine::current().prefs.close();
    engine::current().resources.setRoots(savedRoots_);
    engine::log::setSink(nullptr);
  }
  static std::string text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  enginetest::TempDir save_;
  std::vector<std::filesystem::path> savedRoots_;
};

TEST_F(EndlessCatalogue, BlocksAreListedAsReachedAndKept) {
  LevelMapManager catalogue;
  ASSERT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();
  ASSERT_EQ(catalogue.lstGroupLv.size(), 79u);
  EXPECT_TRUE(catalogue.IsEndless(78));
  EXPECT_FALSE(catalogue.IsEndless(77));
  EXPECT_EQ(catalogue.lstGroupLv[78].a, "Endless");
  EXPECT_TRUE(catalogue.lstGroupLv[78].lstMember.empty()) << "nothing reached yet";

  catalogue.ReachEndless(77, 4);  // the last catalogue member: the first block is made ahead
  catalogue.ReachEndless(78, 3);  // beyond the next block: not offered
  EXPECT_TRUE(catalogue.lstGroupLv[78].lstMember.empty());
  catalogue.ReachEndless(78, 1);
  ASSERT_EQ(catalogue.lstGroupLv[78].lstMember.size(), 1u);
  const LevelMember& member = catalogue.lstGroupLv[78].lstMember[0];
  EXPECT_EQ(member.lc, 25);
  EXPECT_EQ(member.aa, 7001);
  EXPECT_EQ(member.bb, 7025);
  const auto& levels = catalogue.lstLevelAll.lstGroup[78].lstMember[0].lstLevel;
  ASSERT_EQ(levels.size(), 25u);
  EXPECT_EQ(levels.front().a, 7001);
  // Its pictures are drawn by the art tool and known to the picture set.
  const std::string picture = member.d.substr(0, member.d.size() - 4);
  EXPECT_EQ(picture, content::kEndlessPictures[0]);
  EXPECT_TRUE(catalogue.BGThumbnailData.Data.count(picture));
  for (std::string_view key : content::kEndlessPictures) {
    EXPECT_TRUE(engine::current().resources.exists("bg/" + std::string(key))) << key;
    EXPECT_TRUE(engine::current().resources.exists("thumb/" + std::string(key))) << key;
  }
  const auto kept = content::endlessBlockFile(save_.path(), 1);
  ASSERT_TRUE(std::filesystem::exists(kept));
  catalogue.ReachEndless(78, 1);  // reached again: nothing changes
  EXPECT_EQ(catalogue.lstGroupLv[78].lstMember.size(), 1u);
  catalogue.ReachEndless(78, 2);
  EXPECT_EQ(catalogue.lstLevelAll.lstGroup[78].lstMember[1].lstLevel.front().a, 7026);
}

TEST_F(EndlessCatalogue, ARestartOffersTheKeptLevelsEvenWhenTheGeneratorChanged) {
  std::vector<Level> first;
  {
    LevelMapManager catalogue;
    ASSERT_TRUE(catalogue.LoadLevelMap());
    catalogue.ReachEndless(78, 1);
    first = catalogue.lstLevelAll.lstGroup[78].lstMember.at(0).lstLevel;
  }
  // As if an older generator had made level 7001: its wheel in another order.
  std::vector<Level> older = first;
  std::reverse(older[0].b.begin(), older[0].b.end());
  ASSERT_FALSE(content::writeEndlessBlock(save_.path(), 1, older));
  const std::string kept = text(content::endlessBlockFile(save_.path(), 1));

  LevelMapManager restarted;
  ASSERT_TRUE(restarted.LoadLevelMap());
  ASSERT_EQ(restarted.lstGroupLv[78].lstMember.size(), 1u) << "listed from the save folder";
  const auto& levels = restarted.lstLevelAll.lstGroup[78].lstMember[0].lstLevel;
  ASSERT_EQ(levels.size(), first.size());
  EXPECT_EQ(levels[0].b, older[0].b);
  for (size_t i = 1; i < levels.size(); ++i) EXPECT_EQ(levels[i].e, first[i].e);
  restarted.ReachEndless(78, 1);
  EXPECT_EQ(text(content::endlessBlockFile(save_.path(), 1)), kept) << "never rewritten";
}

}  // namespace
