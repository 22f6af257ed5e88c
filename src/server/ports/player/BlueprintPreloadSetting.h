#pragma once
// What the blueprint start-up step reads of the master configuration's server settings: whether
// every blueprint is loaded at start-up (false by default). The player state implements it (the
// composition root adapts its server configuration section).

namespace Brask::Tezra::Player {

class IBlueprintPreloadSetting {
public:
    virtual ~IBlueprintPreloadSetting() = default;
    virtual bool PreloadBlueprints() = 0;
};

}  // namespace Brask::Tezra::Player
