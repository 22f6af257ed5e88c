#pragma once
// Messages of the custom runs (the hatchling's jetpack run and the other minigames): each
// names the run by its key and the live event it belongs to.

#include <cstdint>
#include <string>

#include "runtime/Guid.h"

namespace Brask::Tezra::Pet {

struct CustomRunEventArgs {
    std::string CustomRunKey;
    Runtime::Guid EventId;
};

// Each kind is a message of its own on the bus.
struct CustomRunPopupOpenedEventArgs : CustomRunEventArgs {};
struct CustomRunTutorialStartedEventArgs : CustomRunEventArgs {};
struct CustomRunTutorialFinishedEventArgs : CustomRunEventArgs {};
struct CustomRunLevelStartedEventArgs : CustomRunEventArgs {};
struct CustomRunLevelFinishedEventArgs : CustomRunEventArgs {
    int32_t Score = 0;
    std::string Outcome;
};

}  // namespace Brask::Tezra::Pet
