#include "player/PlayerStandIns.h"

#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Player {

namespace {

class AlwaysLosesEnergy final : public Ports::Game::ICanLoseEnergyProvider {
public:
    bool CanLoseEnergyOnRunStarted(Run::RunType) override { return true; }
};

}  // namespace

std::shared_ptr<Ports::Game::ICanLoseEnergyProvider> StandInCanLoseEnergyProviderFactory::Create() {
    return std::make_shared<AlwaysLosesEnergy>();
}

namespace {

template <class T>
Online::IPlayerService::Answer<T> Unreachable() {
    Online::HttpResponse<T> response;
    Online::DetailedErrorResponse error;
    error.errorCode = Online::ErrorCode::ServerUnreachable;
    error.message = "The game server cannot be reached.";
    response.Error = std::move(error);
    return BraskTask<Online::HttpResponse<T>>::FromResult(std::move(response));
}

}  // namespace

Online::IPlayerService::Answer<GameServer::Common::Http::Players::LoginResponse> StandInPlayerService::LoginPlayer(
    GameServer::Common::Http::Players::LoginRequest) {
    return Unreachable<GameServer::Common::Http::Players::LoginResponse>();
}

Online::IPlayerService::Answer<GameServer::Common::Http::Players::PlayerResponse> StandInPlayerService::CreatePlayer(
    GameServer::Common::Http::Players::CreatePlayerRequestV3) {
    return Unreachable<GameServer::Common::Http::Players::PlayerResponse>();
}

Online::IPlayerService::Answer<GameServer::Common::Http::Players::PlayerResponse> StandInPlayerService::UpdatePlayer(
    GameServer::Common::Http::Players::UpdatePlayerRequestV3) {
    return Unreachable<GameServer::Common::Http::Players::PlayerResponse>();
}

Online::IPlayerService::Answer<GameServer::Common::Models::Players::PrivatePlayerProfile>
StandInPlayerService::GetPrivateProfile() {
    return Unreachable<GameServer::Common::Models::Players::PrivatePlayerProfile>();
}

Online::IPlayerService::Answer<GameServer::Common::Http::Players::ProfileResponse> StandInPlayerService::GetPlayerProfile(
    std::string) {
    return Unreachable<GameServer::Common::Http::Players::ProfileResponse>();
}

Online::IPlayerService::Answer<GameServer::Common::Http::Players::QueryPlayersResponse> StandInPlayerService::QueryPlayers(
    GameServer::Common::Http::Players::QueryPlayersRequestV2) {
    return Unreachable<GameServer::Common::Http::Players::QueryPlayersResponse>();
}

Online::IPlayerService::Answer<std::string> StandInPlayerService::UpdatePlayerFlockpower(
    GameServer::Common::Http::Players::UpdatePlayerFlockPowerRequest) {
    return Unreachable<std::string>();
}

Online::IPlayerService::Answer<std::string> StandInPlayerService::StoreChinesePlayerInformation(
    GameServer::Common::Http::Players::StoreChinesePlayerInformationRequest) {
    return Unreachable<std::string>();
}

std::shared_ptr<Cards::Card> PlayerDataCardLookup::GetCard(const std::string& identifier) {
    auto controller = Controller.lock();
    return controller ? controller->GetCard(identifier) : nullptr;
}

}  // namespace Brask::Tezra::Player
