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

std::shared_ptr<Cards::Card> PlayerDataCardLookup::GetCard(const std::string& identifier) {
    auto controller = Controller.lock();
    return controller ? controller->GetCard(identifier) : nullptr;
}

}  // namespace Brask::Tezra::Player
