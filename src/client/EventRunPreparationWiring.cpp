/*
 * Assembles what is needed to prepare an event run and lends it to the gameplay event hubs through
 * the service locator. CreateEventRunPreparationServices resolves the parts from the container and
 * wraps the generators and the card provider in factories, so these are made anew per call.
 * EventRunPreparationWiringHubRuns copies the result next to the saga levels and run
 * modifications, publishes it in Start and withdraws it in its destructor. Install registers both
 * with the container.
 */
#include "client/EventRunPreparationWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/core/gameplay/DefaultEventChapterGenerator.h"
#include "events/core/gameplay/DefaultEventLevelGenerator.h"
#include "game/birds/BossStates.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/EventCardProvider.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "saga/levels/LevelCatalogue.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "ui/ports/flock/BirdLists.h"

namespace Brask::Tezra::Wirework {

namespace {

// The guest birds of the bird list, in its order.
class EventRunPreparationWiringGuestBirds final : public Cards::IGuestBirds {
public:
    // Spelled from the global namespace to name the bird list explicitly, apart from this class
    // and the Cards interface it implements.
    std::vector<std::string> All() const override { return ::Brask::Tezra::Flock::GuestBirds::All(); }
};

std::shared_ptr<GameStates::EventRunPreparationServices> CreateEventRunPreparationServices(
    Runtime::DI::IObjectResolver& resolver) {
    auto services = std::make_shared<GameStates::EventRunPreparationServices>();
    services->levelResources = resolver.Resolve<Saga::IThemeResources>();
    auto bossStates = resolver.Resolve<Run::IBossStateController>();
    // Each call makes a new generator, but they all share the one boss state controller captured
    // here.
    services->levelGenerator = [bossStates] {
        return std::make_shared<Events::DefaultEventLevelGenerator>(bossStates);
    };
    services->chapterGenerator = [] { return std::make_shared<Events::DefaultEventChapterGenerator>(); };
    auto cards = resolver.Resolve<Cards::IGameCardRepository>();
    auto guestBirds = std::make_shared<EventRunPreparationWiringGuestBirds>();
    auto costumes = resolver.Resolve<Costumes::IReadOnlyCostumeInventoryController>();
    auto modifications = resolver.Resolve<GameStates::IRunModificationApplier>();
    // The captured pointers keep these services alive as long as the factory. The deck provider is
    // created inside, so each event run info gets its own instead of one fixed when the services
    // were built.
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

// The gameplay event hubs describe a tile's run with these while the container lives.
class EventRunPreparationWiringHubRuns final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<GameStates::EventRunPreparationServices>, std::shared_ptr<Saga::LevelCatalogue>,
                   std::shared_ptr<GameStates::IRunModificationApplier>>;
    EventRunPreparationWiringHubRuns(std::shared_ptr<GameStates::EventRunPreparationServices> preparation,
                                     std::shared_ptr<Saga::LevelCatalogue> levels,
                                     std::shared_ptr<GameStates::IRunModificationApplier> modifications)
        : m_runs(std::make_shared<Events::Content::Gameplay::GameplayEventHubRunServices>()) {
        // Copies the struct, so its factories and pointers are those of this moment; without
        // preparation services the field keeps its default.
        if (preparation) m_runs->Run.Preparation = *preparation;
        m_runs->Run.SagaLevels = std::move(levels);
        m_runs->Run.RunModifications = std::move(modifications);
    }
    ~EventRunPreparationWiringHubRuns() override {
        using Located = ::ServiceLocator<Events::Content::Gameplay::GameplayEventHubRunServices>;
        // Withdraws the entry just when it is still this object's own. If a second container has
        // started and published its runs, destroying the first leaves them in place; the same test
        // makes this harmless when Start never ran.
        if (Located::Service() == m_runs) Located::SetService(nullptr);
    }
    void Start() override {
        ::ServiceLocator<Events::Content::Gameplay::GameplayEventHubRunServices>::SetService(m_runs);
    }

private:
    // Kept as a member so the destructor can recognise by pointer what Start published.
    std::shared_ptr<Events::Content::Gameplay::GameplayEventHubRunServices> m_runs;
};

}  // namespace

void EventRunPreparationWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // A singleton, so the hub runs below and other users in the container receive the same
    // services object.
    builder.Register<GameStates::EventRunPreparationServices>(&CreateEventRunPreparationServices,
                                                              Runtime::DI::Lifetime::Singleton);
    builder.RegisterEntryPoint<EventRunPreparationWiringHubRuns>();
}

}  // namespace Brask::Tezra::Wirework
