// The tower's registrations in the application's container: what each row yields, the lifetimes,
// and the live events the tower's runner serves.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/tests/CompositionRootFixture.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/clan_climb/ClanClimbEvent.h"
#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "season_pass/OpenableFeature.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/LiveEvents.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"

namespace {

namespace Tower = Brask::Tezra::RezidEdUrereru;
using ClientTests::CompositionRootTests;

// Tells whether a list resolved by interface holds the given implementation, by trying a dynamic
// cast on each entry. An object of a class derived from Implementation matches too; a null entry
// casts to null and is passed over, and an empty list gives false. Implementation appears in no
// parameter, so it can't be deduced, and as Service stands before it callers spell out both.
template <class Service, class Implementation>
bool AnyIs(const std::vector<std::shared_ptr<Service>>& services) {
    for (const std::shared_ptr<Service>& service : services)
        if (std::dynamic_pointer_cast<Implementation>(service)) return true;
    return false;
}

// Lifetimes are told apart by address: each type is resolved twice and the two pointers compared.
// The first results stay in locals to the end of the test, so no object dies between the two
// requests.
TEST_F(CompositionRootTests, EveryTowerRowResolvesWithItsLifetime) {
    auto container = BuildRootScope();
    // A fatal check, as the calls below go through this pointer.
    ASSERT_TRUE(container);

    // Singletons: one instance per container.
    auto controller = container->Resolve<Tower::IRezidEdUrereruController>();
    auto tutorial = container->Resolve<Tower::RezidEdUrereruTutorialController>();
    auto runner = container->Resolve<Tower::LiveEvents::LiveEventRunner>();
    auto swapper = container->Resolve<Tower::LiveEvents::CardSwap::CardRewardSwapper>();
    auto repicker = container->Resolve<Tower::Repick::RezidEdUrereruRepicker>();
    auto launcher = container->Resolve<Tower::Repick::IRezidEdUrereruRepickPopupLauncher>();
    auto handler = container->Resolve<Tower::SaveState::TofSaveStateHandler>();
    // Has to come before the comparisons: two null pointers are equal, so a row that yields
    // nothing both times would otherwise pass as a singleton.
    ASSERT_TRUE(controller && tutorial && runner && swapper && repicker && launcher && handler);
    EXPECT_EQ(container->Resolve<Tower::IRezidEdUrereruController>(), controller);
    EXPECT_EQ(container->Resolve<Tower::RezidEdUrereruTutorialController>(), tutorial);
    EXPECT_EQ(container->Resolve<Tower::LiveEvents::LiveEventRunner>(), runner);
    EXPECT_EQ(container->Resolve<Tower::LiveEvents::CardSwap::CardRewardSwapper>(), swapper);
    EXPECT_EQ(container->Resolve<Tower::Repick::RezidEdUrereruRepicker>(), repicker);
    EXPECT_EQ(container->Resolve<Tower::Repick::IRezidEdUrereruRepickPopupLauncher>(), launcher);
    EXPECT_EQ(container->Resolve<Tower::SaveState::TofSaveStateHandler>(), handler);
    // The tower's start and the screen find the tutorial controller in the service lookup.
    EXPECT_EQ(ServiceLocator<Tower::RezidEdUrereruTutorialController>::Service(), tutorial);

    // Transients: a new instance per request.
    using Tower::Cards::DataDrivenCardDealer::Configuration::ITowerConfigProvider;
    auto configProvider = container->Resolve<ITowerConfigProvider>();
    // Without this, a null first result and a real second one would differ and pass for two
    // instances.
    ASSERT_TRUE(configProvider);
    // The first provider is still held here, so a new one can't be given its address and look like
    // the same object.
    EXPECT_NE(container->Resolve<ITowerConfigProvider>(), configProvider);
    auto gameStateMapper = container->Resolve<Tower::Persistence::SaveState::RezidEdUrereruGameStateMapper>();
    ASSERT_TRUE(gameStateMapper);
    EXPECT_NE(container->Resolve<Tower::Persistence::SaveState::RezidEdUrereruGameStateMapper>(), gameStateMapper);
    // This row and the next two are checked for yielding an object, not for their lifetime; a
    // change of lifetime there would not fail this test.
    EXPECT_TRUE(container->Resolve<Tower::Persistence::SaveState::PersistenceSaveStateMapper>());
    EXPECT_TRUE(container->Resolve<Tower::SaveState::TofSaveStateValidityChecker>());
    EXPECT_TRUE(container->Resolve<Tower::SaveState::IRezidEdUrereruDataProvider>());

    // The season pass reaches the tower's floor action and openable feature among its own.
    EXPECT_TRUE((AnyIs<Brask::Tezra::SeasonPass::IQuestActionEvaluator, Tower::SeasonPass::ReachFloorActionEvaluator>(
        container->ResolveAll<Brask::Tezra::SeasonPass::IQuestActionEvaluator>())));
    // The position in the list is left open, so other features may be registered before or after
    // the tower's. The extra parentheses keep the comma between the template arguments from
    // splitting the macro's argument in two.
    EXPECT_TRUE((AnyIs<Brask::Tezra::SeasonPass::IOpenableFeature, Tower::SeasonPass::TowerOpenableFeature>(
        container->ResolveAll<Brask::Tezra::SeasonPass::IOpenableFeature>())));
}

// Unlike the season pass lists, this one is pinned whole: both the number of live events and their
// order count, so registering another or swapping the two fails here.
TEST_F(CompositionRootTests, TheTowersRunnerServesTheEggShardsEventThenTheClanClimb) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    std::vector<std::shared_ptr<Tower::LiveEvents::ILiveEvent>> events =
        container->ResolveAll<Tower::LiveEvents::ILiveEvent>();
    // Fatal because the lines below index the list: with one event, events[1] would read past its
    // end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Tower::LiveEvents::JackpotEggShards::JackpotEggShardsEvent>(events[0]));
    // The clan climb's class lives outside the tower's namespace, yet comes from the same
    // ILiveEvent list as the tower's own event.
    EXPECT_TRUE(std::dynamic_pointer_cast<Brask::Tezra::Events::ClanClimb::ClanClimbEvent>(events[1]));
}

}  // namespace
