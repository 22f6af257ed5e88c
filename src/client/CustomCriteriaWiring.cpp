/*
 * Supplies the targeting criteria with functions that read the player's state, and registers the
 * service that sends them. MakeCriteriaSources takes some services from the container once and
 * looks up the player controller and the flock power calculators in the service locator at each
 * read. A required service that is missing makes its source throw when read, not when the sources
 * are made. RegisterCustomCriteria builds the criteria service from those sources for a given
 * profile and wraps it in LoggedCriteriaService, which confines such an exception to one
 * criterion.
 */
#include "client/CustomCriteriaWiring.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "player/sections/social/ClanBattle.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/PlayerSections.h"
#include "server/model/costumes/BirdId.h"
#include "social/clans/ClanBattleProvider.h"

namespace Brask::Tezra::Wirework {

namespace {

// Gives null for a service that is not registered, leaving it to each source to throw or to fall
// back on a default.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Returns a plain reference, so the shared_ptr passed in must outlive its use. A temporary such as
// PlayerNow() lasts to the end of the full expression, which is enough for a chained call but not
// for keeping the reference. With "wallet" the message reads "The criteria have no wallet."
template <class T>
T& Present(const std::shared_ptr<T>& service, const char* what) {
    if (!service) throw Runtime::InvalidOperationException(std::string("The criteria have no ") + what + ".");
    return *service;
}

// Looked up at each call, so a controller that is set or replaced after the sources were made is
// the one read.
std::shared_ptr<Player::PlayerController> PlayerNow() { return ::ServiceLocator<Player::PlayerController>::Service(); }

std::shared_ptr<Flock::ITotalFlockPowerCalculator> TotalFlockPower() {
    auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    return Present(factory, "flock power calculators").CreateTotalFlockPowerCalculator();
}

// The levels are copied into a local, since the controller pointer is let go at the end of that
// statement. A bird without an entry counts as level 0, the same as one whose entry is 0.
int32_t BirdCardLevel(const std::string& birdId) {
    const auto levels = Present(PlayerNow(), "player controller").GetBirdCardLevels();
    const auto found = levels.find(birdId);
    return found == levels.end() ? 0 : found->second;
}

}  // namespace

// The container services are resolved here once and captured by the lambdas, which keep them
// alive; one that is absent now stays absent for these sources.
Analytics::CriteriaSources MakeCriteriaSources(Runtime::DI::IObjectResolver& resolver) {
    auto environment = Optional<Bootstrap::Environments::IEnvironmentDataStorage>(resolver);
    auto gameData = Optional<Player::IGameMasterDataProvider>(resolver);
    auto playerData = Optional<Player::IPlayerDataProvider>(resolver);
    auto clanBattles = Optional<Social::IClanBattleProvider>(resolver);
    auto birdIds = Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver);
    auto clock = Optional<Commons::ServerTime::IServerTime>(resolver);
    // Stays null without player data, and the expiration source then reports no date instead of
    // throwing. The configuration below follows the same pattern with the game data.
    auto seasonPass =
        playerData ? std::make_shared<Saga::PlayerSectionOrNull<SeasonPass::SeasonPassData>>(playerData) : nullptr;
    auto configuration =
        gameData ? std::make_shared<Player::ConfigurationDataProvider<Analytics::VantorCustomCriteriaConfiguration>>(
                       gameData)
                 : nullptr;

    Analytics::CriteriaSources sources;
    sources.Environment = [environment] { return Present(environment, "environment storage").GetEnvironment(); };
    sources.TotalFlockPower = [] { return TotalFlockPower()->Calculate(); };
    sources.Gems = [] { return Present(Present(PlayerNow(), "player controller").GetWallet(), "wallet").Gems; };
    sources.BlackPearls = [] {
        return Present(Present(PlayerNow(), "player controller").GetWallet(), "wallet").GetBlackPearlCount();
    };
    sources.LastLevelUnlocked = [] {
        return Present(Present(PlayerNow(), "player controller").GetProgress(), "progress").LastLevelUnlocked();
    };
    // One tracker behind a shared_ptr, so copies of the sources all refer to the same one.
    sources.ShopBundles = std::make_shared<Analytics::ShopBundleTracker>();
    // A bird the player has no card of, or of level 0, has no flock power.
    sources.BirdFlockpower = [](const std::string& birdId) {
        return BirdCardLevel(birdId) == 0 ? 0.0f : static_cast<float>(TotalFlockPower()->Calculate(birdId));
    };
    sources.CardLevel = [](const std::string& birdId) { return BirdCardLevel(birdId); };
    // No provider, no season pass section and no purchase expiration all end as nullopt, so a
    // reader cannot tell them apart.
    sources.SeasonPassExpiration = [seasonPass]() -> std::optional<Runtime::DateTime> {
        std::shared_ptr<SeasonPass::SeasonPassData> data = seasonPass ? seasonPass->Value() : nullptr;
        return data ? data->TicketPurchaseExpirationDate : std::nullopt;
    };
    sources.ServerNow = [clock] { return Present(clock, "server clock").Now(); };
    // A missing provider is an error, but a missing section or battle is a normal state and counts
    // as 0 attempts.
    sources.ClanBattleAttempts = [clanBattles] {
        auto section = Present(clanBattles, "clan battle provider").Get();
        std::shared_ptr<Social::ClanBattle> battle = section ? section->Value() : nullptr;
        return battle ? battle->Attempts : 0;
    };
    sources.AllBirdIds = [birdIds] {
        std::vector<std::string> ids;
        for (const auto& bird : Present(birdIds, "bird id repository").Get()) ids.push_back(bird.Id);
        return ids;
    };
    // Each call reads the configuration afresh and returns an object of its own, so a result
    // already handed out does not change later. Null means there is no game data provider.
    sources.Configuration = [configuration]() -> std::shared_ptr<const Analytics::VantorCustomCriteriaConfiguration> {
        if (!configuration) return nullptr;
        return std::make_shared<const Analytics::VantorCustomCriteriaConfiguration>(configuration->GetConfiguration());
    };
    return sources;
}

// Loops here instead of calling the inner UpdateAll, because the catch has to sit around each
// single type: if the second of three throws, the first and third are still sent.
void LoggedCriteriaService::UpdateAll() {
    for (Analytics::CriteriaType type : Analytics::AllCriteriaTypes()) UpdateCriteria(type);
}

// Does not rethrow a std::exception, so a caller learns of the failure from the log alone.
void LoggedCriteriaService::UpdateCriteria(Analytics::CriteriaType type) {
    try {
        m_inner->UpdateCriteria(type);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[CustomCriteria] The criterion " + ToString(type) + " was not sent: " + error.what());
    }
}

void RegisterCustomCriteria(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Commons::Vantor::ICustomCriteriaService>(
        [](Runtime::DI::IObjectResolver& resolver) {
            // Made once, when the adapter is created, and captured by value: each service built
            // below shares the same shop bundle tracker.
            Analytics::CriteriaSources sources = MakeCriteriaSources(resolver);
            // The controller passed to the builder is ignored, as the sources find the player
            // through the service locator. The return type is spelled out because the two branches
            // return different types.
            return std::make_shared<Commons::Vantor::CustomCriteriaServiceAdapter>(
                [sources](std::shared_ptr<Player::IPlayerController>,
                          std::shared_ptr<Commons::Vantor::IVantorProfile> profile)
                    -> std::shared_ptr<Commons::Vantor::ICustomCriteriaService> {
                    try {
                        Analytics::CriteriaFactory factory(sources);
                        auto service = std::make_shared<Analytics::CustomCriteriaService>(
                            std::make_shared<Analytics::CustomCriteriaVantorProfile>(std::move(profile)),
                            factory.Create(Analytics::AllCriteriaTypes()));
                        return std::make_shared<LoggedCriteriaService>(std::move(service));
                    } catch (const std::exception& error) {
                        // A failure to build the criteria is logged and answered with null, so it
                        // does not reach whoever asked for the service.
                        Engine::Debug::LogError(std::string("[CustomCriteria] No criteria are sent: ") + error.what());
                        return nullptr;
                    }
                });
        },
        Runtime::DI::Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Wirework
