/*
 * Tests the picture cache end to end against an HTTP server on the loopback address. Each fixture
 * test builds a cache over its own temporary directory, fetches an address and steps the engine
 * loop until the request is no longer pending. The server counts requests per path, which is how a
 * test tells a download from an answer read out of the cache file. Its handlers run on the
 * server's threads while the cache and the loop run on the test's thread, so the counters sit
 * behind a mutex.
 */
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/EngineLoop.h"
#include "engine/math/Color.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "player/account/Holders.h"
#include "player/controller/PNGTextureImageCache.h"
#include "runtime/File.h"

namespace {

using Brask::Tezra::Player::PNGTextureImageCache;
using Brask::Tezra::Player::ResourceRequestStatus;

// A cache request is the shared resource request of a texture, so a caller that polls other
// resource requests polls it the same way.
static_assert(std::is_base_of_v<Brask::Tezra::Player::ResourceRequest<std::shared_ptr<Engine::Texture2D>>,
                                PNGTextureImageCache::PNGTextureResourceRequest>);

// A real 2x2 picture made by the engine's own encoder. The string is built from iterators because
// PNG data contains zero bytes, which would end a C string early.
std::string PngBytes() {
    Engine::Texture2D texture(2, 2);
    texture.SetPixel(0, 0, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    texture.SetPixel(1, 1, Engine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    std::vector<uint8_t> bytes = Engine::ImageEncoding::EncodeToPNG(texture);
    return std::string(bytes.begin(), bytes.end());
}

// Serves /image.png, /slow.png (answers once released), /huge.png, /notpng and 404 elsewhere; counts hits.
class ImageServer {
public:
    ImageServer() {
        // One pattern catches every path, so requests that end in 404 are counted as well.
        m_server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The inner block releases the lock before the answer is built, so a large body
                // does not hold up Hits.
                std::lock_guard lock(m_mutex);
                ++m_hits[request.path];
            }
            if (request.path == "/image.png") {
                response.set_content(PngBytes(), "image/png");
            } else if (request.path == "/huge.png") {
                // One byte over the limit, the smallest body that must be refused.
                response.set_content(std::string(PNGTextureImageCache::MaxDownloadBytes + 1, 'x'), "image/png");
            } else if (request.path == "/notpng") {
                // Answered with status 200, so only the content can make this download fail.
                response.set_content("<html></html>", "text/html");
            } else {
                response.status = 404;
            }
        });
        m_server.set_keep_alive_max_count(1);
        // Any free port will do, so parallel runs do not collide. Binding comes before the thread
        // starts because Url needs the port number.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Listening blocks, hence the thread. The constructor then waits until the server runs, so
        // the first fetch cannot arrive too early.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~ImageServer() {
        // Stop has to come first, as join waits for the listening call to return. A thread still
        // joinable at its destruction would end the process.
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(m_mutex);
        // Indexing adds a zero for a path that was never requested, so the answer is 0 and the
        // method cannot be const.
        return m_hits[path];
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

class ImageCacheTest : public ::testing::Test {
protected:
    ImageCacheTest() {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        m_directory =
            (std::filesystem::temp_directory_path() / ("tezra-img-cache-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        // Clears what a killed run with the same process id may have left; a missing directory is
        // no error.
        std::filesystem::remove_all(m_directory);
    }
    ~ImageCacheTest() override { std::filesystem::remove_all(m_directory); }

    // Returns true for a failed request as well as a good one, so callers check the status
    // afterwards. False means that 20 seconds went by, which keeps a stuck download from hanging
    // the run.
    bool StepUntilSettled(const std::shared_ptr<PNGTextureImageCache::PNGTextureResourceRequest>& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (request->status() == ResourceRequestStatus::Pending) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_loop.Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Caches are locals of the test bodies, so they are destroyed before the loop and the server.
    Engine::EngineLoop m_loop;
    std::string m_directory;
    ImageServer m_server;
};

TEST_F(ImageCacheTest, AnAddressFetchedTwiceBeforeTheDownloaderReachesItIsDownloadedOnceAndThenServedFromTheFile) {
    PNGTextureImageCache cache(m_directory);
    cache.Initialize();
    const std::string url = m_server.Url("/image.png");
    auto first = cache.FetchFromUrl(url);
    // The loop has not been stepped since the first fetch, so that request is still queued and is
    // handed out again.
    auto second = cache.FetchFromUrl(url);
    EXPECT_EQ(first, second);

    ASSERT_TRUE(StepUntilSettled(first));
    EXPECT_EQ(first->status(), ResourceRequestStatus::Ok);
    ASSERT_NE(first->value(), nullptr);
    EXPECT_EQ(first->value()->Width(), 2);
    EXPECT_EQ(m_server.Hits("/image.png"), 1);
    ASSERT_TRUE(Runtime::File::Exists(cache.CacheFilePath(url)));

    // With the file in place the new request is already settled on return, without a step of the
    // loop, and the hit count stays at 1.
    auto cached = cache.FetchFromUrl(url);
    EXPECT_NE(cached, first);
    EXPECT_EQ(cached->status(), ResourceRequestStatus::Ok);
    EXPECT_EQ(cached->value()->GetPixels(), first->value()->GetPixels());
    EXPECT_EQ(m_server.Hits("/image.png"), 1);
}

TEST_F(ImageCacheTest, AnAddressFetchedWhileItsDownloadRunsGetsANewRequestAndASecondDownload) {
    PNGTextureImageCache cache(m_directory);
    cache.Initialize();
    const std::string url = m_server.Url("/image.png");
    auto first = cache.FetchFromUrl(url);
    m_loop.Step(0.01);  // the downloader took it from the queue
    // The first download may already have written its file. Removing the directory makes sure the
    // second fetch is not served from it.
    std::filesystem::remove_all(m_directory);
    auto second = cache.FetchFromUrl(url);
    EXPECT_NE(first, second);
    ASSERT_TRUE(StepUntilSettled(first));
    ASSERT_TRUE(StepUntilSettled(second));
    EXPECT_EQ(m_server.Hits("/image.png"), 2);
}

TEST_F(ImageCacheTest, ACorruptCacheFileIsDeletedAndThePictureDownloadedAgain) {
    PNGTextureImageCache cache(m_directory);
    cache.Initialize();
    const std::string url = m_server.Url("/image.png");
    // Begins like a PNG but breaks off after a few bytes, so it cannot be decoded.
    Runtime::File::WriteAllBytes(cache.CacheFilePath(url), {0x89, 'P', 'N', 'G', 1, 2, 3});

    auto request = cache.FetchFromUrl(url);
    EXPECT_EQ(request->status(), ResourceRequestStatus::Pending);
    // The bad file is already gone when the fetch returns, before the loop has been stepped.
    EXPECT_FALSE(Runtime::File::Exists(cache.CacheFilePath(url)));
    ASSERT_TRUE(StepUntilSettled(request));
    EXPECT_EQ(request->status(), ResourceRequestStatus::Ok);
    EXPECT_EQ(m_server.Hits("/image.png"), 1);
    EXPECT_TRUE(Runtime::File::Exists(cache.CacheFilePath(url)));
}

TEST_F(ImageCacheTest, FailedDownloadsLeaveNoFileAndTheNextFetchQueuesAnotherDownload) {
    struct Case {
        std::string path;
    };
    for (const Case& c : {Case{"/missing.png"}, Case{"/huge.png"}, Case{"/notpng"}}) {
        PNGTextureImageCache cache(m_directory);
        cache.Initialize();
        const std::string url = m_server.Url(c.path);
        auto request = cache.FetchFromUrl(url);
        ASSERT_TRUE(StepUntilSettled(request)) << c.path;
        EXPECT_EQ(request->status(), ResourceRequestStatus::Failed) << c.path;
        EXPECT_EQ(request->value(), nullptr) << c.path;
        EXPECT_FALSE(Runtime::File::Exists(cache.CacheFilePath(url))) << c.path;

        auto again = cache.FetchFromUrl(url);
        // A failure is not remembered: the same address is pending again and reaches the server a
        // second time.
        EXPECT_EQ(again->status(), ResourceRequestStatus::Pending) << c.path;
        ASSERT_TRUE(StepUntilSettled(again)) << c.path;
        EXPECT_EQ(m_server.Hits(c.path), 2) << c.path;
    }
}

TEST_F(ImageCacheTest, AddressesThatAreNotHttpsFailWithoutADownload) {
    PNGTextureImageCache cache(m_directory);
    cache.Initialize();
    // The other tests fetch plain http from the loopback address, so that is accepted. Here http
    // to another host fails, and so does ftp even on the loopback address.
    for (const std::string url :
         {"http://example.org/image.png", "file:///etc/passwd", "ftp://127.0.0.1/a.png", "not an address"}) {
        auto request = cache.FetchFromUrl(url);
        // Two steps are enough because the refusal needs no network, so there is no waiting for a
        // settled state.
        m_loop.Step(0.01);
        m_loop.Step(0.01);
        EXPECT_EQ(request->status(), ResourceRequestStatus::Failed) << url;
    }
}

TEST(ImageCacheNames, FileNamesAreTheUpperCaseMd5OfTheUtf16UnitsSoLetterCaseAndPathSignsCannotChangeThePath) {
    EXPECT_EQ(PNGTextureImageCache::CacheFileName("https://x/A.png"), "AF7B792562D22BE15BC5A9E758D6947C");
    // Differs from the line above only in letter case, yet gives another digest. With upper-case
    // hex digits only, two names cannot clash on a file system that ignores case.
    EXPECT_EQ(PNGTextureImageCache::CacheFileName("https://x/a.png"), "F6C99F8968E8D890C1AD47D2128AC470");
    const std::string dotted = PNGTextureImageCache::CacheFileName("../../etc/passwd");
    // An MD5 digest has 16 bytes, written as two hex digits each. Dots and slashes of the address
    // cannot reach the file name.
    EXPECT_EQ(dotted.size(), 32u);
    EXPECT_EQ(dotted.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

}  // namespace
