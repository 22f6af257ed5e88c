#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/PellickServerTime.h"
#include "backend/partners/AdEvents.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "client/GameLifetimeScope.h"
#include "client/LaunchPlay.h"
#include "client/ShotPlan.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/FetchedAppConfiguration.h"
#include "client/tests/StartScreenLanding.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "player/sections/flock/cards/CardSpecification.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "player/storage/LocalStorageProviderFactory.h"
#include "runtime/text/Format.h"
#include "rewards/core/IReward.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardData.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/IUICore.h"
#include "ui/ports/shell/OutInput.h"

namespace {

using namespace Brask::Tezra;
using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

class LevelRewardsScope final : public Bootstrap::GameLifetimeScope {
protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
    }
};

// What the saved document holds of the rewards' kinds.
struct Holdings {
    int32_t gems = 0;
    int32_t coins = 0;
    int32_t feathers = 0;
    int32_t energy = 0;
    bool avatar = false;
};

class LevelRewardsTests : public ClientTests::ClientBootTest {
protected:
    LevelRewardsTests() : ClientBootTest("tezra-level-rewards") {}

    // Start-up as the client runs it, up to the start screen; a popup on the way is left with the
    // back key.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<LevelRewardsScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        for (int frame = 0; frame < 600; ++frame) {
            if (auto events = ServiceLocator<GameStates::IEventManager>::Service())
                events->Send(GameStates::AndroidBackButtonPressedEventArgs{});
            Frame(1.0 / 60.0);
        }
        return scope->Container();
    }

    // The application ends: its root scope with every scene object.
    void ShutDown() {
        if (Engine::GameObject* scope = Engine::GameObject::Find("GameLifetimeScope"))
            Engine::Object::DestroyImmediate(scope);
        ClientTests::ForgetRootScopeServices();
        RestartLoop();
    }

    static Holdings Read(Runtime::DI::LifetimeScope& container) {
        auto data = container.Resolve<Player::PlayerDataController>();
        Holdings held;
        held.gems = data->GetWallet()->GetGems();
        held.coins = data->GetWallet()->GetSecondaryCurrency();
        auto card = data->GetCard(kBird);
        held.feathers = card ? card->Tokens() : -1;
        held.energy = data->GetProgress()->Energy;
        held.avatar = data->GetDirurEzorData()->HasPurchasedAvatar(kAvatar);
        return held;
    }

    static constexpr const char* kBird = "DarEzid";
    static constexpr const char* kAvatar = "7";
};

// The rewards of a won level, made by the reward factory and handed out by the reward system of
// the application itself (nothing put into the service locator by hand): the gems and coins reach
// the wallet, the feathers the bird's card, the refill the energy and the avatar the eagle shop's
// items, each in the saved document, and the next start-up reads them back. The hand-out screen
// shows the avatar with its own visualization.
TEST_F(LevelRewardsTests, ALevelsGemsCoinsFeathersAndEnergyRefillReachTheSaveAndTheNextStartUpReadsThem) {
    Holdings before;
    Holdings given;
    {
        auto container = StartUp();
        ASSERT_TRUE(container);
        auto data = container->Resolve<Player::PlayerDataController>();
        ASSERT_TRUE(data->GetCard(kBird)) << "a new player owns the first bird";
        data->CheatDepleteAllEnergy();
        // Saved empty: a refill that never reaches the save reads back as none.
        data->SaveToLocalStorage();
        const int32_t maxEnergy = data->GetMaxAmountOfEnergy();
        ASSERT_GT(maxEnergy, 0);
        before = Read(*container);
        ASSERT_EQ(before.energy, 0);
        ASSERT_FALSE(before.avatar);

        auto factory = container->Resolve<Rewards::IRewardFactory>();
        Rewards::RewardData feathers;
        feathers[Rewards::RewardDataKeys::Identifier] = Rewards::Box(std::string(kBird));
        Rewards::RewardData avatar;
        avatar[Rewards::RewardDataKeys::Identifier] = Rewards::Box(std::string(kAvatar));
        Rewards::RewardList rewards = {
            // Its id joins the eagle shop's purchased items.
            factory->CreateReward(RewardType::Avatar, 1, RewardSource::LevelPickup, &avatar),
            factory->CreateReward(RewardType::HardCurrency, 7, RewardSource::LevelPickup),
            factory->CreateReward(RewardType::BlackPearl, 30, RewardSource::LevelPickup),
            factory->CreateReward(RewardType::Feathers, 4, RewardSource::LevelPickup, &feathers),
            // Infinite hearts refill the energy as they start.
            factory->CreateReward(RewardType::InfiniteHearts, 30, RewardSource::LevelPickup),
        };
        for (const Rewards::RewardPtr& reward : rewards) ASSERT_TRUE(reward);

        auto system = container->Resolve<Rewards::IRewardSystem>();
        auto* screen = dynamic_cast<Rewards::Screens::GUIRewardVisualizationScreen*>(
            container->Resolve<UI::IUICore>()->GetOrSpawnRewardVisualizationScreen());
        ASSERT_NE(screen, nullptr);
        Runtime::Task<bool> handedOut = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(
            system->GiveRewards(rewards, RewardSource::LevelPickup, {}, -1,
                                std::make_shared<Rewards::DefaultRewardSource>(RewardSource::LevelPickup), true)));
        for (int frame = 0; frame < 400 && !handedOut.IsCompleted(); ++frame) {
            screen->ContinuePressed();
            Frame(0.05);
        }
        ASSERT_TRUE(handedOut.IsCompleted());
        handedOut.Wait();

        // The avatar is shown by its own visualization on the screen, with the received line.
        Rewards::UI::GUIAvatarRewardVisualization* shownAvatar = nullptr;
        for (auto* visualization : Engine::Object::FindObjectsOfType<Rewards::UI::GUIAvatarRewardVisualization>(true))
            if (visualization->GetComponentInParent<Rewards::Screens::GUIRewardVisualizationScreen>(true) == screen)
                shownAvatar = visualization;
        ASSERT_NE(shownAvatar, nullptr) << "no visualization of the screen showed the avatar";
        EXPECT_TRUE(shownAvatar->m_avatar);
        ASSERT_TRUE(shownAvatar->m_receivedText);
        using Frameworks::Localization::LocalizationStore;
        EXPECT_EQ(shownAvatar->m_receivedText->Text(),
                  LocalizationStore::Format("Spell-Gained-Popup-Message",
                                            {LocalizationStore::Get("Unique-Avatar-Generic", false)}))
            << "the received line names the avatar";

        given = Read(*container);
        EXPECT_EQ(given.gems, before.gems + 7);
        EXPECT_EQ(given.coins, before.coins + 30);
        EXPECT_EQ(given.feathers, before.feathers + 4);
        EXPECT_EQ(given.energy, maxEnergy);
        EXPECT_TRUE(given.avatar);
    }
    ShutDown();

    auto container = StartUp();
    ASSERT_TRUE(container);
    const Holdings read = Read(*container);
    EXPECT_EQ(read.gems, given.gems);
    EXPECT_EQ(read.coins, given.coins);
    EXPECT_EQ(read.feathers, given.feathers);
    EXPECT_EQ(read.energy, given.energy);
    EXPECT_TRUE(read.avatar);
}

// A feather grant whose card events remap the player's card collections (as a level-up's
// listeners may) still writes the bird's new tokens into its saved record, and does not read the
// entry the remap freed.
TEST_F(LevelRewardsTests, FeathersWhoseCardEventsRemapTheCollectionsReachTheSavedRecord) {
    auto container = StartUp();
    ASSERT_TRUE(container);
    auto data = container->Resolve<Player::PlayerDataController>();
    std::shared_ptr<Cards::CardSpecification> record;
    for (const auto& spec : data->GetCardSpecCollection()->CardSpecifications())
        if (spec->CardTemplateName() == kBird) record = spec;
    ASSERT_TRUE(record);
    const int32_t before = record->Tokens;
    auto events = container->Resolve<GameStates::IEventManager>();
    int remaps = 0;
    auto handler = events->RegisterHandler<Flock::AnalyticsGainedTokensEventArgs>(
        std::function<void(const Flock::AnalyticsGainedTokensEventArgs&)>(
            [&](const Flock::AnalyticsGainedTokensEventArgs&) {
                ++remaps;
                data->CheatUpdateCardCollection();
            }));
    container->Resolve<Player::IRewardPlayerController>()->ConsumeFeathers(
        40, kBird, RewardSource::LevelPickup, RewardType::Feathers, std::nullopt, std::nullopt);
    events->RemoveHandler<Flock::AnalyticsGainedTokensEventArgs>(handler);
    EXPECT_EQ(remaps, 1);
    EXPECT_EQ(record->Tokens, before + 40);
}

// A saved document whose gems stand just below the 32-bit bound, read by the next launch; the
// gems of an ad quiz then carry the balance past the bound: it stops at the bound, in the wallet
// and in the save the launch after reads, never wrapping to a negative balance.
TEST_F(LevelRewardsTests, AGainPastTheBoundOfASavedGemBalanceStopsAtTheBound) {
    constexpr int32_t kBound = std::numeric_limits<int32_t>::max();
    {
        auto container = StartUp();
        ASSERT_TRUE(container);
        auto data = container->Resolve<Player::PlayerDataController>();
        data->GetDocument()->Wallet->Gems = kBound - 3;
        data->SaveToLocalStorage();
    }
    ShutDown();
    {
        auto container = StartUp();
        ASSERT_TRUE(container);
        ASSERT_EQ(Read(*container).gems, kBound - 3) << "the launch reads the saved balance";
        // The last row of the ad quiz's table: more gems than the bound leaves room for.
        container->Resolve<GameStates::IEventManager>()->Send(Ads::GiveAdQuizRewardEventArgs{6});
        EXPECT_EQ(Read(*container).gems, kBound);
    }
    ShutDown();
    auto container = StartUp();
    ASSERT_TRUE(container);
    EXPECT_EQ(Read(*container).gems, kBound) << "the save holds the bound";
}

// The application ended and started again in one program: the second start-up's game hears the
// remote's buttons as the first one's did (each start of the program prepares its own input).
TEST_F(LevelRewardsTests, AfterARestartTheRemotesButtonsStillReachTheGame) {
    for (int startUp = 1; startUp <= 2; ++startUp) {
        SCOPED_TRACE("start-up " + std::to_string(startUp));
        {
            auto container = StartUp();
            ASSERT_TRUE(container);
            auto events = container->Resolve<GameStates::IEventManager>();
            std::vector<StartScreen::OutInputType> heard;
            auto handler = events->RegisterHandler<StartScreen::OnOutInputEvent>(
                std::function<void(const StartScreen::OnOutInputEvent&)>(
                    [&](const StartScreen::OnOutInputEvent& e) { heard.push_back(e.inputType); }));
            Engine::ScriptedInput input;
            const int32_t next = Engine::ScriptedInput::NextFrame();
            input.GamepadConnected(next, true);
            input.GamepadButtonDown(next, Engine::GamepadButton::DPadRight);
            input.GamepadButtonUp(next + 1, Engine::GamepadButton::DPadRight);
            for (int frame = 0; frame < 5; ++frame) Frame(1.0 / 60.0);
            events->RemoveHandler<StartScreen::OnOutInputEvent>(handler);
            EXPECT_NE(std::find(heard.begin(), heard.end(), StartScreen::OutInputType::InputPressRight), heard.end());
        }
        ShutDown();
    }
}

}  // namespace

// ---- the configured rewards of a played level

namespace {

constexpr const char* kPickupBird = "DarEzid";

// What the saved document holds of the kinds a configured pickup gives.
struct SavedHoldings {
    int32_t gems = 0;
    int32_t coins = 0;
    // The tokens of the pickup bird's card.
    int32_t feathers = 0;
    // Minutes of infinite energy left (0 when none runs).
    double infiniteEnergyMinutes = 0.0;
    // The mark up to which the map has handed out the levels' pickups.
    int32_t pickupsClaimedUpTo = 0;

    static SavedHoldings Of(const ::PlayerData& document) {
        SavedHoldings held;
        if (document.Wallet) {
            held.gems = document.Wallet->Gems;
            held.coins = document.Wallet->SecondaryCurrency;
        }
        if (document.CardSpecCollection) {
            auto card = document.CardSpecCollection->Find(kPickupBird);
            held.feathers = card ? card->Tokens : -1;
        }
        if (const auto& progress = document.PlayerProgress) {
            if (progress->InfiniteEnergyEndTimestamp) {
                held.infiniteEnergyMinutes =
                    std::max(0.0, (Backend::PellickServerTime::Parse(progress->InfiniteEnergyEndTimestamp) -
                                   Runtime::DateTime::UtcNow())
                                      .TotalMinutes());
            }
            held.pickupsClaimedUpTo = progress->SagaMapRewardsClaimedUpToLevel;
        }
        return held;
    }
};

// One reward the master configuration places on level 1, in the configuration's own terms, and
// what it adds to the document.
struct ConfiguredPickup {
    const char* Type;
    int32_t Amount;
    const char* Identifier;
    int32_t Gems = 0;
    int32_t Coins = 0;
    int32_t Feathers = 0;
    int32_t InfiniteEnergyMinutes = 0;
};

void PrintTo(const ConfiguredPickup& pickup, std::ostream* out) { *out << pickup.Type << " " << pickup.Amount; }

class PlayedLevelRewardsTests : public ClientTests::ClientBootTest,
                                public ::testing::WithParamInterface<ConfiguredPickup> {
protected:
    PlayedLevelRewardsTests() : ClientBootTest("tezra-played-level-rewards") {}

    // What a fetch of the app configuration leaves on the device: the shipped master document with
    // the pickup configured on level 1, whose bird key the document leaves out.
    static void KeepFetchedConfiguration(const ConfiguredPickup& pickup) {
        ASSERT_TRUE(ClientTests::KeepFetchedAppConfiguration(ClientTests::ShippedAppConfigurationWithLevelOnePickup(
            {{"Type", pickup.Type}, {"Amount", pickup.Amount}, {"Identifier", pickup.Identifier}})));
    }

    static std::shared_ptr<Player::Storage::LocalClientStorageProvider> Store() {
        return Player::Storage::LocalStorageProviderFactory(nullptr).Create();
    }

    // The player document the device store holds.
    static std::optional<SavedHoldings> Saved() {
        std::string text;
        if (!Store()->LoadSync(std::string(::PlayerData::PRIVATE_DATA_KEY), text, true) || text.empty())
            return std::nullopt;
        return SavedHoldings::Of(::PlayerData(::PlayerData::ReadSections(text), false));
    }

    // The application's root scope as tezra makes it (less its console report), which starts up
    // over the next frames.
    static std::shared_ptr<Runtime::DI::LifetimeScope> Launch() {
        auto* scope = Engine::GameObject::Create("GameLifetimeScope")->AddComponent<Bootstrap::GameLifetimeScope>();
        Engine::Object::DontDestroyOnLoad(scope->GameObject());
        return scope->Container();
    }

    // As tezra quits: the application goes to the background (the game saves there), the
    // preferences are written, and the program ends with every scene object.
    void Quit() {
        Engine::EngineLoop::Current()->SetApplicationPaused(true);
        for (int frame = 0; frame < 10; ++frame) Frame(1.0 / 60.0);
        Engine::PlayerPrefs::Save();
        Engine::EngineLoop::Current()->Quit();
        ClientTests::ForgetRootScopeServices();
        RestartLoop();
    }
};

// A new player's first launch plays level zero and then level 1 by scripted input, as
// `tezra --play-level 1` does; on the avatar's way on from the won level the map hands out the
// level's configured pickup. Its reward is in the saved document, and the next launch reads it.
TEST_P(PlayedLevelRewardsTests, AWonLevelsConfiguredRewardReachesTheSavedDocumentAndTheNextLaunchReadsIt) {
    const ConfiguredPickup pickup = GetParam();
    KeepFetchedConfiguration(pickup);
    if (HasFatalFailure()) return;

    std::optional<SavedHoldings> before;
    {
        Engine::ScriptedInput input;
        Engine::Random::InitState(Play::kPlaySeed);
        std::vector<std::string> lines;
        Play::LaunchPlay play(input, 1, Play::ParseShotPlan(Play::DefaultShotPlan()),
                              [&](const std::string& line) { lines.push_back(line); });
        auto container = Launch();
        ASSERT_TRUE(container);
        auto data = container->Resolve<Player::PlayerDataController>();
        Play::LaunchPlay::Outcome outcome = Play::LaunchPlay::Outcome::Playing;
        for (int frame = 0; frame < 40000 && outcome == Play::LaunchPlay::Outcome::Playing; ++frame) {
            Frame(1.0 / 60.0);
            const Play::Landing landing = Play::LandingNow();
            if (!before && landing != Play::Landing::None) before = SavedHoldings::Of(*data->GetDocument());
            outcome = play.AfterFrame(landing);
        }
        ASSERT_EQ(outcome, Play::LaunchPlay::Outcome::Finished)
            << "waiting for " << play.Waiting() << "; " << ::testing::PrintToString(lines);
        ASSERT_TRUE(play.Result() && play.Result()->Completed) << ::testing::PrintToString(lines);
        ASSERT_TRUE(before);
        ASSERT_EQ(before->pickupsClaimedUpTo, 0);
    }
    Quit();

    const std::optional<SavedHoldings> saved = Saved();
    ASSERT_TRUE(saved) << "the device holds no player document";
    EXPECT_EQ(saved->pickupsClaimedUpTo, 1) << "the map handed out level 1's pickup";
    EXPECT_EQ(saved->gems, before->gems + pickup.Gems);
    EXPECT_EQ(saved->coins, before->coins + pickup.Coins);
    EXPECT_EQ(saved->feathers, before->feathers + pickup.Feathers);
    // Counted from now: the handout was a moment ago.
    EXPECT_LE(saved->infiniteEnergyMinutes, pickup.InfiniteEnergyMinutes);
    EXPECT_GT(saved->infiniteEnergyMinutes, pickup.InfiniteEnergyMinutes - 5);

    auto container = Launch();
    ASSERT_TRUE(container);
    for (int frame = 0; frame < 600 && Play::LandingNow() == Play::Landing::None; ++frame) Frame(1.0 / 60.0);
    ASSERT_EQ(Play::LandingNow(), Play::Landing::SagaMap) << "the player has left level zero";
    const SavedHoldings read = SavedHoldings::Of(*container->Resolve<Player::PlayerDataController>()->GetDocument());
    EXPECT_EQ(read.pickupsClaimedUpTo, saved->pickupsClaimedUpTo);
    EXPECT_EQ(read.gems, saved->gems);
    EXPECT_EQ(read.coins, saved->coins);
    EXPECT_EQ(read.feathers, saved->feathers);
    EXPECT_NEAR(read.infiniteEnergyMinutes, saved->infiniteEnergyMinutes, 1.0);
}

// Gems, coins (black pearls), a bird's feathers and an energy refill (infinite hearts, minutes).
INSTANTIATE_TEST_SUITE_P(ConfiguredPickups, PlayedLevelRewardsTests,
                         ::testing::Values(ConfiguredPickup{"HardCurrency", 7, "", 7},
                                           ConfiguredPickup{"BlackPearl", 30, "", 0, 30},
                                           ConfiguredPickup{"Feathers", 4, kPickupBird, 0, 0, 4},
                                           ConfiguredPickup{"InfiniteHearts", 30, "", 0, 0, 0, 30}),
                         [](const ::testing::TestParamInfo<ConfiguredPickup>& info) {
                             return std::string(info.param.Type);
                         });

}  // namespace
