#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/LogMessageReceived.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "profile/info_bars/GUICounterBar.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile::InfoBars;
using ::Core::Player::Wallets::UpdatePearlsVisually;
using ::Core::Player::Wallets::UpdateVisuallyMode;

class PearlsBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::SetTimeScale(1.0f);
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        bus->RegisterHandler<PearlsCounterChangeEventArgs>(std::function<void(const PearlsCounterChangeEventArgs&)>(
            [this](const PearlsCounterChangeEventArgs& e) { counted.push_back(e.PearlsGained); }));
        bus->RegisterHandler<WalletGUIInitiatedEventArgs>(std::function<void(const WalletGUIInitiatedEventArgs&)>(
            [this](const WalletGUIInitiatedEventArgs& e) { initiated.push_back(e.Gems); }));
        bus->RegisterHandler<PearlsParticlesEmitEventArgs>(std::function<void(const PearlsParticlesEmitEventArgs&)>(
            [this](const PearlsParticlesEmitEventArgs& e) { particles.push_back(e.Amount); }));
        log = Engine::LogMessageReceived::Subscribe(
            [this](std::string_view message, std::string_view, Engine::LogType) { logLines.emplace_back(message); });

        panel = Engine::GameObject::Create("panel");
        Engine::GameObject* object = Engine::GameObject::Create("pearls");
        object->Transform()->SetParent(panel->Transform());
        anchor = object->AddComponent<UI::AnimatedAnchor>();
        anchor->Configure({.from = Engine::Vector3(), .to = Engine::Vector3(0, 100, 0), .duration = 0.2f});
        Engine::GameObject* labelObject = Engine::GameObject::Create("label");
        labelObject->Transform()->SetParent(object->Transform());
        label = labelObject->AddComponent<UI::AnimatedCounterLabel>();
        label->Configure({nullptr, 0.5f, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), nullptr});
        bar = object->AddComponent<GUIPearlsBar>();
        bar->Configure({.animatedAnchor = anchor});
        bar->ConfigureCounter(label, nullptr);
        bar->SetServices({[this] { return wallet; }});
        bar->Init(nullptr);
    }
    void TearDown() override {
        panel->SetActive(false);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Time::SetTimeScale(1.0f);
    }
    void Frames(int count, double seconds = 0.05) { loop.RunFrames(count, seconds); }
    bool Active() const { return bar->GameObject()->ActiveSelf(); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Engine::LogMessageReceived::Subscription log;
    int32_t wallet = 100;
    Engine::GameObject* panel = nullptr;
    UI::AnimatedAnchor* anchor = nullptr;
    UI::AnimatedCounterLabel* label = nullptr;
    GUIPearlsBar* bar = nullptr;
    std::vector<int32_t> counted;
    std::vector<int32_t> initiated;
    std::vector<int32_t> particles;
    std::vector<std::string> logLines;
};

UpdatePearlsVisually Relative(int32_t change) {
    UpdatePearlsVisually e;
    e.Mode = UpdateVisuallyMode::Relative;
    e.Amount = change;
    return e;
}
UpdatePearlsVisually FromTo(int32_t from, int32_t to) { return {from, to, UpdateVisuallyMode::Absolute}; }

TEST_F(PearlsBarTest, InitShowsTheWalletAtOnceAndAnnouncesIt) {
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 100);
    EXPECT_EQ(label->CurrentDisplayedAmount(), 100);
    EXPECT_EQ(initiated, std::vector<int32_t>{100});
    EXPECT_FALSE(Active());
    EXPECT_TRUE(counted.empty());
}

TEST_F(PearlsBarTest, ADisplayEventCountsToItsTargetAndAnnouncesTheChange) {
    struct Case {
        const char* name;
        UpdatePearlsVisually event;
        int32_t shown;
        std::vector<int32_t> counted;
    };
    const std::vector<Case> cases = {
        {"relative gain", Relative(50), 150, {50}},
        {"spend", FromTo(100, 80), 80, {-20}},
        {"target already shown", FromTo(120, 100), 100, {}},
        {"absolute without a start", UpdatePearlsVisually{std::nullopt, 130, UpdateVisuallyMode::Absolute}, 130, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->UpdateAmount(bar->CurrentlyDisplayedAmount(), 100, false);
        counted.clear();
        logLines.clear();
        bus->Send(c.event);
        Frames(20);
        EXPECT_EQ(bar->CurrentlyDisplayedAmount(), c.shown);
        EXPECT_EQ(label->CurrentDisplayedAmount(), c.shown);
        EXPECT_EQ(counted, c.counted);
        if (c.counted.empty()) {
            EXPECT_FALSE(Active());
        }
        Frames(60);
        EXPECT_TRUE(bar->IsHidden());
        EXPECT_FALSE(bar->HasDependencies());
    }
    bar->UpdateAmount(100, 100, false);
    logLines.clear();
    bus->Send(Relative(50));
    Frames(20);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "<color=cyan>PearlsCounterChangeEventArgs sent with 50 Pearls</color>"),
              logLines.end());
}

TEST_F(PearlsBarTest, TheBarStaysItsTimeOfRealTimeAfterTheCountAlsoWhilePaused) {
    Engine::Time::SetTimeScale(0.0f);
    bus->Send(FromTo(100, 80));
    int frames = 0;
    while (counted.empty() && frames++ < 40) Frames(1);
    ASSERT_EQ(counted, std::vector<int32_t>{-20});
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    Frames(34);  // 1.7 s
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    Frames(10);  // the stay ends, the check follows 0.05 s later and the slide takes 0.2 s
    EXPECT_FLOAT_EQ(anchor->Value, 1.0f);
    EXPECT_FALSE(Active());
}

TEST_F(PearlsBarTest, APurchaseWithoutADisplayEventRefreshesFromTheWalletTwoSecondsLater) {
    wallet = 140;
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    Frames(38);  // 1.9 s
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 100);
    Frames(4);
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 140);
    Frames(20);
    EXPECT_EQ(counted, std::vector<int32_t>{40});

    // A display event within the 2 s cancels the refresh.
    Frames(60);
    counted.clear();
    wallet = 300;
    bus->Send(Billing::HardCurrencyPurchaseCompletedEvent{});
    Frames(10);
    bus->Send(FromTo(140, 150));
    Frames(60);
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), 150);
    EXPECT_EQ(counted, std::vector<int32_t>{10});
}

TEST_F(PearlsBarTest, ABarSwitchedOffDuringItsShowHidesOnceALaterOwnerLeaves) {
    bus->Send(Relative(20));
    Frames(8);  // in and counting
    ASSERT_TRUE(bar->HasDependency(bar->GameObject()));
    bar->GameObject()->SetActive(false);  // the start screen switches the pearls bar off
    EXPECT_FALSE(bar->HasDependency(bar->GameObject()));

    Engine::GameObject* screen = Engine::GameObject::Create("screen");
    bar->AddDependency(screen, true);
    Frames(10);
    EXPECT_FLOAT_EQ(anchor->Value, 0.0f);
    bar->RemoveDependency(screen, true);
    Frames(10);
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_FALSE(Active());
}

TEST_F(PearlsBarTest, ParticlesArriveAfterTheirDelayOfRealTime) {
    Engine::Time::SetTimeScale(0.0f);
    bar->SendParticles(Engine::Vector3(), 7, 0.25f);
    EXPECT_TRUE(Active());
    Frames(4);  // 0.2 s
    EXPECT_TRUE(particles.empty());
    Frames(2);
    EXPECT_EQ(particles, std::vector<int32_t>{7});
    EXPECT_TRUE(bar->IsHidden());  // the anchor did not move
}

}  // namespace
