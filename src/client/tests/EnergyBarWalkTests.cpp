// The lives bar of the player info panel as the client ships it, and its get-more button walked in
// the whole application through the engine's input: a returning player out of hearts opens a
// level's pre-level popup on the map, which holds the lives bar on screen; the bar's get-more button
// opens the out-of-energy popup; its back button closes it; its refill, short of gems, sends the
// player to the gem shop, which offline stays closed, and with the gems refills the hearts, saves them and
// closes the popup; the pre-level popup's back button leads back to the map. After each step the
// popup stack, the layers and the state are back where the step started, and nothing was logged
// at error or exception level.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/LevelPlayer.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/CompositionRootFixture.h"
#include "client/tests/OfflineWalk.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/WalkDriver.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"
#include "rewards/ports/profile/EnergyTickEvents.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/time/TimeSpan.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"
#include "ui/core/Button.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;
using ClientTests::CompositionRootTests;
using ClientTests::WalkDriver;
using Code::System::GameState;
using Profile::InfoBars::GUIEnergyBar;

Engine::GameObject* LivesBarChild(Engine::Component* bar, const std::string& path) {
    Engine::Transform* found = bar->Transform()->Find(path);
    return found != nullptr ? found->GameObject() : nullptr;
}

// The template's lives bar: its hearts in order, both heart rows, the next-life labels and a
// get-more button the pointer hits, shown exactly at 0 hearts while no refill screen holds it.
TEST_F(CompositionRootTests, TheTemplatesLivesBarHasItsHeartsLabelsAndAGetMoreButton) {
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto data = ::ServiceLocator<Player::PlayerDataController>::Service();
    ASSERT_TRUE(data);
    data->CheatDepleteAllEnergy();
    ASSERT_EQ(data->GetProgress()->Energy, 0);
    core->CreatePlayerInfo(Profile::GUIPlayerInfoState::MainMenu, std::make_shared<UI::UIInteractionLayer>("MainMenu"));
    auto* bar = dynamic_cast<GUIEnergyBar*>(core->PlayerInfo()->EnergyBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->MaxLives(), data->GetMaxAmountOfEnergy());

    UI::GUI::Button* getMore = bar->GetMoreButton();
    ASSERT_NE(getMore, nullptr);
    EXPECT_EQ(getMore->GameObject(), LivesBarChild(bar, "GetMore"));
    auto* collider = getMore->GameObject()->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_GE(collider->Size().x, static_cast<float>(bar->MaxLives() * 42)) << "the tap covers the heart row";
    Engine::GameObject* visuals = LivesBarChild(bar, "GetMore/Visuals");
    ASSERT_NE(visuals, nullptr);
    EXPECT_TRUE(getMore->IsEnabled()) << "0 hearts";
    EXPECT_TRUE(visuals->ActiveSelf());
    bar->SetGetMoreButtonActiveFlag(true);
    EXPECT_FALSE(getMore->IsEnabled()) << "a refill screen holds the flag";
    EXPECT_FALSE(visuals->ActiveSelf());
    bar->SetGetMoreButtonActiveFlag(false);
    EXPECT_TRUE(getMore->IsEnabled());

    // The hearts before an infinite-hearts reward: the first two as they were, the rest lost, in
    // the row's order; the reward clears a refill screen's hold on the button (still 0 hearts) and
    // hides the infinite heart until its animation.
    bar->SetGetMoreButtonActiveFlag(true);
    LivesBarChild(bar, "InfiniteHeart")->SetActive(true);
    bar->PrepareForInfiniteEnergyAnimation(2);
    for (int32_t i = 0; i < 5; ++i) {
        auto* heart = LivesBarChild(bar, "Hearts/Heart" + std::to_string(i));
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->GetComponent<Engine::Widgets::Sprite>()->Color(),
                  i < 2 ? Engine::Color::White() : bar->LostLifeColor())
            << i;
    }
    EXPECT_FALSE(bar->GetMoreButtonActiveFlag());
    EXPECT_TRUE(getMore->IsEnabled());
    EXPECT_FALSE(LivesBarChild(bar, "InfiniteHeart")->ActiveSelf());

    // The next-life tick writes the regular row's labels; the daily challenge's row swaps the rows.
    auto events = container->Resolve<GameStates::IEventManager>();
    Saga::EnergyTimeTickEventArgs tick;
    tick.Set(Runtime::TimeSpan::FromSeconds(245));
    events->Send(tick);
    EXPECT_EQ(LivesBarChild(bar, "TimeLeft/Counter")->GetComponent<Engine::Widgets::Label>()->Text(), "4:05");
    EXPECT_FALSE(LivesBarChild(bar, "TimeLeft/Title")->GetComponent<Engine::Widgets::Label>()->Text().empty());
    EXPECT_TRUE(
        LivesBarChild(bar, "DailyChallengeTimeLeft/Counter")->GetComponent<Engine::Widgets::Label>()->Text().empty());
    EXPECT_TRUE(LivesBarChild(bar, "Hearts")->ActiveSelf());
    EXPECT_FALSE(LivesBarChild(bar, "PurpleHearts")->ActiveSelf());
    bar->SetEnergyType(Player::Ports::Game::EnergyType::DailyChallenge);
    EXPECT_FALSE(LivesBarChild(bar, "Hearts")->ActiveSelf());
    EXPECT_TRUE(LivesBarChild(bar, "PurpleHearts")->ActiveSelf());
    core->DestroyPlayerInfo();
}

class EnergyBarWalkTests : public ClientTests::OfflineWalkTest {
protected:
    EnergyBarWalkTests() : OfflineWalkTest("tezra-energy-walk") {}

    static Profile::EnergyPopups::GUIOutOfEnergyPopup* OutOfEnergyPopup() {
        auto* popup = Engine::Object::FindObjectOfType<Profile::EnergyPopups::GUIOutOfEnergyPopup>();
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }

    static GUIEnergyBar* LivesBar() {
        auto* core = WalkDriver::Core();
        return core != nullptr && core->PlayerInfo() != nullptr
                   ? dynamic_cast<GUIEnergyBar*>(core->PlayerInfo()->EnergyBar())
                   : nullptr;
    }

    static std::string HeartsShown(Profile::EnergyPopups::GUIOutOfEnergyPopup* popup) {
        return popup != nullptr && popup->m_heartsAmountLabel.Get() != nullptr ? popup->m_heartsAmountLabel->Text()
                                                                               : std::string("(no label)");
    }

    // The hearts and gems of the player document the device store holds.
    static std::optional<std::pair<int32_t, int32_t>> SavedHeartsAndGems() {
        std::string text;
        auto store = Player::Storage::LocalStorageProviderFactory(nullptr).Create();
        if (!store->LoadSync(std::string(::PlayerData::PRIVATE_DATA_KEY), text, true) || text.empty())
            return std::nullopt;
        const ::PlayerData document(::PlayerData::ReadSections(text), false);
        if (!document.PlayerProgress || !document.Wallet) return std::nullopt;
        return std::make_pair(document.PlayerProgress->Energy, document.Wallet->Gems);
    }
};

TEST_F(EnergyBarWalkTests, OutOfHeartsThePreLevelPopupsLivesBarOpensTheOutOfEnergyPopupWhoseRefillFillsTheHearts) {
    auto container = StartUp();
    ASSERT_TRUE(InState(GameState::StartScreen));
    auto data = ::ServiceLocator<Player::PlayerDataController>::Service();
    ASSERT_TRUE(data && data->GetWallet());
    const int32_t maxHearts = data->GetMaxAmountOfEnergy();
    ASSERT_GT(maxHearts, 0);
    // The player has lost every heart; the next one is a full replenish period away.
    data->CheatDepleteAllEnergy();
    ASSERT_EQ(data->GetProgress()->Energy, 0);

    walk.Step("map");
    ASSERT_TRUE(walk.Press(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME));
    Engine::Ref<Engine::GameObject> announced;
    ASSERT_TRUE(walk.Until([&] { return Play::MapAvatarLevelAtRest(announced).has_value(); }, 6000));
    const WalkDriver::Snapshot map = walk.Take();
    EXPECT_EQ(map.State, GameState::Menu);
    walk.NoNewErrors();

    walk.Step("pre-level popup of level 1, the lives bar");
    auto core = ServiceLocator<UI::UICore>::Service();
    Saga::WorldMapPod* pod = nullptr;
    ASSERT_TRUE(walk.Until(
        [&] {
            auto* worldMap = Engine::Object::FindObjectOfType<Saga::WorldMap>();
            Saga::ChapterScreenLevelPoint* point = worldMap != nullptr ? worldMap->GetLevelPoint(1) : nullptr;
            pod = point != nullptr ? point->M_visualPoint() : nullptr;
            auto* button = pod != nullptr ? pod->GameObject()->GetComponentInChildren<UI::GUI::Button>() : nullptr;
            const auto& impl = button != nullptr ? button->EnabledButtonImpl() : nullptr;
            return impl != nullptr && impl->ClickIsAllowed() && core->IsGUIInteractionOn();
        },
        3000));
    ASSERT_TRUE(walk.PressObject(pod->GameObject()));
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(core->PreLevelPopup()); }, 3000));
    GUIEnergyBar* bar = LivesBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(walk.Until([&] { return bar->IsShown() && WalkDriver::Pressable(bar->GetMoreButton()->GameObject()); }))
        << "the pre-level popup holds the lives bar, whose get-more button a player can press at 0 hearts";
    // A tap on the get-more mark the player sees lands on the button.
    Engine::GameObject* mark = LivesBarChild(bar, "GetMore/Visuals");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->ActiveInHierarchy());
    EXPECT_EQ(WalkDriver::TapLandsOn(mark), bar->GetMoreButton()->GameObject())
        << "a tap on the get-more mark lands on " << WalkDriver::PathOf(WalkDriver::TapLandsOn(mark));
    const WalkDriver::Snapshot preLevel = walk.Take();
    ASSERT_EQ(preLevel.Popups.size(), 1u);
    walk.NoNewErrors();

    // The get-more button opens the out-of-energy popup, which holds the bar's flag (its button is
    // off while the popup offers the refill); its back button closes it.
    walk.Step("out-of-energy popup, back");
    ASSERT_TRUE(walk.PressObject(bar->GetMoreButton()->GameObject()));
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(OutOfEnergyPopup()); }))
        << "the get-more button opened no out-of-energy popup";
    EXPECT_EQ(walk.Take().Popups.size(), preLevel.Popups.size() + 1);
    EXPECT_EQ(HeartsShown(OutOfEnergyPopup()), "0");
    EXPECT_TRUE(bar->GetMoreButtonActiveFlag());
    EXPECT_FALSE(bar->GetMoreButton()->IsEnabled());
    ASSERT_TRUE(walk.Press("BackButton", WalkDriver::TreeOf(OutOfEnergyPopup())));
    walk.BackTo(preLevel);
    EXPECT_FALSE(bar->GetMoreButtonActiveFlag());
    EXPECT_TRUE(bar->GetMoreButton()->IsEnabled()) << "still out of hearts";

    // Short of the refill's gems, the refill opens the gem shop, which offline stays closed: the
    // offline access block's advisor says it needs the backend, nothing is spent, no heart comes
    // and the popup stays for another press.
    walk.Step("out-of-energy popup, refill short of gems, gem shop offline");
    ASSERT_TRUE(walk.PressObject(bar->GetMoreButton()->GameObject()));
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(OutOfEnergyPopup()); }));
    const WalkDriver::Snapshot outOfEnergy = walk.Take();
    const int32_t cost = OutOfEnergyPopup()->EnergyRefillCost();
    ASSERT_GT(cost, 0);
    data->GetWallet()->SetGems(cost - 1);
    // The pre-level popup's tip comes a moment after it opens, and the advisor takes no new words
    // for half a second after each: the player reads the tip first.
    ASSERT_TRUE(walk.Until([] { return WalkDriver::AdvisorShown(); }));
    walk.Frames(60);
    ASSERT_TRUE(walk.Press("BuyButton", WalkDriver::TreeOf(OutOfEnergyPopup())));
    // The pre-level popup's advisor may be speaking already: the shop's words take its place.
    EXPECT_TRUE(walk.Until([] {
        return WalkDriver::AdvisorShown() && WalkDriver::Advisor()->CurrentText() == WalkDriver::OnlineOnlyMessage();
    })) << "the advisor says \""
        << (WalkDriver::Advisor() ? WalkDriver::Advisor()->CurrentText() : "") << "\"";
    walk.BackTo(outOfEnergy);
    EXPECT_EQ(walk.PlayerGems(), cost - 1) << "nothing is spent";
    EXPECT_EQ(data->GetProgress()->Energy, 0);
    EXPECT_TRUE(walk.TakesInput(OutOfEnergyPopup()));

    // With the gems the refill fills every heart, takes the price once and closes the popup by
    // itself; the bar's button goes off with the hearts back.
    walk.Step("out-of-energy popup, refill");
    data->GetWallet()->SetGems(cost + 40);
    ASSERT_TRUE(walk.Press("BuyButton", WalkDriver::TreeOf(OutOfEnergyPopup())));
    ASSERT_TRUE(walk.Until([&] { return OutOfEnergyPopup() == nullptr; }, 600)) << "the refill closes the popup";
    walk.BackTo(preLevel);
    EXPECT_EQ(data->GetProgress()->Energy, maxHearts);
    EXPECT_FALSE(data->GetProgress()->EnergyLostTimeStamp.has_value());
    EXPECT_EQ(walk.PlayerGems(), 40) << "the price is taken once";
    EXPECT_FALSE(bar->GetMoreButton()->IsEnabled()) << "the hearts are full";
    // The refill is saved: the device's player document holds the full hearts and the gems left.
    std::optional<std::pair<int32_t, int32_t>> saved;
    EXPECT_TRUE(walk.Until([&] {
        saved = SavedHeartsAndGems();
        return saved == std::make_pair(maxHearts, 40);
    })) << "the saved document holds "
        << (saved ? std::to_string(saved->first) + " hearts, " + std::to_string(saved->second) + " gems"
                  : std::string("nothing"));

    walk.Step("pre-level popup, back");
    ASSERT_TRUE(walk.Press("BackButton", core->PreLevelPopup()->GameObject()));
    walk.BackTo(map);
    EXPECT_EQ(walk.Route(), (std::vector<std::string>{
                                "tezra: walk, map", "tezra: walk, pre-level popup of level 1, the lives bar",
                                "tezra: walk, out-of-energy popup, back",
                                "tezra: walk, out-of-energy popup, refill short of gems, gem shop offline",
                                "tezra: walk, out-of-energy popup, refill", "tezra: walk, pre-level popup, back"}));
}

}  // namespace
