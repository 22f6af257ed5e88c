#include <gtest/gtest.h>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/audio/RewardAudio.h"
#include "rewards/ports/events/EventRewardFactories.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "rewards/screens/GUIEventTicketRewardVisualization.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/Exception.h"
#include "ui/tests/UIHelperFakes.h"

namespace {

using namespace RewardTesting;
namespace TicketEvents = ::Brask::Tezra::Events;
using TicketEventType = Models::Events::EventType;

class TicketTestArt final : public Rewards::Screens::IRewardArt {
public:
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size size, Rewards::RewardContainerType type,
                                                       int32_t renderQueue, const std::string& locale) override {
        // Packs the whole request into one text, for example "Large/WithArt@3050''" for a large
        // container at render queue 3050 with an empty locale.
        asked.push_back(Runtime::EnumToString(size) + "/" + Runtime::EnumToString(type) + "@" +
                        std::to_string(renderQueue) + "'" + locale + "'");
        return Engine::GameObject::Create("container");
    }
    // The longer overload fails the test as soon as it is called, because the visualization is
    // expected to ask for the container without a display context.
    Engine::GameObject* CreateContainerWithAmountLabel(RewardPtr, Rewards::Size, Rewards::RewardContainerType, bool,
                                                       int32_t, const std::string&,
                                                       const Rewards::RewardDisplayContext&, const std::string&,
                                                       std::optional<int32_t>, const std::string&) override {
        ADD_FAILURE() << "the plain container form is used";
        return nullptr;
    }
    std::vector<std::string> asked;
};

// Show and Hide are noted as well, so an unexpected call to either breaks the comparison of the
// list just as a wrong count would.
class TicketTestBar final : public TicketEvents::IEventTicketBar {
public:
    void ShowIcon(const std::string& iconName) override { calls.push_back("icon " + iconName); }
    void AnimateCount(int32_t from, int32_t to) override {
        calls.push_back("count " + std::to_string(from) + "->" + std::to_string(to));
    }
    void Show(int32_t value, bool) override { calls.push_back("show " + std::to_string(value)); }
    void Hide(bool) override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

class TicketTestData final : public TicketEvents::IEventTicketData {
public:
    int32_t Tickets() override { return tickets; }
    void SetTickets(int32_t value) override { tickets = value; }
    // The starting count; a reward of 3 tickets brings it to 10, which is where the "count 7->10"
    // text comes from.
    int32_t tickets = 7;
};

class TicketTestEvents final : public TicketEvents::IEventTicketEvents {
public:
    TicketEvents::LiveEventPtr GetRunningEvent(TicketEventType) override { return running; }
    // Hands out the same data object on each call, so tickets written through one lookup are seen
    // by the next.
    std::shared_ptr<TicketEvents::IEventTicketData> GetEventTicketData(const TicketEvents::LiveEvent&) override {
        return data;
    }
    TicketEvents::LiveEventPtr running = std::make_shared<TicketEvents::LiveEvent>();
    std::shared_ptr<TicketTestData> data = std::make_shared<TicketTestData>();
};

class TicketTestAnalytics final : public TicketEvents::IEventTicketRewardAnalyticsLogger {
public:
    void LogCurrencyChangeEvent(const std::string&, const std::string&, int32_t, int32_t, const std::string&) override {
    }
};

class GUIEventTicketRewardVisualizationTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialized, so the locator slots are already
    // filled when the component is added.
    GUIEventTicketRewardVisualizationTest() {
        visualization =
            Engine::GameObject::Create("tickets")->AddComponent<Rewards::Screens::GUIEventTicketRewardVisualization>();
        parent = Engine::GameObject::Create("parent");
        visualization->rewardContentParent = parent->Transform();
        visualization->recievedText = Engine::GameObject::Create("text")->AddComponent<Engine::Widgets::Label>();
    }

    Engine::EngineLoop loop;
    std::shared_ptr<::Brask::Tezra::UI::Tests::TableLocalization> localization =
        std::make_shared<::Brask::Tezra::UI::Tests::TableLocalization>();
    std::shared_ptr<TicketTestArt> art = std::make_shared<TicketTestArt>();
    std::shared_ptr<TicketTestBar> bar = std::make_shared<TicketTestBar>();
    std::shared_ptr<TestEventManager> events = std::make_shared<TestEventManager>();
    std::shared_ptr<TicketTestEvents> ticketEvents = std::make_shared<TicketTestEvents>();
    // The slots take the pointers declared above them. Members are initialized in declaration
    // order, so moving a slot above its pointer would register an unset one.
    LocatorSlot<Rewards::Screens::IRewardArt> artSlot{art};
    LocatorSlot<TicketEvents::IEventTicketBar> barSlot{bar};
    LocatorSlot<::Brask::Tezra::GameStates::IEventManager> eventSlot{events};
    LocatorSlot<TicketEvents::IEventTicketEvents> ticketSlot{ticketEvents};
    Rewards::Screens::GUIEventTicketRewardVisualization* visualization = nullptr;
    Engine::GameObject* parent = nullptr;
};

TEST_F(GUIEventTicketRewardVisualizationTest,
       ThreeTicketsWithTenAfterThemCountTheBarFromSevenAndTheContainerGoesOnContinue) {
    auto reward = std::make_shared<TicketEvents::EventTicketReward>(3, TicketEventType::JetpackRun, localization,
                                                                    std::make_shared<TicketTestAnalytics>(), nullptr);
    // Consuming comes before showing: it settles the event amount at 7 + 3 = 10, and the bar
    // animation asserted further down ends at that figure.
    reward->Consume(std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle), {});
    ASSERT_EQ(reward->EventAmount(), 10);
    std::vector<RewardPtr> sounds;
    events->RegisterHandler<::Brask::Tezra::Audio::PopupRewardAudioEventArgs>(
        [&](const ::Brask::Tezra::Audio::PopupRewardAudioEventArgs& e) {
            EXPECT_FALSE(e.IsPremium);
            sounds.push_back(e.Reward);
        });

    // The render queue passed in is 3000 and the container is asked for at 3050, so the container
    // is placed 50 above the given base.
    visualization->Initialize(nullptr, reward, 3000);
    EXPECT_EQ(art->asked, std::vector<std::string>{"Large/WithArt@3050''"});
    // The reference is kept to the end of the test because it turns false once the container is
    // destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> container(visualization->Container());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Transform()->Parent(), parent->Transform());
    EXPECT_EQ(visualization->recievedText->Text(), reward->RewardName());
    EXPECT_TRUE(bar->calls.empty()) << "the bar counts when the reward is shown";

    Runtime::Task<bool> shown =
        ::RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(visualization->Visualize()));
    // No loop step has run yet, so the icon, the count and the sound event all belong to the part
    // of the routine before its first wait.
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"icon JetpackRun", "count 7->10"}));
    EXPECT_EQ(sounds, std::vector<RewardPtr>{reward});
    // Twenty steps of 0.1 advance the loop by 2.0, and the routine must still be waiting with its
    // container alive.
    for (int i = 0; i < 20; ++i) loop.Step(0.1);
    EXPECT_FALSE(shown.IsCompleted()) << "it waits for continue";
    EXPECT_TRUE(container);
    // Fast forward plays the part of the continue press; a single further step then ends the
    // routine and removes the container.
    visualization->SetFastForward(true);
    loop.Step(0.1);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(container);
}

TEST_F(GUIEventTicketRewardVisualizationTest, AnotherRewardIsRefusedWithItsOwnText) {
    try {
        visualization->Initialize(nullptr, std::make_shared<TestReward>(Kind::Feathers, 1, RewardData{}), 0);
        FAIL() << "another reward was accepted";
    } catch (const Runtime::InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "Reward is not an EventTicketReward");
    }
    // The type check has to come before any art request, otherwise a refused reward would leave a
    // container behind.
    EXPECT_TRUE(art->asked.empty());
}

}  // namespace
