#pragma once
// The run's get-bird-back component (the destructometer) on the run's scene object: Init makes a
// new GetBirdBackLogic for the run (disposing the one before), with the run's configuration and
// whether the player gets the failed-attempts help; the rest is forwarded to the logic. The run
// state drives it through IGetBirdBack; the run asks it for destructometer pigs.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/orchestration/events/RoomSnapshotEvents.h"
#include "game/orchestration/getbirdback/GetBirdBackLogic.h"
#include "game/run/RunStateContracts.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Level {
struct LevelDefinition;
}

namespace Brask::Tezra::Run {

class GetBirdBack : public KXBehaviour, public GameStates::IRoomSnapshotEventListener, public IGetBirdBack {
public:
    static constexpr int32_t kNoHelp = 666;

    // The pig placed for a wasted throw.
    Engine::Ref<Engine::GameObject> m_destructoMeterPigTemplate_medium;

    Engine::GameObject* DestructoMeterPigTemplate() const { return m_destructoMeterPigTemplate_medium.Get(); }
    bool IsDisabled() const { return m_logic && m_logic->IsDisabled; }
    float RunGetBirdBackMultiplier() const { return m_logic ? m_logic->RunGetBirdBackMultiplier : 0.0f; }
    void SetRunGetBirdBackMultiplier(float multiplier) override {
        if (m_logic) m_logic->RunGetBirdBackMultiplier = multiplier;
    }
    GetBirdBackLogic* Logic() const noexcept { return m_logic.get(); }

    // Nothing while the application quits.
    void Init(IRun* run);
    void Init(IRunStateRun& run) override { Init(run.AsRun()); }
    void Disable() override {
        if (m_logic) m_logic->Disable();
    }

    // The template when the logic grants a destructometer pig, else null.
    Engine::GameObject* RequestPossibleDestructoMeterPigTemplate();
    void OverrideBirdBackCostumes(std::string setId) {
        if (m_logic) m_logic->OverrideBirdBackCostumes(std::move(setId));
    }
    void OnRoomSnapshotEventReceived(const GameStates::RoomSnapshotEventArgs& args) override {
        if (m_logic) m_logic->OnRoomSnapshotEventReceived(args);
    }

    // The configuration of a run, as the run deck's BirdBackConfigHelper chooses it: for an event
    // run the override named after its event-run type, else the event-run default; for other runs
    // the override named after the run type, else the default. ChooseConfig takes the event-run
    // type by name (a name that is no event-run type gives the event-run default).
    static Configuration::GetBirdBackConfig ConfigFor(const IRun& run,
                                                      const Configuration::TweakDataConfiguration& tweak);
    static Configuration::GetBirdBackConfig ChooseConfig(const Configuration::TweakDataConfiguration& tweak,
                                                         RunType runType,
                                                         const std::optional<std::string>& eventRunType);
    static bool PlayerShouldGetFailedRunAttemptsHelp(Player::ILevelProgress& levelProgress,
                                                     const std::vector<int32_t>& helpLimits,
                                                     const Level::LevelDefinition& levelDefinition);
    // The entry at helpDifficulty; kNoHelp past the end or for a negative difficulty.
    static int32_t GetNumberOfFailsBeforeGettingHelp(const std::vector<int32_t>& helpLimits, int32_t helpDifficulty);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_destructoMeterPigTemplate_medium", s.m_destructoMeterPigTemplate_medium);
    }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<GetBirdBackLogic> m_logic;
};

}  // namespace Brask::Tezra::Run
