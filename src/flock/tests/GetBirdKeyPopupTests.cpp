/*
 * Checks what GUIGetBirdKeyPopup grants when it opens and how it leaves, either to the start
 * screen or by closing in place. Open builds and shows the popup with services that write into the
 * fixture's lists, and the key and the pickup are on record before it returns. The continue button
 * and the popup's own delay both lead to the exit, so the tests press first and then run the loop
 * past the delay to see that the exit happens once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/widgets/Label.h"
#include "flock/birds/GetBirdKeyPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/core/IReward.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::Flock {
namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

class KeyReward final : public Rewards::IReward {
public:
    // Inside this class the RewardType method hides the alias of the same name, so the enum type
    // has to be written out in full.
    KeyReward(GameServer::Common::Models::Rewards::RewardType type, int32_t amount) : m_type(type), m_amount(amount) {}
    GameServer::Common::Models::Rewards::RewardType RewardType() const override { return m_type; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return "BirdKey"; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return ""; }
    Rewards::RewardData ToDictionary() const override { return {}; }

private:
    GameServer::Common::Models::Rewards::RewardType m_type;
    int32_t m_amount;
};

// A level with an identifier but no definition. The identifier is what the pickup event is
// expected to carry.
class PickupLevel final : public Level::ILevelProxy {
public:
    std::shared_ptr<Level::LevelDefinition> LoadDefinition() override { return nullptr; }
    std::string LevelIdentifier() const override { return "Level12"; }
};

class GetBirdKeyPopupTest : public EngineTests::EngineTest {
protected:
    GetBirdKeyPopupTest() {
        // Preferences would outlast a test, and a flag left by an earlier one would let the check
        // for the forced start screen pass by itself.
        Engine::PlayerPrefs::DeleteAll();
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    // Clears the shared locator so that the next test does not meet this fixture's coordinator.
    ~GetBirdKeyPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // withLevel decides whether the context carries a level proxy, and stay whether the popup
    // closes in place instead of going to the start screen. The popup comes back already shown,
    // with no frame run yet.
    GUIGetBirdKeyPopup* Open(Levels::LevelPickupType type, bool withLevel, bool stay) {
        auto* popup = MakeWith<GUIGetBirdKeyPopup>("GUIGetBirdKeyPopup");
        popup->m_header = Make("Header")->AddComponent<Engine::Widgets::Label>();
        popup->m_continueButton = Make("Continue")->AddComponent<UI::GUI::Button>();
        // Long enough for a test to press continue first, and short enough to fall due within the
        // 150 frames that the exit tests run.
        popup->m_delayBeforeGoingToStartScreen = 2.0f;
        // Opening and closing take 0.3 s.
        auto* tween = popup->GameObject()->AddComponent<Engine::ScaleTween>();
        tween->SetDuration(0.3f);
        tween->SetEnabled(false);
        popup->SetOpenTween(popup->GameObject()->AddComponent<Engine::PlayTween>());
        GetBirdKeyPopupServices services;
        services.Localization = localization;
        services.Tweaks = tweaks;
        services.SendPickup = [this](const Player::Ports::Game::LevelPickupEventArgs& args) {
            pickups.push_back(args.LevelID);
        };
        services.SendStateChange = [this](const GameStateChangeEventArgs& args) {
            states.push_back(args.RequestedState());
        };
        // The source is checked here for each reward made, because the reward itself does not keep
        // it.
        services.CreateReward = [](RewardType rewardType, int32_t amount, RewardSource source) -> Rewards::RewardPtr {
            EXPECT_EQ(source, RewardSource::LevelPickup);
            return std::make_shared<KeyReward>(rewardType, amount);
        };
        // Keeps type and amount as a pair, so the tests compare plain values instead of reward
        // pointers.
        services.GiveRewards = [this](Rewards::RewardList rewards, RewardSource) {
            for (const auto& reward : rewards) given.emplace_back(reward->RewardType(), reward->Amount());
        };
        // Holds the callback back instead of calling it, which leaves the loading unfinished until
        // the test ends it.
        services.ShowLoadingScreen = [this](std::function<void()> done) {
            ++loadingScreens;
            loadingDone = std::move(done);
        };
        services.StartPerformanceMeasure = [this](const std::string& name) { measures.push_back(name); };
        popup->SetServices(std::move(services));
        auto context = std::make_shared<GUIGetBirdKeyPopup::InitContext>();
        context->Pickup = Levels::LevelPickup{type, "", 1};
        if (withLevel) context->LevelProxy = std::make_shared<PickupLevel>();
        context->StayAtCurrentState = stay;
        popup->Init(context, *stack);
        popup->Show();
        // Counts the exits, so a popup closed twice would show as 2.
        popup->Exited.Add([this] { ++closings; });
        return popup;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::Tests::TableLocalization> localization = std::make_shared<UI::Tests::TableLocalization>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::vector<std::string> pickups;
    std::vector<Code::System::GameState> states;
    std::vector<std::pair<RewardType, int32_t>> given;
    std::vector<std::string> measures;
    int loadingScreens = 0;
    int closings = 0;
    std::function<void()> loadingDone;
};

TEST_F(GetBirdKeyPopupTest, AGuestKeyPickupGrantsOneExtraKeyAndAnyOtherOneBirdKeyWithTheirHeaders) {
    struct Case {
        Levels::LevelPickupType type;
        RewardType reward;
        std::string header;
    };
    for (const Case& c : std::vector<Case>{
             {Levels::LevelPickupType::GuestBirdKey, RewardType::ExtraBirdKey, "Guest-Bird-Key2"},
             {Levels::LevelPickupType::Card, RewardType::BirdKey, "Start-Screen-Found-Key-Generic"},
         }) {
        // The popups of all cases write into the same lists, so these are emptied before each one.
        given.clear();
        pickups.clear();
        GUIGetBirdKeyPopup* popup = Open(c.type, true, true);
        EXPECT_EQ(popup->m_header->Text(), c.header);
        // No frame has run since Open, so the key must be granted while the popup opens and not
        // when it closes.
        EXPECT_EQ(given, (std::vector<std::pair<RewardType, int32_t>>{{c.reward, 1}}));
        EXPECT_EQ(pickups, (std::vector<std::string>{"Level12"}));
    }
    given.clear();
    // The same pickup as in the first case, but with a null level proxy.
    Open(Levels::LevelPickupType::GuestBirdKey, false, true);
    EXPECT_TRUE(given.empty()) << "without the pickup's level no key is granted";
}

TEST_F(GetBirdKeyPopupTest, ContinueThenTheDelayGoesToTheStartScreenOnce) {
    tweaks->ShowBirdUnlockOnSagaMap = false;
    GUIGetBirdKeyPopup* popup = Open(Levels::LevelPickupType::Card, true, false);
    std::shared_ptr<UI::UIOperation> exit = popup->OnContinueButtonPressed();
    EXPECT_FALSE(exit->HasFinished()) << "busy until the loading screen is in";
    // Runs past the two-second delay while the loading is still pending, which is when a second
    // exit could start.
    loop.RunFrames(150, kFrame);
    EXPECT_EQ(loadingScreens, 1) << "the delayed exit does not run again";
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(loadingDone);
    loadingDone();
    EXPECT_TRUE(exit->HasFinished());
    EXPECT_EQ(states, (std::vector<Code::System::GameState>{Code::System::GameState::StartScreen}));
    EXPECT_EQ(measures, (std::vector<std::string>{"WorldMap"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Player was forced to start screen"), 1);
    // A press after the exit gets an operation that has already finished, so its caller is not
    // left waiting, and no second loading screen appears.
    EXPECT_TRUE(popup->OnContinueButtonPressed()->HasFinished());
    EXPECT_EQ(loadingScreens, 1);
}

TEST_F(GetBirdKeyPopupTest, StayingAtTheCurrentStateClosesThePopupOnceByEitherPath) {
    tweaks->ShowBirdUnlockOnSagaMap = false;
    GUIGetBirdKeyPopup* popup = Open(Levels::LevelPickupType::Card, true, true);
    std::shared_ptr<UI::UIOperation> exit = popup->OnContinueButtonPressed();
    EXPECT_FALSE(exit->HasFinished()) << "busy until the popup has closed";
    // Covers both the closing of 0.3 s that the press began and the two-second delay, so a second
    // closing by the delay would raise the count to 2.
    loop.RunFrames(150, kFrame);
    EXPECT_TRUE(exit->HasFinished());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(loadingScreens, 0);
    EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Flock
