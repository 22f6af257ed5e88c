#pragma once
// The UI framework's bird-power icon as the reward containers show it: the
// sprite name for a hat set, the boosted one while an event boosts the set's
// score. Owned by the UI framework, which implements it and takes the
// declaration over.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::UI {

class IBirdPowerIconSpriteHelper {
public:
    virtual ~IBirdPowerIconSpriteHelper() = default;
    virtual std::string GetSpriteNameForCostume(const std::string& costumeSetId) = 0;
};

}  // namespace Brask::Tezra::UI
