// The saga announcement start-up action: when it applies, what a showing records, when it ends,
// and the merge of the shown count.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaAnnouncementConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "saga/announcement/SagaAnnouncementPopup.h"
#include "saga/quests/SagaAnnouncementStartupAction.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga::Announcement::StartupActions {
namespace {

// Drives the start-up action through fakes that count popups made, popups shown and local saves.
// The fixture builds a new action for each start-up while the data, configuration and factory stay
// shared, so the shown count carries over only through the persistent data. A popup is made, the
// showing is counted and saved, the popup opens, and the action then lasts until the popup reports
// that it is closed. The last test leaves the action aside and checks how two copies of the count
// merge.
struct Data final : Commons::Persistence::IPersistentDataProvider<SagaAnnouncementPersistentData> {
    std::shared_ptr<SagaAnnouncementPersistentData> value = std::make_shared<SagaAnnouncementPersistentData>();
    std::shared_ptr<SagaAnnouncementPersistentData> Value() const override { return value; }
};

struct Presenter final : ISagaAnnouncementPopupPresenter {
    // Completes at once, so the finished task cannot stand for a closed popup. IsClosed is the
    // only sign of closing, and the tests set it by hand.
    Runtime::Task<void> ShowAsync() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    bool IsClosed() const override { return closed; }
    int shows = 0;
    bool closed = false;
};

struct Factory final : ISagaAnnouncementPopupPresenterFactory {
    std::shared_ptr<ISagaAnnouncementPopupPresenter> Create() override {
        // Each call gives a fresh presenter with no shows and not closed. The last one stays
        // reachable after its start-up, which is why the tests can still read its count.
        last = std::make_shared<Presenter>();
        ++made;
        return last;
    }
    std::shared_ptr<Presenter> last;
    int made = 0;
};

class SagaAnnouncementActionTest : public ClientCommonsTests::FrameTest {
protected:
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaAnnouncementConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaAnnouncementConfiguration>>();
    std::shared_ptr<Data> data = std::make_shared<Data>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    int32_t lastLevelUnlocked = 5;
    int saves = 0;

    SagaAnnouncementStartupAction Action() {
        SagaAnnouncementStartupAction::Services services;
        services.Configuration = configuration;
        services.Data = data;
        // Reads the member when called, so a test can change the level without rebuilding the
        // services.
        services.LastLevelUnlocked = [this] { return lastLevelUnlocked; };
        services.SaveLocally = [this] {
            // The check also fixes when the popup is made. At a second start-up the previous
            // presenter already has one show, so the count here is 0 only if the new presenter was
            // created before the save.
            ++saves;
            // Saved before the popup opens.
            EXPECT_EQ(factory->last ? factory->last->shows : 0, 0);
        };
        services.PopupFactory = factory;
        return SagaAnnouncementStartupAction(std::move(services));
    }

    // One start-up: the action runs when it applies and its popup is closed at once.
    bool StartUp() {
        // False means the condition refused and no coroutine was started, so the factory and the
        // save count are untouched.
        SagaAnnouncementStartupAction action = Action();
        if (!action.ConditionPassed()) return false;
        auto* host = MakeHost();
        host->StartCoroutine(action.Execute(std::make_shared<StartScreen::StartupActionContext>()));
        Frame();
        // Relies on the first frame having made the popup, since last is null until then. The two
        // frames after it let the action notice the closing and end.
        factory->last->closed = true;
        Frames(2);
        return true;
    }
};

TEST_F(SagaAnnouncementActionTest, TwoShowingsAreShownAtTwoStartUpsAndNotAtTheThird) {
    // The three values are the switch, the number of showings and the level at which announcements
    // stop. With level 5 below 10, the count goes from 0 to 1 to 2, and the third start-up is
    // refused because 2 showings are used.
    configuration->value = {true, 2, 10};
    EXPECT_TRUE(StartUp());
    EXPECT_EQ(data->value->AnnouncementsShown, 1);
    EXPECT_EQ(factory->last->shows, 1);
    EXPECT_TRUE(StartUp());
    EXPECT_FALSE(StartUp());
    EXPECT_EQ(data->value->AnnouncementsShown, 2);
    EXPECT_EQ(factory->made, 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(SagaAnnouncementActionTest, TheActionEndsOnlyOnceThePopupHasClosed) {
    configuration->value = {true, 1, 10};
    SagaAnnouncementStartupAction action = Action();
    auto* host = MakeHost();
    bool ended = false;
    // The lambda takes references as parameters instead of capturing, because a coroutine's frame
    // keeps its parameters but not the lambda's captures. Both referenced locals must outlive the
    // routine.
    auto run = [](SagaAnnouncementStartupAction& a, bool& done) -> Engine::Routine {
        co_yield a.Execute(std::make_shared<StartScreen::StartupActionContext>());
        done = true;
    };
    host->StartCoroutine(run(action, ended));
    Frames(3);
    // The showing is already counted while the popup is still open, so closing it is not what uses
    // it up.
    EXPECT_EQ(data->value->AnnouncementsShown, 1);
    EXPECT_FALSE(ended);
    factory->last->closed = true;
    Frames(2);
    EXPECT_TRUE(ended);
}

TEST_F(SagaAnnouncementActionTest, NothingIsShownAtTheLevelOrWithTheDefaults) {
    // The level bound is exclusive: level 5 against a bound of 5 is refused, while 5 against 10
    // passes in the other tests.
    configuration->value = {true, 2, 5};
    EXPECT_FALSE(Action().ConditionPassed());
    configuration->value = SagaAnnouncementConfiguration();
    // Even a level of -1, below any level on the map, does not pass with a default configuration.
    lastLevelUnlocked = -1;
    EXPECT_FALSE(Action().ConditionPassed());
    configuration->value = {false, 2, 10};
    EXPECT_FALSE(Action().ConditionPassed());
}

TEST_F(SagaAnnouncementActionTest, WithoutThePopupNothingIsShownAndNoShowingIsUsedUp) {
    // The missing popup is logged.
    TestSupport::ExpectLoggedErrors expected("No announcement popup can be made");
    configuration->value = {true, 1, 10};
    SagaAnnouncementStartupAction::Services services;
    services.Configuration = configuration;
    services.Data = data;
    services.LastLevelUnlocked = [this] { return lastLevelUnlocked; };
    services.SaveLocally = [this] { ++saves; };
    // PopupFactory is left unset. The condition does not look at it, so the action still applies
    // and has to cope inside Execute.
    SagaAnnouncementStartupAction action(std::move(services));
    ASSERT_TRUE(action.ConditionPassed());
    auto* host = MakeHost();
    bool ended = false;
    auto run = [](SagaAnnouncementStartupAction& a, bool& done) -> Engine::Routine {
        co_yield a.Execute(std::make_shared<StartScreen::StartupActionContext>());
        done = true;
    };
    host->StartCoroutine(run(action, ended));
    Frames(2);
    EXPECT_TRUE(ended);
    EXPECT_EQ(data->value->AnnouncementsShown, 0);
    EXPECT_EQ(saves, 0);
    // The single allowed showing is still available, so a later start-up can try again.
    EXPECT_TRUE(action.ConditionPassed());
}

TEST(SagaAnnouncementDataTest, AMergeKeepsTheLargerCount) {
    // Both orders are tried so that neither side wins by position. The expected 2 also rules out
    // adding the counts, which would give 3.
    for (auto [local, cloud] : {std::pair{1, 2}, std::pair{2, 1}}) {
        auto mine = std::make_shared<SagaAnnouncementPersistentData>();
        auto theirs = std::make_shared<SagaAnnouncementPersistentData>();
        mine->AnnouncementsShown = local;
        theirs->AnnouncementsShown = cloud;
        // Resolve returns a more general type, so the cast is checked before the count is read.
        auto merged = std::dynamic_pointer_cast<SagaAnnouncementPersistentData>(mine->Resolve(theirs));
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->AnnouncementsShown, 2);
    }
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Announcement::StartupActions
