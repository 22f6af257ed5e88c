/*
 * Start-up units that fetch social services from the container and set them up: the funnel,
 * feature unlocks, feats and the mailbox. DescribeType, where a unit has one, declares when it
 * runs relative to others, and InitializeAsync does the work. Each InitializeAsync finishes its
 * work before returning an already completed task, so nothing here is left running in the
 * background.
 */
#include "social/SocialInitializers.h"

#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "social/mailbox/MailboxController.h"
#include "social/progress/FeatsController.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "saga/catalogue/PlayerSections.h"

namespace Brask::Tezra::Social {

Runtime::Task<void> FtueFunnelInitializer::InitializeAsync() {
    m_resolver->Resolve<IFtueFunnelManager>()->Init();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Social

namespace Brask::Tezra::Social::Initializers {

void FeatureUnlocksInitializer::DescribeType(Runtime::TypeDescription<FeatureUnlocksInitializer>& type) {
    // InitializeAsync hands the game data provider to several unlock services, so this unit is
    // ordered after the one that initializes game data.
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

namespace {

// The registered service of `Contract` when it is the concrete provider `Concrete`; none for
// another implementation, which this unit does not know how to set up.
template <class Concrete, class Contract>
std::shared_ptr<Concrete> FeatureUnlocksProvider(Runtime::DI::IObjectResolver& resolver) {
    // Stays null when nothing is registered, and the cast turns both null and a different
    // implementation into null. Callers therefore need a single null test for either case. The
    // result shares ownership with the container's pointer.
    std::shared_ptr<Contract> service;
    resolver.TryResolve(service);
    return std::dynamic_pointer_cast<Concrete>(service);
}

}  // namespace

Runtime::Task<void> FeatureUnlocksInitializer::InitializeAsync() {
    auto config =
        FeatureUnlocksProvider<Saga::FeatureUnlockConfigProvider, Saga::IFeatureUnlockConfigProvider>(*m_resolver);
    auto gates = FeatureUnlocksProvider<Saga::FeatureGateLocator, Saga::IFeatureGateLocator>(*m_resolver);
    auto data = FeatureUnlocksProvider<Saga::FeatureUnlockDataProvider, Saga::IFeatureUnlockData>(*m_resolver);
    auto recent = FeatureUnlocksProvider<Saga::RecentFeatureUnlockQueue, Saga::IRecentFeatureUnlockQueue>(*m_resolver);
    auto gameData = m_resolver->Resolve<Player::IGameDataProvider>();
    // Each provider is set up only if it is the expected concrete type; otherwise it is skipped
    // and the rest continue. The level completion notifier is resolved only when the data provider
    // needs it.
    if (config) config->Initialize(*gameData);
    if (gates) gates->Initialize(*gameData);
    if (data) data->Initialize(*m_resolver->Resolve<Player::ISagaLevelCompletionNotifier>());
    if (recent) recent->Initialize(*gameData);
    // The deck's unlock tracker makes its handler through the service locator's factory, which
    // the container's entry points store only after the start-up units have run.
    if (!::ServiceLocator<Social::IFeatureUnlockHandlerFactory>::Service())
        ::ServiceLocator<Social::IFeatureUnlockHandlerFactory>::SetService(
            m_resolver->Resolve<Social::IFeatureUnlockHandlerFactory>());
    // Runs last, once the gates have their game data and the handler factory can be found through
    // the locator.
    m_resolver->Resolve<Saga::FeatureGateServiceContainer>()->RegisterServices();
    return Runtime::CompletedTask();
}

void FeatsInitializer::DescribeType(Runtime::TypeDescription<FeatsInitializer>& type) {
    // The two annotations combine: the group picks the late phase, and the second places this unit
    // after game data, which its configuration is read from.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
    type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> FeatsInitializer::InitializeAsync() {
    auto gameData = m_resolver->Resolve<Player::IGameDataProvider>();
    Player::ConfigurationDataProvider<Progression::FeatsConfiguration> configuration(gameData);
    Feats::FeatsServices services;
    services.Data = std::make_shared<Saga::PlayerSectionOrNull<Progression::PersistentFeatsData>>(
        m_resolver->Resolve<Player::IPlayerDataProvider>());
    services.EventManager = m_resolver->Resolve<GameStates::IEventManager>();
    // The logger is optional: if none is registered, the field keeps its default value and
    // start-up goes on.
    m_resolver->TryResolve(services.Logger);
    // The progression helpers register the table with the game feats' creation functions.
    std::shared_ptr<Feats::GameFeatFactory> gameFeats;
    m_resolver->TryResolve(gameFeats);
    // Without a registered table, the controller still gets a valid factory object, one with no
    // creation functions added here.
    services.GameFeats = gameFeats ? gameFeats : std::make_shared<Feats::GameFeatFactory>();
    // Looks the adapter up on every call instead of capturing it, so one stored or replaced later
    // is picked up. With no adapter the key itself comes back, so "feat_name" yields "feat_name".
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    // The services are moved into the proxy, so every field has to be filled before this line and
    // none read after it.
    m_resolver->Resolve<Feats::FeatsControllerProxy>()->Initialize(configuration, std::move(services));
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Social::Initializers

namespace Brask::Tezra::Mailbox::Initializers {

void MailboxInitializer::DescribeType(Runtime::TypeDescription<MailboxInitializer>& type) {
    // Only the phase is declared, with no order relative to another unit, so Initialize must not
    // come to rely on a particular unit of the same group having run first.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> MailboxInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Mailbox::Initializers
