#pragma once
// Messages of the hatchling that other features hear.

#include <cstdint>
#include <optional>

#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Pet {

// The hatchling popup opened (true) or closed. Without a pet the id, age and state are absent;
// the age is in days since hatching, absent while the pet has not hatched.
struct HatchlingPopupEventArgs {
    std::optional<int32_t> Id;
    std::optional<double> AgeDays;
    std::optional<GameServer::Common::Models::Hatchlings::HatchlingState> State;
    bool Opened = false;
};

// The pet popup finished a change of its state: the pet's state and level it shows now.
struct HatchlingStateChangeEvent {
    GameServer::Common::Models::Hatchlings::HatchlingState State =
        GameServer::Common::Models::Hatchlings::HatchlingState::Unknown;
    int32_t Level = 0;
};

// The pet popup's meter arrow moves, animated, from one local height to another.
struct HatchlingSliderAudioEventArgs {
    float StartValue = 0.0f;
    float TargetValue = 0.0f;
};

// The player fed the hatchling.
struct HatchlingFedEventArgs {};

}  // namespace Brask::Tezra::Pet
