#pragma once
// The climb's rules over one tower-climb event's shared data. The controller holds no state of
// its own; nothing here saves.
//
// Main thread only.

#include <memory>
#include <string>

#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRewardMultiplier;

class PowerGrindProgressionController final : public IPowerGrindProgressionController {
public:
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    // ArgumentNullException for a missing service, data or event configuration.
    PowerGrindProgressionController(std::shared_ptr<const PowerGrindEvent> event,
                                    std::shared_ptr<Events::PowerGrindEventData> data,
                                    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier);

    void OnRunStarted() override;
    void OnRunLost() override;
    bool HasCompletedSelectedBirdChapter() override;
    std::vector<GameServer::Common::Models::Rewards::RewardQuantity> OnRunWon(
        const std::vector<GameServer::Common::Models::Rewards::RewardQuantity>& pickedUpRewards) override;
    void SelectBird(const std::string& birdId) override;
    std::shared_ptr<Events::PowerGrindEventData> GetCurrentProgression() override;
    void FinishProgression() override;
    std::vector<Events::PersistentRewardQuantity> GetRewards() override;
    std::optional<GameServer::Common::Models::Events::BirdChapter> GetSelectedBirdChapter() override;
    bool HasFullCompletion() override;
    void CaptureForceExit() override;
    bool HasFullChapterCompletion(const std::string& birdId) override;
    void IncrementLevelAttempts() override;
    int32_t GetCurrentLevelAttempts() override;

    // Event id, "-", the selected chapter's id, "-", the selected bird, "-", its level in decimal.
    std::string GetUniqueLevelId(Events::PowerGrindEventData& eventData);

private:
    const GameServer::Common::Models::Events::PowerGrindEventConfiguration& Configuration() const;
    // The selected chapter; InvalidOperationException when the selected bird has none.
    GameServer::Common::Models::Events::BirdChapter RequireSelectedChapter();

    std::shared_ptr<const PowerGrindEvent> m_event;
    std::shared_ptr<GameServer::Common::Models::Events::PowerGrindEventConfiguration> m_configuration;
    std::shared_ptr<Events::PowerGrindEventData> m_data;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<PowerGrindRewardMultiplier> m_rewardMultiplier;
};

}  // namespace Brask::Tezra::PowerGrind
