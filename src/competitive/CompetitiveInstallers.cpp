#include "competitive/CompetitiveInstallers.h"

#include <memory>
#include <utility>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/bootcamp/TournamentInformationProvider.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::Competitive::Wirework {

void ScoreTournamentInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using ScoreTournament::ScoreTournamentController;
    builder
        .Register<ScoreTournamentController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                using Backend = Player::BackendPlayers::BackendPlayerController;
                // The player record and the player controller come up after the container; they
                // are looked up at each use.
                auto backend = [] {
                    auto service = ::ServiceLocator<Backend>::Service();
                    if (!service) throw Runtime::InvalidOperationException("No backend player controller is set.");
                    return service;
                };
                ScoreTournamentController::Services services;
                services.AqbClient = resolver.Resolve<ScoreTournamentController::AqbClients>();
                services.HttpResponseFactory = resolver.Resolve<Online::IHttpResponseFactory>();
                services.SetFrameXpAndLastSeason = [backend](int32_t xp, int32_t seasonId) {
                    backend()->SetFrameXpAndLastSeason(xp, seasonId);
                };
                services.SetEagleCoins = [backend](int32_t coins) { backend()->SetEagleCoins(coins); };
                services.OnSeasonRewardClaimed = [backend](const auto& reward) {
                    backend()->OnSeasonRewardClaimed(reward);
                };
                services.PlayerId = [] {
                    auto player = ::ServiceLocator<Player::IPlayerController>::Service();
                    if (!player) throw Runtime::InvalidOperationException("No player controller is set.");
                    return player->CustomerId();
                };
                return std::make_shared<ScoreTournamentController>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ScoreTournament::IScoreTournamentController>()
        .As<Competitive::IScoreTournamentActionable>();
    builder
        .Register<ScoreTournament::TournamentInformationProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::TournamentInformationProvider>(
                    resolver.Resolve<Commons::ServerTime::IServerTime>(), resolver.Resolve<::IObjectStore>(),
                    resolver.Resolve<ScoreTournament::IScoreTournamentController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::ITournamentInformationProvider>();
    builder
        .Register<ScoreTournament::EagleCoinRewardClass>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::EagleCoinRewardClass>(
                    resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IEagleCoinRewardClass>();
    builder.Register<ScoreTournament::DailyScoreChallengeLobbyState>(Runtime::DI::Lifetime::Singleton)
        .As<GameStates::State<::Code::System::GameState>>();
}

}  // namespace Brask::Tezra::Competitive::Wirework
