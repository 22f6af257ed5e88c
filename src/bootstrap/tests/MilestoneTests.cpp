/*
 * Checks how install tracking starts: when the initializer runs, when the install date is
 * recorded, and which trackers get connected. The initializer, the dispatcher and the service are
 * built over one saved section and one mock clock, so a test reads the outcome straight from that
 * section. The clock moves only when a test sets it, which makes the recorded dates exact.
 */
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/idfa/IdfaService.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/tests/StartupTestSupport.h"
#include "bootstrap/tests/TutorialTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brask::Tezra::Idfa {
namespace {

using Backend::IdfaAnalytics::IdfaConfiguration;
using Backend::IdfaAnalytics::IdfaPersistentData;

// Each call hands out the same object, so what the service records is visible to the test and
// outlives any one service instance.
class SavedSection final : public IdfaPersistentDataProvider {
public:
    std::shared_ptr<IdfaPersistentData> Value() const override { return data; }
    std::shared_ptr<IdfaPersistentData> data = std::make_shared<IdfaPersistentData>();
};

class FakeTracker final : public IIdfaTracker {
public:
    explicit FakeTracker(std::vector<std::string> ids) : m_ids(std::move(ids)) {}
    std::vector<std::string> EventIds() const override { return m_ids; }
    void AddListeners() override { ++connected; }
    void RemoveListeners() override {}
    int connected = 0;

private:
    std::vector<std::string> m_ids;
};

class MilestoneTests : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the clock already exists although it is
    // declared further down.
    MilestoneTests() { serverTime->SetNow(Runtime::DateTime(2024, 2, 3, 4, 5, 6, Runtime::DateTimeKind::Utc)); }

    std::shared_ptr<IdfaInitializer> Initializer(bool trackingEnabled) {
        return std::make_shared<IdfaInitializer>(
            std::make_shared<
                Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider<IdfaConfiguration>>(
                IdfaConfiguration{trackingEnabled}),
            section, fakes.events, serverTime, fakes.playerController,
            std::make_shared<Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger>(), service);
    }
    std::shared_ptr<Backend::IdfaAnalytics::IdfaEventDispatcher> Dispatcher() {
        return std::make_shared<Backend::IdfaAnalytics::IdfaEventDispatcher>(nullptr, section, serverTime, fakes.events,
                                                                             fakes.playerController, nullptr);
    }

    TutorialTests::TutorialFakes fakes;
    std::shared_ptr<SavedSection> section = std::make_shared<SavedSection>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> serverTime =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    // Must stay declared after the section and the clock, since members are initialized in
    // declaration order and this one is built from both.
    std::shared_ptr<IdfaService> service = std::make_shared<IdfaService>(section, serverTime);
};

TEST_F(MilestoneTests, InitializerRunsLateAfterTheMasterConfigurationAndOnlyWhenTrackingIsOn) {
    auto declaration = Bootstrap::DeclarationOf(Runtime::TypeOf<IdfaInitializer>());
    EXPECT_EQ(declaration.Group, Bootstrap::InitializationGroup::LateInitialization);
    // Types are compared by the address of their type information.
    EXPECT_EQ(declaration.After,
              std::vector<const Runtime::TypeInfo*>{&Runtime::TypeOf<Player::GameDataInitializer>()});

    ASSERT_TRUE(Initializer(false)->InitializeAsync().IsCompletedSuccessfully());
    // The minimum date marks an install that has not been recorded yet.
    EXPECT_EQ(section->data->InstallDate, Runtime::DateTime::MinValue()) << "tracking off: nothing is recorded";

    ASSERT_TRUE(Initializer(true)->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(section->data->InstallDate, serverTime->Now());
}

// A second service over the same section plays the part of a later start. The clock has moved from
// February to September by then, so an overwritten date would differ from the first.
TEST_F(MilestoneTests, LaterStartsKeepTheFirstInstallDate) {
    service->Initialize(Dispatcher(), {});
    Runtime::DateTime installed = serverTime->Now();
    serverTime->SetNow(Runtime::DateTime(2024, 9, 1, 0, 0, 0, Runtime::DateTimeKind::Utc));
    IdfaService(section, serverTime).Initialize(Dispatcher(), {});
    EXPECT_EQ(section->data->InstallDate, installed);
}

TEST_F(MilestoneTests, OnlyTrackersWithAnEventLeftToSendAreConnected) {
    // Both events of the first tracker are already recorded as sent, so it has nothing left to
    // listen for. The second still has shop_visit_3 to send, and one unsent event is enough to
    // connect it.
    section->data->TrackedEvents = {"minutes_played_10", "shop_visit_1"};
    auto done = std::make_shared<FakeTracker>(std::vector<std::string>{"minutes_played_10", "shop_visit_1"});
    auto halfDone = std::make_shared<FakeTracker>(std::vector<std::string>{"shop_visit_1", "shop_visit_3"});
    service->Initialize(Dispatcher(), {done, halfDone});
    EXPECT_EQ(done->connected, 0);
    EXPECT_EQ(halfDone->connected, 1);
    EXPECT_FALSE(service->HasToBeTracked(*done));
}

}  // namespace
}  // namespace Brask::Tezra::Idfa
