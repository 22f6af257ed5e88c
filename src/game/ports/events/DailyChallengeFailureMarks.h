#pragma once
// The daily challenge's marks that its last level (regular or pro) was failed, as the run clears
// them when it bails out before a crash. The live-events subsystem implements it; reached through
// the service locator.

namespace Brask::Tezra::Events {

class IDailyChallengeFailureMarks {
public:
    virtual ~IDailyChallengeFailureMarks() = default;
    virtual bool IsLastLevelFailed(bool pro) const = 0;
    virtual void ClearLastLevelFailed(bool pro) = 0;
};

}  // namespace Brask::Tezra::Events
