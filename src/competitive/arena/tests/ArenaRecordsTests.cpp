// The arena's player and leaderboard records, their keys, the backend
// response wrapper and the web-hook logger.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "competitive/arena/ArenaBackendResponse.h"
#include "competitive/arena/SlackLogger.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/ports/competitive/ArenaRecords.h"

namespace {

using namespace Brask::Tezra::Competitive::Arena;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

TEST(WeeklyLeaderboardKey, EqualMembersAreEqualAndHashAlike) {
    // The id has 1 in its upper 32 bits and 5 in its lower 32, so both halves take part in the
    // hash.
    const WeeklyLeaderboardKey a(0x100000005LL, WeeklyLeaderboardKeyspace(LeagueName::Gold, 2, 40));
    const WeeklyLeaderboardKey b(0x100000005LL, WeeklyLeaderboardKeyspace(LeagueName::Gold, 2, 40));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // (1 ^ 5) + (3 + 2 + 40)
    EXPECT_EQ(a.GetHashCode(), 4 + 45);
    EXPECT_NE(a, WeeklyLeaderboardKey(0x100000005LL, WeeklyLeaderboardKeyspace(LeagueName::Gold, 2, 41)));
    // Same lower half but an upper half of 0: equality has to compare the whole 64-bit id. A
    // comparison cut to 32 bits would take the two keys for one.
    EXPECT_NE(a, WeeklyLeaderboardKey(5, WeeklyLeaderboardKeyspace(LeagueName::Gold, 2, 40)));
    // The set finds b through its hash and then through equality, although only a was inserted.
    std::unordered_set<WeeklyLeaderboardKey> keys{a};
    EXPECT_TRUE(keys.contains(b));

    // Sums wrap instead of overflowing.
    const WeeklyLeaderboardKeyspace big(LeagueName::Master, INT32_MAX, 1);
    // INT32_MAX + 1 wraps to INT32_MIN, and the league's own value adds the 9.
    EXPECT_EQ(big.GetHashCode(), INT32_MIN + 9);
    // Both halves of -1 have all their bits set, so their exclusive-or is 0 and the keyspace's
    // hash is left unchanged.
    EXPECT_EQ(WeeklyLeaderboardKey(-1, big).GetHashCode(), INT32_MIN + 9);
}

// Which constructor runs decides the outcome: an error makes the response unsuccessful, a value
// makes it successful. Response() can be read in both cases, and after an error it returns a
// default player with rating 0 and no id.
TEST(ArenaBackendResponse, FromAnErrorIsUnsuccessfulWithADefaultValue) {
    Brask::Tezra::Online::DetailedErrorResponse error;
    error.message = "no season";
    const ArenaBackendResponse<ArenaPlayer> failed(error);
    EXPECT_FALSE(failed.IsSuccessful());
    EXPECT_EQ(failed.Response().SkillRating, 0);
    EXPECT_FALSE(failed.Response().PlayerId.has_value());
    ASSERT_TRUE(failed.Error().has_value());
    EXPECT_EQ(failed.Error()->message, "no season");

    ArenaPlayer player;
    player.SkillRating = 1200;
    const ArenaBackendResponse<ArenaPlayer> ok(player);
    EXPECT_TRUE(ok.IsSuccessful());
    EXPECT_EQ(ok.Response().SkillRating, 1200);
    EXPECT_FALSE(ok.Error().has_value());
}

TEST(ArenaRecords, AbsentListsAreLeftOutAndReadBackAbsent) {
    SeasonInfoResponse info;
    info.Season.Id = 7;
    info.PlayerPosition = 12;
    const std::string text = Runtime::Json::Serialize(info, WireJsonSettings);
    // The key itself must be missing, not written as null or as an empty list.
    EXPECT_EQ(text.find("Leaderboard"), std::string::npos);
    const auto back = Runtime::Json::Deserialize<SeasonInfoResponse>(text, WireJsonSettings);
    EXPECT_FALSE(back.Leaderboard.has_value());
    EXPECT_EQ(back.Season.Id, 7);
    EXPECT_EQ(back.PlayerPosition, 12);

    // Written by hand rather than by the serializer, so it checks reading alone: the league is
    // parsed from its name, and the SeasonRewards list that is not in the text comes back absent.
    const auto result = Runtime::Json::Deserialize<PlayerSeasonResult>(
        R"({"EndedSeasonId":3,"PlayerLeague":"Emerald","PlayerLeagueRank":2,"TopPlayers":[{"Player":{"Name":"Ana"},"Score":90,"Rank":1}]})",
        WireJsonSettings);
    EXPECT_EQ(result.PlayerLeague, LeagueName::Emerald);
    ASSERT_TRUE(result.TopPlayers.has_value());
    EXPECT_EQ(result.TopPlayers->at(0).Player.Name, "Ana");
    EXPECT_FALSE(result.SeasonRewards.has_value());

    ArenaPlayer player;
    player.LeagueName = LeagueName::Bronze;
    player.WeeklyLeaderboardId = WeeklyLeaderboardKey(9, WeeklyLeaderboardKeyspace(LeagueName::Bronze, 1, 4));
    const auto again =
        Runtime::Json::Deserialize<ArenaPlayer>(Runtime::Json::Serialize(player, WireJsonSettings), WireJsonSettings);
    // The leaderboard key is a nested record, and comparing it as a whole covers the id as well as
    // the league, rank and last number of its keyspace.
    EXPECT_EQ(again.WeeklyLeaderboardId, player.WeeklyLeaderboardId);
    EXPECT_NE(Runtime::Json::Serialize(player, WireJsonSettings).find(R"("LeagueName":"Bronze")"), std::string::npos);
}

// Runs the main thread's posted work until `task` ends (false after 20 s).
bool Finish(const Runtime::Task<void>& task) {
    // A steady clock is not affected by changes to the system time, and the limit turns a task
    // that never ends into a failed assertion instead of a hanging test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task.IsCompleted()) {
        // Work posted to the main thread runs here, on the waiting thread. Blocking in Wait() from
        // the start would leave that work queued.
        Runtime::MainThreadDispatcher::RunPending();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Records each POST it receives and answers 500, which the logger ignores.
class WebhookServer {
public:
    struct Post {
        std::string Target, Body, ContentType;
    };
    // Returns only once the server is listening, so a test can post to it at once. The order
    // matters: the handler is registered first, then the port is bound so that its number is
    // known, and only then does the thread start to serve.
    WebhookServer() {
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test may be reading the list from
            // its own.
            std::lock_guard lock(m_mutex);
            m_posts.push_back({request.target, request.body, request.get_header_value("Content-Type")});
            response.status = 500;
        });
        // One request per connection, so no idle kept-alive connection delays the shutdown.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Thrown before the thread starts. The destructor does not run for a constructor that
        // throws, and destroying a thread that is still joinable would end the program.
        if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            // Set once listening returns for whatever reason. If it fails at once, is_running()
            // never turns true and only this flag ends the constructor's wait.
            m_ended = true;
        });
        while (!m_server.is_running() && !m_ended) std::this_thread::yield();
    }
    ~WebhookServer() {
        // Must come before the join: listen_after_bind() returns only when the server stops, so
        // joining first would wait forever.
        m_server.stop();
        m_thread.join();
    }
    std::string Address(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Returns a copy made under the lock, so the caller can look through it while further posts
    // arrive.
    std::vector<Post> Posts() {
        std::lock_guard lock(m_mutex);
        return m_posts;
    }

private:
    std::mutex m_mutex;
    std::vector<Post> m_posts;
    httplib::Server m_server;
    int m_port = 0;
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

TEST(SlackLogger, PostsThePrefixedLineAsJsonAndEchoesItWithoutTheAddress) {
    WebhookServer server;
    std::vector<std::string> echoed;
    const std::string address = server.Address("/hooks/T0/B1/secret");
    SlackLogger logger({address, "[arena] "}, [&](const std::string& text) { echoed.push_back(text); });
    // The quotation marks in the text check that the JSON body is escaped, while the echo below
    // keeps them as they are.
    auto first = logger.LogAsync("match \"42\" ended");
    ASSERT_TRUE(Finish(first));
    // The task has already ended, so this does not block; it rethrows the task's exception if it
    // failed.
    first.Wait();

    // Built without an echo callback and with an empty prefix: its line reaches the server but not
    // the echoed list.
    SlackLogger plain({address, ""});
    auto second = plain.LogAsync("raw line");
    ASSERT_TRUE(Finish(second));
    second.Wait();

    const auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Target, "/hooks/T0/B1/secret");
    EXPECT_EQ(posts[0].Body, R"({"text":"[arena] match \"42\" ended"})");
    // Tests only the start of the header, so a charset parameter after the media type is accepted.
    EXPECT_EQ(posts[0].ContentType.rfind("application/json", 0), 0u);
    EXPECT_EQ(posts[1].Body, R"({"text":"raw line"})");
    EXPECT_EQ(echoed, std::vector<std::string>{"[arena] match \"42\" ended"});
}

TEST(SlackLogger, RejectsARelativeAddressWithoutQuotingItAndFaultsWhenThePostFails) {
    // Caught by hand because the message has to be inspected: it must not repeat the address,
    // whose path may hold a token.
    try {
        SlackLogger logger({"hooks/secret-token", ""});
        FAIL() << "a relative address was taken";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(std::string(error.Message()).find("secret-token"), std::string::npos);
    }

    std::string closed;
    {
        WebhookServer gone;
        // The address outlives its server, which is destroyed at the end of this block. Nothing
        // listens on the port afterwards, so the post below gets no connection.
        closed = gone.Address("/hook");
    }
    SlackLogger logger({closed, ""});
    auto task = logger.LogAsync("lost");
    ASSERT_TRUE(Finish(task));
    // Getting no answer at all faults the task, unlike the 500 answers above, and Wait() delivers
    // the failure wrapped in an AggregateException.
    EXPECT_THROW(task.Wait(), Runtime::AggregateException);
}

}  // namespace
