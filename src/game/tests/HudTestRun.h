#pragma once
// The deck tests' run with what the HUD tests also set: its rooms, current
// room, hand size and whether a bird was fired.

#include <cstdint>
#include <memory>

#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Run::Testing {

class HudTestRun : public FakeRun {
public:
    IRoom* CurrentRoom() const override { return currentRoom; }
    int32_t NumRooms() const override { return numRooms; }
    int32_t GetNumberOfCardsInHand() const override { return cardsInHand; }
    bool HasFiredNonSpell() const override { return hasFiredNonSpell; }

    IRoom* currentRoom = nullptr;
    int32_t numRooms = 1;
    int32_t cardsInHand = 3;
    bool hasFiredNonSpell = false;
};

// An event run's start information; a golden-pig challenge when `goldenPig`.
inline std::shared_ptr<GameStates::StartEventRunInfo> EventRunInfo(GameStates::EventRunType type,
                                                                   bool goldenPig = false) {
    auto info = std::make_shared<GameStates::StartEventRunInfo>();
    info->EventType = type;
    if (goldenPig) {
        info->RunLogic = std::make_shared<GameStates::GameplayEventRunLogic>(
            nullptr, std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>());
    }
    return info;
}

// Makes `run` an event run of that type.
inline void MakeEventRun(FakeRun& run, GameStates::EventRunType type, bool goldenPig = false) {
    run.Type = RunType::Event;
    run.Info = EventRunInfo(type, goldenPig);
}

}  // namespace Brask::Tezra::Run::Testing
