#include "player/PlayerStandIns.h"

#include "player/controller/PlayerDataController.h"

namespace Brask::Tezra::Player {

using GameServer::Common::Models::Costumes::BirdId;
using GameServer::Common::Models::Costumes::BirdType;

std::shared_ptr<Cards::Card> PlayerDataCardLookup::GetCard(const std::string& identifier) {
    auto controller = Controller.lock();
    return controller ? controller->GetCard(identifier) : nullptr;
}

std::vector<BirdId> StandInBirdIdRepository::Get() {
    return {
        {"DarEzid", BirdType::Core},     {"ZoruDevu", BirdType::Core},      {"VudariZizu", BirdType::Core},
        {"DazizOvev", BirdType::Core},   {"PurpleBird", BirdType::Core},    {"RadirEvar", BirdType::Core},
        {"BrumbleBird", BirdType::Core}, {"PinkBird", BirdType::Guest},     {"GreenBird", BirdType::Guest},
        {"OrangeBird", BirdType::Guest}, {"SnortleyBird", BirdType::Guest}, {"LyssaBird", BirdType::Guest},
    };
}

std::vector<BirdId> StandInBirdIdRepository::Get(BirdType birdType) {
    std::vector<BirdId> birds;
    for (auto& bird : Get()) {
        if (bird.BirdType == birdType) birds.push_back(std::move(bird));
    }
    return birds;
}

}  // namespace Brask::Tezra::Player
