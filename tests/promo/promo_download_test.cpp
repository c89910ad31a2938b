// Promotion downloads against a loopback server: hashed names in the promotion folder, no
// second download of a cached file, the clean-up when the record changes, and failed or
// broken transfers that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/resources.h"
#include "framework/promo/promo_files.h"
#include "framework/promo/promo_manager.h"
#include "promo/promo_server.h"

namespace {

using framework::PromoManager;

const std::string kVideo(5000, 'v');
const std::string kImage(300, 'i');

class PromoDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lock lets a line arrive from another thread while logged() searches the list.
    engine::log::setSink([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(logMutex_);
      logLines_.emplace_back(line);
    });
    server_.file("/v/clip.mp4", kVideo);
    server_.file("/v/other.mp4", "other video");
    server_.file("/i/logo.png", kImage);
    server_.file("/gone.mp4", "not here", 404);
    server_.file("/big/huge.mp4", std::string(20000, 'h'));
    server_.chunkedFile("/chunked/huge.mp4", 20000);
    server_.routes().Get("/slow/late.mp4",
                         [this](const httplib::Request& req, httplib::Response& res) {
                           // The hit is counted before the sleep, so a test can tell that the
                           // request has arrived while its answer is still 300 ms away.
                           server_.count(req.path);
                           std::this_thread::sleep_for(std::chrono::milliseconds(300));
                           res.set_content("late", "application/octet-stream");
                         });
    // Each of these answers announces 5000 bytes and breaks off after `sent` of them, from nothing
    // at all to one byte short of whole.
    for (size_t sent : {size_t{0}, size_t{1}, size_t{2500}, size_t{4999}})
      server_.cutFile("/cut" + std::to_string(sent) + "/clip.mp4", 5000, sent);
    server_.start();
    // The flag is read at each call, so a test can bring the network back while a download pass is
    // waiting for it.
    promo_->isOnLocalNetwork = [this] { return onLan_; };
    promo_->EventOnDataDownloaded.add([this] { ++downloaded_; });
    promo_->EventOnDataChanged.add([this] { ++changed_; });
  }
  void TearDown() override {
    http_.shutdown();
    server_.stop();
    engine::current().dispatcher.runPending();
    // The sink captures the fixture, so it has to be removed before the fixture is destroyed.
    engine::log::setSink(nullptr);
  }

  std::string record(const std::string& video, const std::string& image,
                     const std::string& promo = "https://store.example/app") {
    // The values go in without escaping, so they must hold no quotes or backslashes.
    return R"({"actionType":"store","width":"640","height":"360","videoUrl":")" + video +
           R"(","imageUrl":")" + image + R"(","promoUrl":")" + promo + R"("})";
  }
  // Hands over a record and waits for its download pass to end.
  bool receive(const std::string& json) {
    // The count is taken before the record is handed over, so an earlier pass cannot satisfy the
    // wait: with one pass behind it, the wait is for the second. A refused record starts no pass,
    // hence the early return.
    const int before = downloaded_;
    if (!promo_->OnReceivePromoData(json)) return false;
    EXPECT_TRUE(promotest::runUntil(h_, [&] { return downloaded_ > before; }));
    return true;
  }
  std::vector<std::string> promoFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception. Directory order is unspecified, so the names are sorted for comparison.
    for (const auto& entry : std::filesystem::directory_iterator(promo_->promoFolder(), ec))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool logged(std::string_view needle) {
    std::lock_guard lock(logMutex_);
    return std::any_of(logLines_.begin(), logLines_.end(), [&](const std::string& line) {
      return line.find(needle) != std::string::npos;
    });
  }

  promotest::LoopbackServer server_;
  engine::HttpClient http_{1};
  PromoManager* promo_ = nullptr;
  test::Harness h_{[this](engine::View& scene) {
    promo_ = scene.addChild("Promo")->addComponent<PromoManager>(http_, h_.dataDir());
  }};
  bool onLan_ = true;
  int downloaded_ = 0, changed_ = 0;
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

TEST_F(PromoDownload, BothFilesLandUnderTheirHashedNames) {
  ASSERT_TRUE(receive(record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"))));
  // The names are spelled out rather than computed, so a change to the hash, which would no longer
  // find files cached earlier, fails here. The picture is stored as .api, not under its own .png.
  EXPECT_EQ(promoFiles(), (std::vector<std::string>{"1393659643.mp4", "3942835354.api"}));
  EXPECT_EQ(promo_->promoFolder(), h_.dataDir() / "promo");
  EXPECT_EQ(engine::readFile(promo_->promoFolder() / "1393659643.mp4"), kVideo);
  EXPECT_EQ(promo_->Data->VideoFileDownloaded, (promo_->promoFolder() / "1393659643.mp4").string());
  EXPECT_EQ(promo_->Data->ImageFileDownloaded, (promo_->promoFolder() / "3942835354.api").string());
  EXPECT_TRUE(promo_->IsDataReady());
  EXPECT_FALSE(promo_->IsDownloading());
  // The change is announced once for the record, not once for each of its files.
  EXPECT_EQ(changed_, 1);
}

TEST_F(PromoDownload, TheSameRecordTwiceDoesNotDownloadAgain) {
  const std::string json = record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"));
  ASSERT_TRUE(receive(json));
  // Called directly because an identical record is refused and starts no pass.
  EXPECT_FALSE(promo_->OnReceivePromoData(json));
  EXPECT_FALSE(promo_->IsDownloading());
  // Another record naming the same files finds them cached.
  ASSERT_TRUE(receive(record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"),
                             "https://store.example/elsewhere")));
  EXPECT_EQ(server_.hits("/v/clip.mp4"), 1);
  EXPECT_EQ(server_.hits("/i/logo.png"), 1);
  EXPECT_EQ(changed_, 2);
  EXPECT_TRUE(promo_->IsDataReady());
}

TEST_F(PromoDownload, ANewRecordCleansOnlyThePromotionFolder) {
  ASSERT_TRUE(receive(record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"))));
  // The player's own files beside it, whatever their extension, stay.
  std::ofstream(h_.dataDir() / "holiday.mp4") << "mine";
  std::ofstream(h_.dataDir() / "notes.api") << "mine";
  // This stands for a temporary file that an interrupted run could not remove; the next new record
  // has to sweep it out along with the old video and picture.
  std::ofstream(promo_->promoFolder() / "promodownload.temp.part-0badf00d") << "left by a kill";
  ASSERT_TRUE(receive(record(server_.url("/v/other.mp4"), "")));
  EXPECT_EQ(promoFiles(), (std::vector<std::string>{framework::promoCachedName("other", "mp4")}));
  EXPECT_TRUE(std::filesystem::exists(h_.dataDir() / "holiday.mp4"));
  EXPECT_TRUE(std::filesystem::exists(h_.dataDir() / "notes.api"));
  EXPECT_FALSE(promo_->Data->VideoFileDownloaded.empty());
  EXPECT_EQ(promo_->Data->ImageFileDownloaded, "");
  EXPECT_FALSE(promo_->IsDataReady());  // no picture in this record
}

// Each failure: logged, nothing under the final name, no temporary file, no path set, and
// the other file of the record still fetched after the wait.
TEST_F(PromoDownload, AFailedOrBrokenTransferLeavesNoFile) {
  // The cap lies between the good files (5000 and 300 bytes) and the huge ones (20000). One huge
  // file is also sent in chunks, where no length is announced and the excess only shows as the
  // bytes arrive.
  promo_->MaxDownloadBytes = 10000;
  std::vector<std::string> broken = {"/gone.mp4", "/big/huge.mp4", "/chunked/huge.mp4"};
  for (const char* cut : {"/cut0", "/cut1", "/cut2500", "/cut4999"})
    broken.push_back(std::string(cut) + "/clip.mp4");
  for (const std::string& path : broken) {
    SCOPED_TRACE(path);
    // A pass reports its end even when one of its files failed; otherwise this wait would run out.
    ASSERT_TRUE(receive(record(server_.url(path), server_.url("/i/logo.png"), path)));
    // At least one request, which leaves the number of attempts open.
    EXPECT_GE(server_.hits(path), 1);
    EXPECT_EQ(promoFiles(), (std::vector<std::string>{"3942835354.api"}));
    EXPECT_EQ(promo_->Data->VideoFileDownloaded, "");
    EXPECT_FALSE(promo_->Data->ImageFileDownloaded.empty());
    EXPECT_FALSE(promo_->IsDataReady());
  }
  EXPECT_TRUE(logged("promo: cannot download"));
  EXPECT_TRUE(logged("larger than 10000 bytes"));
}

TEST_F(PromoDownload, ARecordChangedMidDownloadWaitsForTheOldTransferAndKeepsNoneOfIt) {
  // Not through receive(), which would wait for this pass to end; the record has to change while
  // the pass is still running.
  ASSERT_TRUE(promo_->OnReceivePromoData(record(server_.url("/slow/late.mp4"), "")));
  // Waiting for the hit makes sure the transfer is really under way, not merely queued, when the
  // next record comes in.
  ASSERT_TRUE(promotest::runUntil(h_, [&] { return server_.hits("/slow/late.mp4") == 1; }));
  ASSERT_TRUE(receive(record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"))));
  EXPECT_EQ(downloaded_, 1);  // the stopped pass never reports
  EXPECT_EQ(promoFiles(), (std::vector<std::string>{"1393659643.mp4", "3942835354.api"}));
  EXPECT_TRUE(promo_->IsDataReady());
}

TEST_F(PromoDownload, AddressesThatAreNotHttpAreNeverFetched) {
  // The record itself is accepted and its pass ends normally, only without files.
  ASSERT_TRUE(receive(record("file:///etc/passwd", "ftp://x/logo.png")));
  EXPECT_TRUE(promoFiles().empty());
  EXPECT_EQ(promo_->Data->VideoFileDownloaded, "");
}

TEST_F(PromoDownload, DownloadsWaitForALocalNetwork) {
  onLan_ = false;
  ASSERT_TRUE(
      promo_->OnReceivePromoData(record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"))));
  // The record is accepted at once and it is the pass that waits: it still counts as downloading
  // after two seconds, with no request sent.
  h_.runFor(2.0);
  EXPECT_TRUE(promo_->IsDownloading());
  EXPECT_EQ(server_.hits("/v/clip.mp4"), 0);
  onLan_ = true;
  ASSERT_TRUE(promotest::runUntil(h_, [&] { return downloaded_ == 1; }));
  EXPECT_TRUE(promo_->IsDataReady());
}

TEST_F(PromoDownload, APromotionListIsFetchedAndAnEmptyOneChangesNothing) {
  server_.file("/list/empty.json", "[]");
  server_.file("/list/garbage.json", "<html>");
  std::string list(1, '[');
  list += record(server_.url("/v/clip.mp4"), server_.url("/i/logo.png"));
  // The empty object gives the list a second entry without any addresses, which must not keep the
  // full one from being used.
  list += ", {}]";
  server_.file("/list/one.json", list);
  // Each settles with its own trace: an answer served, or a line logged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/list/empty.json", ""},
      {"/list/garbage.json", "not a JSON object"},
      {"/list/missing.json", "no promotion list (HTTP 404)"},
  };
  for (const auto& [path, line] : cases) {
    promo_->FetchPromoData(server_.url(path));
    // An empty list logs nothing, so the served request is its only sign. The other cases wait for
    // their own line; the lines differ, so one left by an earlier case cannot end the wait early.
    ASSERT_TRUE(promotest::runUntil(
        h_, [&] { return line.empty() ? server_.hits(path) == 1 : logged(line); }));
    // A hit only proves that the server was asked. The extra frames give the answer time to reach
    // the manager before the check that it changed nothing; the condition merely counts calls and
    // turns true on the 31st.
    int frames = 0;
    promotest::runUntil(h_, [&] { return ++frames > 30; });
    EXPECT_FALSE(promo_->Data) << path;
  }
  EXPECT_EQ(changed_, 0);
  promo_->FetchPromoData(server_.url("/list/one.json"));
  ASSERT_TRUE(promotest::runUntil(h_, [&] { return downloaded_ == 1; }));
  EXPECT_TRUE(promo_->IsDataReady());
}

// Text that cannot be parsed is turned down on the spot, so there is no pass to wait for and Data
// stays unset.
TEST_F(PromoDownload, GarbageRecordsAreRefused) {
  EXPECT_FALSE(promo_->OnReceivePromoData("{not json"));
  EXPECT_FALSE(promo_->Data);
  EXPECT_TRUE(logged("not a JSON object"));
}

}  // namespace
