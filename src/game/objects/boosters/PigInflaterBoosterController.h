#pragma once
// The winning streak's pig-inflater booster inside a level. It is never available here, so the deck
// set-up, the pig-inflater spell and the get-bird-back logic that ask it take their ordinary paths.
// A container singleton under its interfaces.

#include <cstdint>
#include <tuple>

#include "engine/routines/Routine.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/orchestration/runstates/RunStateServices.h"

namespace Brask::Tezra::Level {

class PigInflaterBoosterController final : public IPigInflaterBoosterController,
                                           public GameStates::IRoomLoadedCallbackReceiver {
public:
    using Interfaces = std::tuple<IPigInflaterBoosterController, GameStates::IRoomLoadedCallbackReceiver>;
    static constexpr float SHOOT_DELAY_DURATION = 1.75f;

    bool IsPigInflaterBoosterAvailable() const override { return false; }
    void ForcePigInflaterSelectionFromDeck() override {}
    void OnFirstRoomLoaded() override {}
    // Nothing to shoot without the booster.
    void AutoShootPigInflaterBooster() {}
    // Waits `delay` seconds of game time and ends.
    Engine::Routine AutoShootPigInflaterBooster(float delay);
    // The winning streak's configured number (its built-in default without a configuration).
    int32_t GetNumOfPigsToInflate() const;
};

}  // namespace Brask::Tezra::Level
