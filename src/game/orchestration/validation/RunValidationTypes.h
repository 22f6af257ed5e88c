#pragma once
// The records of an event run's validation log: what a replayable logic is,
// one logged action, the log of one logic and the entries that are sent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/Guid.h"

namespace Brask::Tezra::RunValidation::Common {

// Written as its number.
enum class ValidationType : int32_t { RunScore = 2 };

// The identity of the validated run, filled by the features that start and
// end event runs; the logs keep it and never read it.
struct RunValidationClientContext {
    Runtime::Guid Ticket;
    Runtime::Guid EventId;
    Runtime::Guid ClanId;
    std::string PlayerId;
    bool RunOutcomeSuccessfulClaimed = false;
    int32_t Score = 0;
};

// An action to perform and log.
class IActionParams {
public:
    virtual ~IActionParams() = default;
    virtual uint8_t Type() const = 0;
    // Serialised anew on every call.
    virtual std::vector<uint8_t> Args() const = 0;
};

// A logic whose actions can be replayed from their bytes.
class IGameLogic {
public:
    virtual ~IGameLogic() = default;
    virtual ValidationType GetValidationType() const = 0;
    // The result bytes; nothing for an action type the logic does not know.
    virtual std::optional<std::vector<uint8_t>> PerformAction(uint8_t type, std::span<const uint8_t> args) = 0;
};

struct ActionData {
    uint8_t Type = 0;
    std::vector<uint8_t> Args;
    std::optional<std::vector<uint8_t>> Result;
};

struct ValidationData {
    std::vector<ActionData> Actions;
};

struct RunValidationEntry {
    ValidationType Type = ValidationType::RunScore;
    std::string EncodedData;
};

struct RunValidationEntries {
    std::vector<RunValidationEntry> Entries;
};

}  // namespace Brask::Tezra::RunValidation::Common
