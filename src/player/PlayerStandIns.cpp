#include "player/PlayerStandIns.h"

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

std::string StandInPlayerController::CustomerId() const { return "unknown"; }

std::shared_ptr<IGameCardRepository> StandInPlayerController::CardRepository() { return m_cards; }

}  // namespace Brask::Tezra::Player
