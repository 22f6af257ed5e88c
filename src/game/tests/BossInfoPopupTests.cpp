// The boss information popup: when it shows, its count and its merge.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/hud/BossInfoPopup.h"
#include "game/tests/FakeRoom.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run {
namespace {

using ::Brask::Tezra::Game::Run::BossInfoPopupPersistentData;
using GameStates::GameRoomEventType;

// Overrides the boss answer alone; the rest of the room behaves as FakeRoom has it. The flag is
// fixed at construction, so a test needs a new room for the other answer.
class BossRoom final : public Testing::FakeRoom {
public:
    explicit BossRoom(bool boss) : m_boss(boss) {}
    bool IsBossRoom() const override { return m_boss; }

private:
    bool m_boss;
};

// Stands in for the visible popup and counts what the presenter asks of it. The OK listener is
// kept in ok, so a test plays a click by calling it.
struct BossInfoPopupTestsFakeView final : IBossInfoPopupView {
    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override { ok = std::move(onClick); }
    Runtime::Task<void> ShowPopupAsync() override {
        ++shown;
        // The task is already finished when it is returned, so the presenter has nothing to wait
        // for and a test needs no engine loop.
        return Runtime::CompletedTask();
    }
    void CloseAfterTween() override { ++closed; }
    std::function<Runtime::Task<void>()> ok;
    int shown = 0;
    int closed = 0;
};

// One list written by both the factory and the storage, because the tests check the order between
// a save and the making of a popup, which two separate counters could not show.
struct BossInfoPopupTestsLog {
    std::vector<std::string> entries;
};

// Puts a fake view behind the real BossInfoPopupPresenter, so the presenter's work is tested
// together with the activator's. Sharing ownership in views lets a test look at a view whatever
// becomes of its presenter.
struct FakeFactory final : IBossInfoPopupFactory {
    explicit FakeFactory(BossInfoPopupTestsLog& log) : log(log) {}
    std::shared_ptr<IBossInfoPopupPresenter> Create() override {
        views.push_back(std::make_shared<BossInfoPopupTestsFakeView>());
        log.entries.push_back("popup");
        return std::make_shared<BossInfoPopupPresenter>(views.back());
    }
    BossInfoPopupTestsLog& log;
    std::vector<std::shared_ptr<BossInfoPopupTestsFakeView>> views;
};

// Records the count as it stands at the moment of saving. An entry "save 1" therefore proves that
// the count was raised from 0 before the save; raising it afterwards would log "save 0".
struct FakeStorage final : Player::IPlayerDataStorageController {
    explicit FakeStorage(BossInfoPopupTestsLog& log, std::shared_ptr<BossInfoPopupPersistentData> data)
        : log(log), data(data) {}
    void SaveToLocalStorage() override { log.entries.push_back("save " + std::to_string(data->ShownBeforeRunCount)); }
    BossInfoPopupTestsLog& log;
    // Must be the same object the activator changes, or the logged counts would be stale. SetUp
    // takes care of this by passing data->value to it.
    std::shared_ptr<BossInfoPopupPersistentData> data;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

struct FakeData final : BossInfoPopupActivator::DataProvider {
    std::shared_ptr<BossInfoPopupPersistentData> value = std::make_shared<BossInfoPopupPersistentData>();
    std::shared_ptr<BossInfoPopupPersistentData> Value() const override { return value; }
};

class BossInfoPopupTests : public ::testing::Test {
protected:
    // Runs with the configuration still at its defaults; tests that want the popup change the
    // configuration afterwards. Tests change the fields of data->value and never replace the
    // pointer, as the storage took its copy of that pointer here.
    void SetUp() override {
        activator = std::make_unique<BossInfoPopupActivator>(factory, std::make_shared<FakeStorage>(log, data->value),
                                                             configuration, data, bus);
        activator->Initialize();
    }
    // Plays one room event from start to end. The room lives only for this call and the event
    // carries a bare pointer to it, so handlers must be done with it when Send returns.
    void Room(GameRoomEventType type, bool boss) {
        BossRoom room(boss);
        bus->Send(GameStates::GameRoomEventArgs(type, &room, nullptr));
    }

    // Declared first because the factory and the storage hold references to it. Members are
    // destroyed in reverse order, so the log goes last.
    BossInfoPopupTestsLog log;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>(log);
    std::shared_ptr<FakeConfigurationDataProvider<BossInfoPopupConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<BossInfoPopupConfiguration>>();
    std::shared_ptr<FakeData> data = std::make_shared<FakeData>();
    std::unique_ptr<BossInfoPopupActivator> activator;
};

TEST_F(BossInfoPopupTests, TheDefaultConfigurationNeverShowsThePopup) {
    EXPECT_FALSE(BossInfoPopupConfiguration{}.IsBossInfoPopupEnabled);
    EXPECT_EQ(BossInfoPopupConfiguration{}.ShownBeforeRunAmount, 0);
    for (int i = 0; i < 3; ++i) Room(GameRoomEventType::RoomActivated, true);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(data->value->ShownBeforeRunCount, 0);
}

TEST_F(BossInfoPopupTests, EnabledWithTwoItShowsAtTheFirstTwoBossRoomActivationsSavingFirst) {
    // The popup is switched on with a limit of two showings. This happens after Initialize, so the
    // test also relies on the activator seeing configuration values that are set later.
    configuration->value = {true, 2};
    Room(GameRoomEventType::RoomActivated, false);
    // These events come from a boss room, so the event type alone must keep the popup away; the
    // line before tests the opposite case, the right event in a normal room.
    for (GameRoomEventType other : {GameRoomEventType::RoomFundamentalsLoaded, GameRoomEventType::RoomCompleted,
                                    GameRoomEventType::RoomReloadRequested}) {
        Room(other, true);
    }
    EXPECT_TRUE(log.entries.empty());
    for (int i = 0; i < 3; ++i) Room(GameRoomEventType::RoomActivated, true);
    // With a limit of 2, the first activation goes from 0 to 1 and the second from 1 to 2, each
    // saving before its popup is made. The third finds the count at the limit and neither saves
    // nor shows.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"save 1", "popup", "save 2", "popup"}));
    EXPECT_EQ(data->value->ShownBeforeRunCount, 2);
    ASSERT_EQ(factory->views.size(), 2u);
    EXPECT_EQ(factory->views[0]->shown, 1);
    ASSERT_TRUE(factory->views[0]->ok);
    Runtime::Task<void> click = factory->views[0]->ok();
    EXPECT_TRUE(click.IsCompleted());  // the click starts the close and is done
    EXPECT_EQ(factory->views[0]->closed, 1);
    // Destroying the activator must take its handlers off the bus, which outlives it; a handler
    // left behind would be called on a dead object.
    activator.reset();
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

struct FailingFactory final : IBossInfoPopupFactory {
    std::shared_ptr<IBossInfoPopupPresenter> Create() override {
        throw Runtime::KeyNotFoundException("no template for BossInfoPopupView");
    }
};

// A popup that fails to be made must not throw out of Send, since the same event serves the rest
// of the room. The save comes before the factory call, so the failed attempt still uses up a
// showing: the count is 1 although nothing was shown.
TEST(BossInfoPopupActivatorErrors, APopupThatCannotBeMadeIsLoggedAndTheRoomGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected("could not be created");
    BossInfoPopupTestsLog log;
    auto bus = std::make_shared<GameStates::EventManager>();
    auto configuration = std::make_shared<FakeConfigurationDataProvider<BossInfoPopupConfiguration>>();
    configuration->value = {true, 1};
    auto data = std::make_shared<FakeData>();
    BossInfoPopupActivator activator(std::make_shared<FailingFactory>(),
                                     std::make_shared<FakeStorage>(log, data->value), configuration, data, bus);
    activator.Initialize();
    BossRoom room(true);
    bus->Send(GameStates::GameRoomEventArgs(GameRoomEventType::RoomActivated, &room, nullptr));
    EXPECT_EQ(log.entries, std::vector<std::string>{"save 1"});
    EXPECT_EQ(expected.Count(), 1);
}

// The other side's count wins even when it is lower: local 1 and remote 0 give 0, so the merge is
// neither a maximum nor a sum. Members that the class does not know are joined from both sides.
TEST(BossInfoPopupPersistentDataMerge, TakesTheOtherCountAndKeepsUnknownMembersOfBoth) {
    auto local = std::make_shared<BossInfoPopupPersistentData>();
    local->ShownBeforeRunCount = 1;
    local->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(R"({"LocalOnly":1})"));
    auto remote = std::make_shared<BossInfoPopupPersistentData>();
    remote->ShownBeforeRunCount = 0;
    remote->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(R"({"RemoteOnly":2})"));
    auto merged = std::dynamic_pointer_cast<BossInfoPopupPersistentData>(local->Resolve(remote));
    // Resolve returns the local object itself, changed in place, so holders of that pointer see
    // the merged values.
    ASSERT_EQ(merged, local);
    EXPECT_EQ(merged->ShownBeforeRunCount, 0);
    EXPECT_TRUE(merged->UnknownData().Get().contains("LocalOnly"));
    EXPECT_TRUE(merged->UnknownData().Get().contains("RemoteOnly"));
}

}  // namespace
}  // namespace Brask::Tezra::Run
