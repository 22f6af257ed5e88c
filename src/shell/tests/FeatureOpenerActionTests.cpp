// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "server/model/costumes/BirdId.h"
#include "shell/startup/FeatureOpenerActions.h"
#include "shell/tests/EventStartupActionFakes.h"
#include "shell/tests/StartScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::StartScreen {
namespace {

namespace FeatureOpenerActionTestsCostumes = GameServer::Common::Models::Costumes;

// The provider is present and reports event buttons, yet hands out no button object, and clans and
// arena read as disabled. Conditions that look at the provider can therefore pass here, while code
// that wants a real button has to cope with null.
class FeatureOpenerActionTestsButtons final : public IStartScreenButtonProvider {
public:
    bool HasAnyEventButtons() override { return true; }
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override { return nullptr; }
    Engine::GameObject* ClansButton() override { return nullptr; }
    UI::ITutorialButton* GachasButton() override { return nullptr; }
    UI::ITutorialButton* RezidEdUrereruButton() override { return nullptr; }
    Engine::GameObject* WorldMapButton() override { return nullptr; }
    bool IsClanButtonEnabled() override { return false; }
    bool IsArenaButtonEnabled() override { return false; }
};

// One object answers both for the birds that exist and for the birds the player has, so the
// fixture can pass the same pointer for both services. Two ids are known and one is unlocked:
// "vudarizizu" is the case of a bird that exists but is still locked.
class Birds final : public FeatureOpenerActionTestsCostumes::IBirdIdRepository, public Player::IPlayerUnlockedBirds {
public:
    std::vector<FeatureOpenerActionTestsCostumes::BirdId> Get() override {
        return {{"darezid", {}}, {"vudarizizu", {}}};
    }
    // The type argument is ignored, so asking for one type gives both birds.
    std::vector<FeatureOpenerActionTestsCostumes::BirdId> Get(FeatureOpenerActionTestsCostumes::BirdType) override {
        return Get();
    }
    // A plain string comparison: an id outside the list, such as "Red", is simply not unlocked and
    // raises no error.
    bool UnlockedBird(const std::string& birdId) override { return birdId == "darezid"; }
};

class FeatureOpenerTest : public ::testing::Test {
protected:
    // The set is filled through a mutable pointer and then kept as a pointer to const, so a test
    // that needs another service copies the set instead of editing the shared one. The lambdas
    // that capture the fixture read its fields when they are called, which lets a test change a
    // flag after the action has been made.
    FeatureOpenerTest() {
        // The pending bird is held in static state that outlives a fixture, so it is cleared here
        // and again in the destructor. Otherwise a bird set by one test could open the deck
        // builder in the next.
        BuildYourDeck::OpenBydAfterTutorialActionController::ResetForTests();
        auto held = std::make_shared<FeatureOpenerServices>();
        held->Tweaks = [this] { return tweaks; };
        held->BirdIds = birds;
        held->UnlockedBirds = birds;
        // Counts the openings and returns a task that is already complete, so waiting for the
        // popup does not keep the routine from ending.
        held->ShowBuildYourDeck = [this] {
            ++deckPopups;
            return Runtime::CompletedTask();
        };
        // The same fake backs the tower's state and its launcher, so what a test sets on `tower`
        // is seen on both sides.
        held->TowerOfFortune = tower;
        held->TowerOfFortuneLauncher = tower;
        // The answers that are fixed to true keep those conditions out of the way;
        // `lastSuccessful` and `costumeChest` are the ones the tests vary.
        held->IsDailyChallengeStartupPopupEnabled = [] { return true; };
        held->LastDailyChallengeSuccessful = [this] { return lastSuccessful; };
        held->OwnsDailyChallengeBird = [] { return true; };
        held->IsCostumeChestEventRunning = [this] { return costumeChest; };
        held->HasUnclaimedFreeGacha = [] { return true; };
        services = held;
        params->StartScreenButtonProvider = std::make_shared<FeatureOpenerActionTestsButtons>();
    }
    ~FeatureOpenerTest() override { BuildYourDeck::OpenBydAfterTutorialActionController::ResetForTests(); }

    // Stands in for the start-up code: the action is default-constructed and gets its services and
    // parameters afterwards. Actions made in one test share the parameters object, but clearing an
    // action's own pointer leaves the fixture's untouched.
    template <class T>
    std::shared_ptr<T> Make() {
        auto action = std::make_shared<T>();
        action->SetServices(services);
        action->StartupParams = params;
        return action;
    }
    // Advances the routine by hand, without stepping the engine loop. True means MoveNext reported
    // the end within `frames` calls; false means the routine is still waiting, and a later call
    // picks it up where it stopped.
    static bool RunToEnd(Engine::Routine& routine, int frames = 20) {
        for (int i = 0; i < frames; ++i)
            if (!routine.MoveNext()) return true;
        return false;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Birds> birds = std::make_shared<Birds>();
    std::shared_ptr<ShellTests::FakeTowerOfFortune> tower = std::make_shared<ShellTests::FakeTowerOfFortune>();
    std::shared_ptr<StartupParams> params = std::make_shared<StartupParams>();
    std::shared_ptr<const FeatureOpenerServices> services;
    int deckPopups = 0;
    bool lastSuccessful = false;
    bool costumeChest = false;
};

TEST_F(FeatureOpenerTest, APendingDeckBuilderForABirdNotUnlockedIsDroppedForGood) {
    auto action = Make<ActionAfterTutorialOpenByd>();
    BuildYourDeck::OpenBydAfterTutorialActionController::Set("vudarizizu");
    EXPECT_FALSE(action->ConditionPassed());
    EXPECT_FALSE(action->ConditionPassed()) << "and not on the next start either";
    BuildYourDeck::OpenBydAfterTutorialActionController::Set("Red");
    EXPECT_FALSE(action->ConditionPassed()) << "bird ids compare exactly";
    // Setting an unlocked bird arms the action again, so the earlier refusals leave no lasting
    // block.
    BuildYourDeck::OpenBydAfterTutorialActionController::Set("darezid");
    ASSERT_TRUE(action->ConditionPassed());
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_EQ(deckPopups, 1);
}

TEST_F(FeatureOpenerTest, TheDailyChallengeBodyEndsAndItIsNotOfferedAfterASuccessOrWithoutParameters) {
    auto action = Make<ActionDailyChallenge>();
    EXPECT_TRUE(action->ConditionPassed());
    lastSuccessful = true;
    EXPECT_FALSE(action->ConditionPassed());
    // The flag goes back to false so that the missing parameters alone account for the next
    // refusal.
    lastSuccessful = false;
    action->StartupParams = nullptr;
    EXPECT_FALSE(action->ConditionPassed()) << "the map's run has no button provider";

    // No launcher has been set in the services so far, so Execute has nothing to open: it logs the
    // error and the routine still ends.
    TestSupport::ExpectLoggedErrors cannotOpen("cannot be opened");
    Engine::Routine routine = action->Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(RunToEnd(routine)) << "the start-up layer is not held for ever";

    // The fixture's set is const, so the launcher goes into a copy. It keeps the operation it is
    // given and leaves it unfinished, which stands for a challenge screen that stays open until
    // the test closes it.
    auto held = std::make_shared<FeatureOpenerServices>(*services);
    std::shared_ptr<UI::AsyncOperation> launched;
    held->LaunchDailyChallenge = [&](std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform*) {
        launched = operation;
    };
    // The same action takes the new set, and its next Execute works from it, still without
    // start-up parameters.
    action->SetServices(held);
    Engine::Routine opened = action->Execute(std::make_shared<StartupActionContext>());
    EXPECT_FALSE(RunToEnd(opened, 3)) << "the challenge's screen is open";
    launched->MarkAsFinished();
    EXPECT_TRUE(RunToEnd(opened));
}

TEST_F(FeatureOpenerTest, ARunningCostumeChestEventSuppressesTheGachaTutorial) {
    auto action = Make<ActionDailyGachaTutorial>();
    EXPECT_TRUE(action->ConditionPassed());
    costumeChest = true;
    EXPECT_FALSE(action->ConditionPassed());
}

TEST_F(FeatureOpenerTest, TheFreeTowerEntryEndsTheFlowOnceTheTowerClosedAndAFailedLaunchStillEnds) {
    tower->freeEntry = true;
    auto action = Make<ActionAutoPopRezidEdUrereru>();
    ASSERT_TRUE(action->ConditionPassed());
    auto context = std::make_shared<StartupActionContext>();
    Engine::Routine routine = action->Execute(context);
    // Three steps are not enough because the tower's operation is pending; finishing it below is
    // what lets the routine end and sets ShouldExitFlow.
    EXPECT_FALSE(RunToEnd(routine, 3));
    tower->lastOperation->MarkAsFinished();
    EXPECT_TRUE(RunToEnd(routine));
    EXPECT_TRUE(context->ShouldExitFlow);

    // The action is run a second time with a new context. A launch that fails leaves no operation
    // to wait for, so the routine has to end by itself.
    tower->failLaunch = true;
    TestSupport::ExpectLoggedErrors failed("launch failed");
    Engine::Routine failing = action->Execute(std::make_shared<StartupActionContext>());
    EXPECT_TRUE(RunToEnd(failing));
}

TEST_F(FeatureOpenerTest, ADeepLinkNamingAnotherEventTypeOrAlreadyUsedOpensNothing) {
    auto links = std::make_shared<Bootstrap::DeepLinkService>();
    // Built directly instead of through Make, because this action takes the link service in its
    // constructor.
    ActionDeeplinkEventPopup action(links);
    links->OnDeepLinkActivated("tezra://liveopscard?eventType=TOFCostumeEvent");
    EXPECT_FALSE(action.ConditionPassed());
    EXPECT_FALSE(links->IsUsed());
    links->OnDeepLinkActivated("tezra://liveopscard?eventType=GameplayTOFEvolutionEvent");
    // Asking the condition is what uses up the link: a match marks it as used at once, before any
    // Execute, while the mismatch above left it unused.
    EXPECT_TRUE(action.ConditionPassed());
    EXPECT_TRUE(links->IsUsed());
    // The used mark is kept in the link service, not in the action, so a second action over the
    // same service is refused too.
    EXPECT_FALSE(ActionDeeplinkEventPopup(links).ConditionPassed()) << "one deep link opens its popup once";
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The daily challenge's start-up conditions read the configuration's popup switch and the service
// locator's daily challenge manager, each time they are asked.
TEST(FeatureOpenerServicesTest, TheDailyChallengeConditionsReadTheConfigurationAndTheManager) {
    auto gameData = std::make_shared<StartScreenTesting::GameData>();
    gameData->master = std::make_shared<Player::GameMasterData>();
    gameData->master->DailyChallengeConfiguration = std::make_shared<Events::DailyChallengeConfiguration>();
    Player::Testing::ControllerFixture player;
    // A real manager over the player fixture's controller, clock and logger, with fake
    // configuration providers; the null arguments are collaborators these conditions get by
    // without.
    auto manager = std::make_shared<Events::BonusEventManager>(
        player.controller, player.controller,
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>(), player.clock, nullptr,
        std::make_shared<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>(), nullptr, nullptr,
        nullptr, nullptr, player.logger, nullptr);
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    ::ServiceLocator<Events::BonusEventManager>::SetService(manager);
    // The set is built while both services are registered, and the registrations are cleared
    // before the first question. The callbacks still answer afterwards and see later changes to
    // `gameData` and the player's progress.
    const FeatureOpenerServices services = FeatureOpenerServices::FromServiceLocator();
    ::ServiceLocator<Events::BonusEventManager>::SetService(nullptr);
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);

    // Checks that the callback is set at all, so a missing one ends the test here instead of being
    // called.
    ASSERT_TRUE(services.IsDailyChallengeStartupPopupEnabled);
    EXPECT_FALSE(services.IsDailyChallengeStartupPopupEnabled()) << "off by default";
    gameData->master->DailyChallengeConfiguration->IsStartupPopupEnabled = true;
    EXPECT_TRUE(services.IsDailyChallengeStartupPopupEnabled());
    ASSERT_TRUE(services.LastDailyChallengeSuccessful);
    EXPECT_FALSE(services.LastDailyChallengeSuccessful());
    player.Progress().LastDailyChallengeSuccessful = true;
    EXPECT_TRUE(services.LastDailyChallengeSuccessful());
    ASSERT_TRUE(services.OwnsDailyChallengeBird);
    EXPECT_FALSE(services.OwnsDailyChallengeBird()) << "no player controller, no card";
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
