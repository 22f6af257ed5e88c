/*
 * Drives the connection checker frame by frame against fakes for the clock, the input switch and
 * the session restore, then checks where the environment name comes from. The fixture holds each
 * sync request in the clock's pending list, so a test decides when, and whether, the answer
 * arrives. The fakes count starts and open input locks, which shows the order of restore, sync and
 * result as well as the result itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/ConnectionChecker.h"
#include "server/client/status/ServerEnvironmentProvider.h"
#include "server/ports/gamestates/SessionRestore.h"
#include "server/ports/player/UrlEnvironment.h"
#include "server/ports/ui/UserInputSwitch.h"

namespace {

namespace Online = Brask::Tezra::Online;

class Input final : public Brask::Tezra::UI::IUserInputSwitch {
public:
    // A counter and not a flag: it is 0 again only when each lock has been disposed exactly once.
    int off = 0;
    class Context final : public Runtime::IDisposable {
    public:
        // Keeps a reference into the Input that made it, so that Input must outlive the lock.
        // Input returns on Dispose; destroying the lock alone does not lower the count.
        explicit Context(int& off) : m_off(off) {}
        void Dispose() override { --m_off; }

    private:
        int& m_off;
    };
    std::unique_ptr<Runtime::IDisposable> DisableUserInput() override {
        ++off;
        return std::make_unique<Context>(off);
    }
};

class Restore final : public Brask::Tezra::GameStates::ISessionRestore {
public:
    int starts = 0;
    bool done = true;
    // Reads done again at each resume: with the default true it ends without yielding, with false
    // it holds the caller for a frame at a time.
    Engine::Routine TrySessionRestore() override {
        ++starts;
        while (!done) co_yield nullptr;
    }
};

struct ConnectionCheck : ::testing::Test {
    Engine::EngineLoop loop;
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<Restore> restore = std::make_shared<Restore>();
    // The lambda reads the fixture's fakes when the checker calls it, so they have to live as long
    // as the checker; being declared earlier, they are destroyed after it.
    Online::ConnectionChecker checker{[this] { return Online::ConnectionCheckServices{clock, input, restore}; }};

    ConnectionCheck() {
        clock->synced = false;
        clock->holdSyncs = true;
    }
    // The time scale is global, so the zero set by a test would otherwise slow down the tests that
    // follow.
    ~ConnectionCheck() override { Engine::Time::SetTimeScale(1.0f); }
};

TEST_F(ConnectionCheck, ASilentCheckAgainstASilentClockEndsFalseAfterFiveUnscaledSecondsAtTimeScaleZero) {
    Engine::Time::SetTimeScale(0.0f);
    auto task = checker.CheckConnectionAsync(true, false, false);
    EXPECT_EQ(input->off, 1) << "input is off while checking";
    EXPECT_EQ(restore->starts, 1);
    // 45 frames of 0.1 s make 4.5 s, and the 10 below bring it to 5.5 s, half a second either side
    // of the limit. At time scale 0 scaled time stands still, so a limit counted in it would never
    // end.
    loop.RunFrames(45, 0.1);
    EXPECT_FALSE(task.IsCompleted()) << "before 5 s";
    loop.RunFrames(10, 0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(input->off, 0) << "input comes back";
}

TEST_F(ConnectionCheck, ASilentCheckAnswersTheSyncResultAndAPromptingCheckIsTrueAtOnce) {
    for (const bool synced : {true, false}) {
        auto task = checker.CheckConnectionAsync(true, false, false);
        loop.Step(0.1);
        // Also holds in the second round, so the answered request of the first has left the list.
        ASSERT_EQ(clock->pending.size(), 1u);
        clock->Answer(synced);
        loop.RunFrames(2, 0.1);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), synced);
        EXPECT_EQ(input->off, 0);
    }
    auto prompting = checker.CheckConnectionAsync(false, true, false);
    loop.Step(0.1);
    ASSERT_TRUE(prompting.IsCompleted());
    EXPECT_TRUE(prompting.Result());
    EXPECT_EQ(restore->starts, 2) << "only silent checks restore the session";
}

TEST_F(ConnectionCheck, ASilentCheckAsksForTheSyncOnlyOnceTheSessionRestoreHasEnded) {
    restore->done = false;
    auto task = checker.CheckConnectionAsync(true, false, false);
    // 8 s pass here, more than the 5 s limit, so a limit running since the call would already have
    // ended the check.
    loop.RunFrames(80, 0.1);
    EXPECT_EQ(restore->starts, 1);
    EXPECT_TRUE(clock->pending.empty()) << "the sync waits for the restore";
    EXPECT_FALSE(task.IsCompleted()) << "the limit starts after the restore";
    EXPECT_EQ(input->off, 1);
    restore->done = true;
    loop.RunFrames(2, 0.1);
    ASSERT_EQ(clock->pending.size(), 1u);
    clock->Answer(true);
    loop.RunFrames(2, 0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(input->off, 0);
}

class Stored final : public Brask::Tezra::Bootstrap::Environments::IEnvironmentDataStorage {
public:
    void SetEnvironment(std::string) override {}
    std::string GetEnvironment() override { return "prod"; }
};

class Urls final : public Brask::Tezra::Player::IUrlEnvironmentSource {
public:
    std::string forced;
    std::string GetUrlEnvironment() override {
        // Mimics the source before it has its data: the provider has to catch this and turn to the
        // stored name.
        if (forced.empty()) throw std::runtime_error("GameDataProvider is not initialized.");
        return forced;
    }
};

TEST(ServerEnvironment, TheUrlSettingsNameItAndBeforeTheMasterConfigurationTheStoredOneDoes) {
    auto urls = std::make_shared<Urls>();
    Online::ServerEnvironmentProvider provider(urls, std::make_shared<Stored>());
    EXPECT_EQ(provider.Get(), "prod");
    // The same provider is asked again, so it must not keep its first answer.
    urls->forced = "staging";
    EXPECT_EQ(provider.Get(), "staging");
}

}  // namespace
