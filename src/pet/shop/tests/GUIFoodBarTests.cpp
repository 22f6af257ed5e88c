// The food bar is a counter bar of the hatchling's food: Init shows the located pet controller's
// food and announces it, the food controller's display event makes it slide in, count, announce
// the change and stay, and a particle burst is announced; its get-more button opens the food shop
// on the layer it is bound to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/LogMessageReceived.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "pet/hatchling/tests/HatchlingTestSupport.h"
#include "pet/shop/FoodShopLauncher.h"
#include "profile/info_bars/CounterBarEvents.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"

namespace Brask::Tezra::Hatchling {
namespace {

using Profile::InfoBars::FoodCounterChangeEventArgs;
using Profile::InfoBars::FoodParticlesEmitEventArgs;
using Profile::InfoBars::WalletGUIInitiatedEventArgs;

// Builds a bar with a real anchor, label and button around the pet world and records what it sends
// on the event bus. Each test starts with 10 food already shown and announced by Init, and with
// the bar hidden.
class GUIFoodBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetTimeScale(1.0f);
        ::ServiceLocator<GameStates::IEventManager>::SetService(world.bus);
        ::ServiceLocator<HatchlingController>::SetService(world.hatchling);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The start-up hands the food over without a display.
        world.food->UpdatePlayerFood(10, true);
        // The three handlers are registered before Init runs, because Init itself sends the first
        // amount; registered later, initiated would stay empty. The Gems field of that event
        // carries the food amount here.
        world.bus->RegisterHandler<FoodCounterChangeEventArgs>(std::function<void(const FoodCounterChangeEventArgs&)>(
            [this](const FoodCounterChangeEventArgs& e) { counted.push_back(e.FoodGained); }));
        world.bus->RegisterHandler<WalletGUIInitiatedEventArgs>(std::function<void(const WalletGUIInitiatedEventArgs&)>(
            [this](const WalletGUIInitiatedEventArgs& e) { initiated.push_back(e.Gems); }));
        world.bus->RegisterHandler<FoodParticlesEmitEventArgs>(std::function<void(const FoodParticlesEmitEventArgs&)>(
            [this](const FoodParticlesEmitEventArgs& e) { particles.push_back(e.Amount); }));
        log = Engine::LogMessageReceived::Subscribe(
            [this](std::string_view message, std::string_view, Engine::LogType) { logLines.emplace_back(message); });

        // The bar and its parts all hang below this panel, so TearDown can switch them off with
        // one call.
        panel = Engine::GameObject::Create("panel");
        Engine::GameObject* object = Engine::GameObject::Create("food");
        object->Transform()->SetParent(panel->Transform());
        anchor = object->AddComponent<UI::AnimatedAnchor>();
        // The 0.2 s slide and the label's 0.5 s count decide how many frames the tests run:
        // together 0.7 s, which fits into 20 frames of 0.05 s.
        anchor->Configure({.from = Engine::Vector3(), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
        Engine::GameObject* labelObject = Engine::GameObject::Create("label");
        labelObject->Transform()->SetParent(object->Transform());
        label = labelObject->AddComponent<UI::AnimatedCounterLabel>();
        label->Configure({nullptr, 0.5f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        Engine::GameObject* moreObject = Engine::GameObject::Create("more");
        moreObject->Transform()->SetParent(object->Transform());
        more = moreObject->AddComponent<UI::GUI::Button>();
        bar = object->AddComponent<GUIFoodBar>();
        bar->Configure({.animatedAnchor = anchor, .getMoreButton = more});
        bar->ConfigureCounter(label, nullptr);
        // Init comes last because it writes the amount to the label and binds the button, so both
        // have to be configured by then.
        bar->Init(layer);
    }
    void TearDown() override {
        // The panel goes inactive while the services are still set, so whatever the bar does on
        // being disabled can still look them up.
        panel->SetActive(false);
        ::ServiceLocator<HatchlingController>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        // The time scale is shared by the whole process and the particle test sets it to 0, so it
        // is put back for the tests that follow.
        Engine::Time::SetTimeScale(1.0f);
    }
    // At the default step, 20 frames are 1 s and 60 frames are 3 s.
    void Frames(int count, double seconds = 0.05) { loop.RunFrames(count, seconds); }
    bool Logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    // Declared first and so destroyed last: the loop outlives the world, the coordinator and the
    // layer.
    Engine::EngineLoop loop;
    Testing::PetWorld world;
    Engine::LogMessageReceived::Subscription log;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("MainMenu");
    Engine::GameObject* panel = nullptr;
    UI::AnimatedAnchor* anchor = nullptr;
    UI::AnimatedCounterLabel* label = nullptr;
    UI::GUI::Button* more = nullptr;
    GUIFoodBar* bar = nullptr;
    std::vector<int32_t> counted;
    std::vector<int32_t> initiated;
    std::vector<int32_t> particles;
    std::vector<std::string> logLines;
};

// Init has to set the amount without a count: bar and label read 10 before any frame has run, and
// only the initial announcement is sent, not a change of 10.
TEST_F(GUIFoodBarTest, InitShowsThePetsFoodAnnouncesItAndBindsTheShopButtonOnItsLayer) {
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 10);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 10);
    EXPECT_EQ(initiated, std::vector<int32_t>{10});
    EXPECT_TRUE(counted.empty());
    EXPECT_FALSE(bar->GameObject()->ActiveSelf()) << "shown at once: the bar stays hidden";

    // Unlike the other counter bars, the food bar's get-more button stays and opens the shop.
    EXPECT_TRUE(more->GameObject()->ActiveSelf());
    // An ASSERT, because the lines below dereference the button's implementation.
    ASSERT_TRUE(more->EnabledButtonImpl());
    EXPECT_EQ(more->EnabledButtonImpl()->Layer(), layer);
    auto popupLayer = std::make_shared<UI::UIInteractionLayer>("Popup");
    // A popup can borrow the button for its own layer. The reset must return to the layer given to
    // Init, not merely drop the popup's.
    bar->SetInteractionLayer(popupLayer);
    EXPECT_EQ(more->EnabledButtonImpl()->Layer(), popupLayer);
    bar->ResetInteractionLayer();
    EXPECT_EQ(more->EnabledButtonImpl()->Layer(), layer);
}

// The cases build on each other: the first counts from 10 to 15 and announces 5, the second starts
// from that 15, so going down to 7 announces -8.
TEST_F(GUIFoodBarTest, TheFoodControllersDisplayEventCountsAnnouncesTheChangeAndStays) {
    struct Case {
        const char* name;
        int32_t food;
        std::vector<int32_t> counted;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"a gain", 15, {5}, "<color=cyan>FoodCounterChangeEventArgs sent with 5 Food</color>"},
        {"a spend", 7, {-8}, "<color=cyan>FoodCounterChangeEventArgs sent with -8 Food</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counted.clear();
        logLines.clear();
        const int32_t before = bar->CurrentlyDisplayedAmount();
        world.food->UpdatePlayerFood(c.food, false);
        // The bar takes the new amount at once, before a frame has run; only the label needs time
        // to count up to it.
        EXPECT_EQ(bar->CurrentlyDisplayedAmount(), c.food);
        EXPECT_TRUE(bar->GameObject()->ActiveSelf()) << "the bar slides in by itself";
        Frames(20);  // in, and counted over the label's half second
        EXPECT_EQ(label->CurrentDisplayedAmount(), c.food) << "from " << before;
        EXPECT_EQ(counted, c.counted);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_FLOAT_EQ(anchor->Value, 0.0f) << "the bar stays its 1.75 s";
        // Another 3 s cover the rest of the stay and the slide out. With no dependency left,
        // nothing keeps the bar on screen.
        Frames(60);
        EXPECT_TRUE(bar->IsHidden());
        EXPECT_FALSE(bar->HasDependencies());
    }

    // The food reward's event names its start and end; an amount shown already changes nothing.
    counted.clear();
    // The bar shows 7 from the last case, so a target of 7 is no change, even though the event's
    // own start of 10 differs from it.
    world.bus->Send(Profile::UpdateFoodVisually{10, 7});
    Frames(20);
    EXPECT_TRUE(counted.empty());
    EXPECT_FALSE(bar->GameObject()->ActiveSelf());
    // The announced change is measured from the event's start: 15 - 10 = 5, not the 8 that
    // separate 15 from the 7 on display.
    world.bus->Send(Profile::UpdateFoodVisually{10, 15});
    Frames(20);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 15);
    EXPECT_EQ(counted, std::vector<int32_t>{5});
    Frames(60);
}

// A display event counts from its start, or from the amount shown when it names none, to its
// target: the new amount, or with the relative mode the shown amount plus the change.
TEST_F(GUIFoodBarTest, ADisplayEventsStartAndModeSetWhereTheCountRunsFromAndTo) {
    using Mode = Profile::UpdateVisuallyMode;
    struct Case {
        const char* name;
        Profile::UpdateFoodVisually event;
        int32_t shown;
        std::vector<int32_t> counted;
    };
    // Each case starts with 10 shown. The start of 4 makes the first change 16 - 4 = 12, while the
    // same target without a start gives 16 - 10 = 6. In relative mode the number is the change
    // itself, so 5 leads to 15 and -3 to 7, and 0 announces nothing.
    const std::vector<Case> cases = {
        {"absolute with a start", Profile::UpdateFoodVisually{4, 16}, 16, {12}},
        {"absolute without a start", Profile::UpdateFoodVisually{16, Mode::Absolute}, 16, {6}},
        {"relative gain", Profile::UpdateFoodVisually{5, Mode::Relative}, 15, {5}},
        {"relative spend", Profile::UpdateFoodVisually{-3, Mode::Relative}, 7, {-3}},
        {"relative nothing", Profile::UpdateFoodVisually{0, Mode::Relative}, 10, {}},
    };
    const Profile::UpdateFoodVisually relative(16, Mode::Relative);
    EXPECT_FALSE(relative.From.has_value()) << "the (to, mode) form names no start";
    EXPECT_EQ(Profile::UpdateFoodVisually().Mode, Mode::Absolute);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the amount back to 10 so that no case depends on the one before. The recorded
        // changes are cleared after this call, so nothing the reset might send is counted.
        bar->UpdateAmount(10, 10, false);
        ASSERT_EQ(bar->CurrentlyDisplayedAmount(), 10);
        counted.clear();
        world.bus->Send(c.event);
        EXPECT_EQ(bar->CurrentlyDisplayedAmount(), c.shown);
        // 4 s, the same time after which the test above finds the bar hidden again, so the next
        // case does not start in the middle of a display.
        Frames(80);
        EXPECT_EQ(counted, c.counted);
        if (!c.counted.empty()) {
            EXPECT_EQ(label->CurrentDisplayedAmount(), c.shown);
        }
    }
}

// With the time scale at 0, scaled time stands still, so the burst can be announced only if its
// delay runs on unscaled time.
TEST_F(GUIFoodBarTest, AParticleBurstIsAnnouncedAfterItsDelayOfRealTime) {
    Engine::Time::SetTimeScale(0.0f);
    bar->SendParticles(Engine::Vector3(), 4, 0.25f);
    // Four frames reach 0.2 s, short of the 0.25 s delay; two more make 0.3 s and pass it.
    Frames(4);  // 0.2 s
    EXPECT_TRUE(particles.empty());
    Frames(2);
    EXPECT_EQ(particles, std::vector<int32_t>{4});
    // A burst is only an effect: it must not be taken for a change of the amount.
    EXPECT_TRUE(counted.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Hatchling
