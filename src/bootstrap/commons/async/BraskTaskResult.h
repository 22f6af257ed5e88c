#pragma once
// The outcome that producers which can fail complete their BraskTask with: a
// BraskTask itself has no error state.

#include <cstdint>

enum class BraskTaskStatus : int32_t {
    Success = 0,
    Error = 1,
};

struct BraskTaskResult {
    BraskTaskStatus Status = BraskTaskStatus::Success;

    static BraskTaskResult Success() { return BraskTaskResult{BraskTaskStatus::Success}; }
    static BraskTaskResult Error() { return BraskTaskResult{BraskTaskStatus::Error}; }

    friend bool operator==(const BraskTaskResult&, const BraskTaskResult&) = default;
};
