#pragma once
// The shop entry point the player last opened a shop screen through. The analytics hub writes it
// on every shop screen message and reads it when a purchase completes, so that a purchase is
// reported with the screen it was made from.

#include "backend/partners/ports/MilestoneEvents.h"

namespace Brask::Tezra::Shop {

class IAPLastEntryPointController {
public:
    IAPScreenEntryPointType LastEntryPointType() const { return m_lastEntryPointType; }
    void SetLastEntryPointType(IAPScreenEntryPointType type) { m_lastEntryPointType = type; }

private:
    IAPScreenEntryPointType m_lastEntryPointType = IAPScreenEntryPointType::Unknown;
};

}  // namespace Brask::Tezra::Shop
