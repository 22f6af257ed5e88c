#include "client/EventRunPreparationWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "game/birds/BossStates.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/EventCardProvider.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Wirework {

namespace {

// The guest birds of the bird list, in its order.
class EventRunPreparationWiringGuestBirds final : public Cards::IGuestBirds {
public:
    std::vector<std::string> All() const override { return ::Brask::Tezra::Flock::GuestBirds::All(); }
};

std::shared_ptr<GameStates::EventRunPreparationServices> CreateEventRunPreparationServices(
    Runtime::DI::IObjectResolver& resolver) {
    auto services = std::make_shared<GameStates::EventRunPreparationServices>();
    services->levelResources = resolver.Resolve<Saga::IThemeResources>();
    auto bossStates = resolver.Resolve<Run::IBossStateController>();
    services->levelGenerator = [bossStates] {
        return std::make_shared<Events::DefaultEventLevelGenerator>(bossStates);
    };
    services->chapterGenerator = [] { return std::make_shared<Events::DefaultEventChapterGenerator>(); };
    auto cards = resolver.Resolve<Cards::IGameCardRepository>();
    auto guestBirds = std::make_shared<EventRunPreparationWiringGuestBirds>();
    auto costumes = resolver.Resolve<Costumes::IReadOnlyCostumeInventoryController>();
    auto modifications = resolver.Resolve<GameStates::IRunModificationApplier>();
    services->eventCardProviderFactory = [cards, guestBirds, costumes,
                                          modifications](const std::shared_ptr<GameStates::StartEventRunInfo>& info) {
        // The player's selected deck of total level number 0 serves the regular dealer.
        return std::make_shared<GameStates::EventCardProvider>(
            cards, guestBirds, costumes, BuildYourDeck::BuildYourDeckFactory::CreateRunDeckProvider(0), info,
            modifications);
    };
    services->serverTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
    services->runConfigFactory = resolver.Resolve<Run::IRunConfigFromPlayerProgressFactory>();
    return services;
}

}  // namespace

void EventRunPreparationWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<GameStates::EventRunPreparationServices>(&CreateEventRunPreparationServices,
                                                              Runtime::DI::Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Wirework
