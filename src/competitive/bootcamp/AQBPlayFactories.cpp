/*
 * Turns the located services into the function-based services that the free-play controller and
 * the badge resolvers take. AQBPlayServices::Located gathers the pointers, the factories check the
 * ones they cannot do without, and closures adapt the rest. A missing required service makes the
 * free-play factory throw, while the two badge factories log a warning and return a resolver fixed
 * to off. Free usage is the tolerated gap: its absence is handled at each call by the helpers
 * below.
 */
#include "competitive/bootcamp/AQBPlayFactories.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/AQBBadgeResolvers.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/ports/store/AQBAdPlays.h"
#include "engine/Debug.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "game/ports/progression/FreeUsage.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

using Configuration::FreeUsageFeature;

// The controller is fetched from the factory at each use and not stored, so closures made earlier
// follow whatever controller the factory holds at that time. Null covers both a missing factory
// and a factory without a controller.
std::shared_ptr<FreeUsage::IFreeUsageController> FreeUsageController(
    const std::shared_ptr<FreeUsage::IFreeUsageFactory>& factory) {
    return factory ? factory->Controller() : nullptr;
}

// For spending and for the next free time, where no neutral answer exists; the availability
// question below answers false instead.
std::shared_ptr<FreeUsage::IFreeUsageController> RequireFreeUsage(
    const std::shared_ptr<FreeUsage::IFreeUsageFactory>& factory) {
    auto controller = FreeUsageController(factory);
    if (!controller) throw Runtime::InvalidOperationException("No free-usage controller is set.");
    return controller;
}

bool IsFreeMatchConsumable(const std::shared_ptr<FreeUsage::IFreeUsageFactory>& factory) {
    auto controller = FreeUsageController(factory);
    return controller && controller->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch);
}

}  // namespace

// The pointers are a snapshot: a service registered after this call is not in the returned struct.
// HasPlayerRecord is the exception, since it asks the locator each time it runs.
AQBPlayServices AQBPlayServices::Located() {
    AQBPlayServices services;
    services.Controller = ::ServiceLocator<IScoreTournamentController>::Service();
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.FreeUsage = ::ServiceLocator<FreeUsage::IFreeUsageFactory>::Service();
    services.AdPlays = ::ServiceLocator<Competitive::IAQBAdPlays>::Service();
    services.CloudSync = ::ServiceLocator<Player::IPlayerDataCloudSync>::Service();
    services.FeatureUnlocks = ::ServiceLocator<Saga::IFeatureUnlockData>::Service();
    services.HasPlayerRecord = [] {
        return ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service() != nullptr;
    };
    return services;
}

std::shared_ptr<AQBFreePlayController> AQBFreePlayControllerFactory::Create(const AQBPlayServices& services) {
    // These checks throw InvalidOperationException, the type that AQBFreePlayBadgeResolverFactory
    // catches to turn its badge off. FreeUsage is left out on purpose of the rule above: without
    // it the controller can still be made.
    if (!services.Controller) throw Runtime::InvalidOperationException("No score tournament controller is set.");
    if (!services.ServerTime) throw Runtime::InvalidOperationException("No server clock is set.");
    if (!services.AdPlays) throw Runtime::InvalidOperationException("No ad plays are set.");
    if (!services.CloudSync) throw Runtime::InvalidOperationException("No player data cloud sync is set.");
    AQBFreePlayController::Services made;
    // The closures hold their own shared pointers, so the controller keeps working after the
    // services argument is gone.
    auto freeUsage = services.FreeUsage;
    made.IsFreeMatchConsumable = [freeUsage] { return IsFreeMatchConsumable(freeUsage); };
    made.TimeOfNextFreeMatch = [freeUsage] {
        return RequireFreeUsage(freeUsage)->GetTimeForNextFreeUsage(FreeUsageFeature::AQBMatch);
    };
    made.ConsumeFreeMatch = [freeUsage] { RequireFreeUsage(freeUsage)->ConsumeFreeUsage(FreeUsageFeature::AQBMatch); };
    auto adPlays = services.AdPlays;
    made.IsAdPlayConsumable = [adPlays] { return adPlays->IsAdPlayConsumable(); };
    made.ConsumeAdPlay = [adPlays] { adPlays->ConsumeAdPlay(); };
    auto sync = services.CloudSync;
    made.StartCloudSync = [sync] { sync->SynchronizeWithCloud({}); };
    made.ServerTime = services.ServerTime;
    made.Controller = services.Controller;
    return std::make_shared<AQBFreePlayController>(std::move(made));
}

EnterAQBBadgeResolverFactory::EnterAQBBadgeResolverFactory(std::function<AQBPlayServices()> services)
    : m_services(std::move(services)) {}

std::shared_ptr<UI::INotificationBadgeResolver> EnterAQBBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    AQBPlayServices services = m_services();
    // Decided once, when the resolver is made. A controller or clock that turns up later has no
    // effect on a badge already built as off.
    if (!services.Controller || !services.ServerTime) {
        Engine::Debug::LogWarning(
            "[EnterAQBBadgeResolverFactory] No tournament controller or clock: the badge is off.");
        return UI::StaticStateBadgeResolverFactory(false).Create(provider);
    }
    EnterAQBBadgeResolver::Services made;
    auto record = services.HasPlayerRecord;
    auto unlocks = services.FeatureUnlocks;
    // Evaluated at each badge query, from left to right: the unlock data is not asked until the
    // player record exists, and a missing function or missing unlock data counts as locked.
    made.IsBootcampUnlocked = [record, unlocks] {
        return record && record() && unlocks &&
               unlocks->IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
    };
    auto freeUsage = services.FreeUsage;
    made.IsFreeMatchConsumable = [freeUsage] { return IsFreeMatchConsumable(freeUsage); };
    made.ServerTime = services.ServerTime;
    made.Controller = services.Controller;
    return std::make_shared<EnterAQBBadgeResolver>(std::move(made));
}

AQBFreePlayBadgeResolverFactory::AQBFreePlayBadgeResolverFactory(std::function<AQBPlayServices()> services)
    : m_services(std::move(services)) {}

std::shared_ptr<UI::INotificationBadgeResolver> AQBFreePlayBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::shared_ptr<AQBFreePlayController> freePlay;
    try {
        // The services function runs inside the try as well, so an InvalidOperationException from
        // it also ends in the badge being off.
        freePlay = AQBFreePlayControllerFactory::Create(m_services());
    } catch (const Runtime::InvalidOperationException& error) {
        Engine::Debug::LogWarning(std::string("[AQBFreePlayBadgeResolverFactory] ") + error.what() +
                                  " The badge is off.");
        return UI::StaticStateBadgeResolverFactory(false).Create(provider);
    }
    return std::make_shared<AQBFreePlayBadgeResolver>(std::move(freePlay));
}

}  // namespace Brask::Tezra::ScoreTournament
