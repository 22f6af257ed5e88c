/*
 * Runs the gems reward coroutine against fake bars and a real UI core, stepping the engine loop by
 * hand to check what has happened at each moment. The fixture publishes the core and the game root
 * through static setters, which is how the sequence finds them, and clears both afterwards. One
 * test follows the full timeline; the other stops the routine early in several ways and expects
 * the same clean-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "ui/core/Button.h"
#include "ui/ports/game/GameServices.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::UI::Tests {
namespace {

// Has no behaviour of its own; it carries the coroutine, so a test can stop, deactivate or destroy
// the carrier without touching the bar.
class RoutineHost final : public Engine::Behaviour {};

// The UI core's advisor and a player info whose gems bar has a get-more
// button, with a game root that owns the bar during the sequence.
class GemsRewardSequence : public UICoreTest {
protected:
    GemsRewardSequence() {
        core->Initialize();
        // Must be set before CreatePlayerInfo, so that the info it creates is the fake one with a
        // gems bar.
        core->SetPlayerInfoFactory([this](Engine::Transform* parent) -> Profile::IGUIPlayerInfo* {
            auto* info = MakeWith<Profile::Testing::FakePlayerInfo>("info");
            info->Transform()->SetParent(parent, false);
            auto* gems = MakeWith<Profile::Testing::FakeGemsBar>("gems");
            Profile::Testing::UseGetMoreButton(*gems, MakeWith<GUI::Button>("get more"));
            info->gemsBar = gems;
            return info;
        });
        core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, nullptr);
        ::ServiceLocator<IUICore>::SetService(core);
        GameStates::SetGameRootObject(root);
        bar = core->PlayerInfo()->GemsBar();
        host = MakeWith<RoutineHost>("host");
    }
    // Both settings are static and would otherwise reach into the next test.
    ~GemsRewardSequence() override {
        ::ServiceLocator<IUICore>::SetService(nullptr);
        GameStates::SetGameRootObject(nullptr);
    }
    void RunFor(double seconds) {
        // Runs whole frames until the time is covered. The small slack stops rounding in the
        // summed t from adding one frame too many.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    GUI::Button* GetMore() const { return bar->GetMoreButton(); }

    std::shared_ptr<UICore> core = std::make_shared<UICore>(std::make_shared<UICoordinator>(), nullptr);
    Engine::GameObject* root = Make("game root");
    Profile::IGemsBarView* bar = nullptr;
    RoutineHost* host = nullptr;
};

TEST_F(GemsRewardSequence, TheRootHoldsTheBarWhileTheAdvisorHandsOverTheGemsThenTheButtonComesBack) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(GetMore(), nullptr);
    // The coroutine runs to its first wait inside this call, so the checks below hold before the
    // loop has made a step.
    host->StartCoroutine(GUIHelper::PlayFacebookGemsRewardEffects());
    EXPECT_TRUE(bar->HasDependency(root));
    EXPECT_FALSE(GetMore()->IsEnabled());
    GUIAdvisorCharacter* advisor = core->Advisor();
    EXPECT_TRUE(advisor->IsOnScreenOrEntering()) << "the message has no time limit";
    EXPECT_EQ(advisor->CurrentCharacter(), "DarEzid");
    EXPECT_EQ(advisor->CurrentSide(), GUIAdvisorCharacter::Side::Right);

    RunFor(0.7);
    EXPECT_TRUE(bar->BarObject()->ActiveSelf()) << "the gems arrive after 0.75 s";
    RunFor(0.1);
    // The fake bar switches its object off when asked for particles, so an inactive object means
    // that the gems were sent.
    EXPECT_FALSE(bar->BarObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->ForceUpdateTimer(), 0.75f);
    EXPECT_TRUE(bar->HasDependency(root));
    EXPECT_TRUE(advisor->IsOnScreenOrEntering());

    // 0.7 + 0.1 + 0.8 puts the clock at 1.6 s, past the release but before the button returns.
    RunFor(0.8);
    EXPECT_FALSE(bar->HasDependency(root)) << "released after 1.5 s";
    EXPECT_FALSE(advisor->IsOnScreenOrEntering()) << "the advisor is asked to hide";
    EXPECT_FALSE(GetMore()->IsEnabled());
    // Now at 1.95 s, just short of the button's return; the next run ends at 2.1 s.
    RunFor(0.35);
    EXPECT_FALSE(GetMore()->IsEnabled());
    RunFor(0.15);
    EXPECT_TRUE(GetMore()->IsEnabled()) << "the button is back after 2 s";
}

TEST_F(GemsRewardSequence, StoppedEarlyItStillReleasesTheBarAndItsButton) {
    const std::vector<std::pair<std::string, std::function<void(RoutineHost*)>>> stops{
        {"stopped", [](RoutineHost* h) { h->StopAllCoroutines(); }},
        {"deactivated", [](RoutineHost* h) { h->GameObject()->SetActive(false); }},
        {"destroyed", [](RoutineHost* h) { Engine::Object::DestroyImmediate(h->GameObject()); }},
    };
    for (const auto& [how, stop] : stops) {
        // A new runner for each way of stopping, since the previous one may be inactive or
        // destroyed.
        auto* runner = MakeWith<RoutineHost>("runner");
        runner->StartCoroutine(GUIHelper::PlayFacebookGemsRewardEffects());
        RunFor(0.3);
        ASSERT_TRUE(bar->HasDependency(root)) << how;
        ASSERT_FALSE(GetMore()->IsEnabled()) << how;
        stop(runner);
        // Checked without a further step, so the release has to happen within the stop itself.
        EXPECT_FALSE(bar->HasDependency(root)) << how;
        EXPECT_TRUE(GetMore()->IsEnabled()) << how;
        // Outlasts the full 2 s sequence, so nothing left of a stopped run can fall into the next
        // pass.
        RunFor(2.0);
    }
    // Without a game root there is no owner to hold the bar, but the button still goes off and on.
    GameStates::SetGameRootObject(nullptr);
    host->StartCoroutine(GUIHelper::PlayFacebookGemsRewardEffects());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(GetMore()->IsEnabled());
    RunFor(2.1);
    EXPECT_TRUE(GetMore()->IsEnabled());
}

}  // namespace
}  // namespace Brask::Tezra::UI::Tests
