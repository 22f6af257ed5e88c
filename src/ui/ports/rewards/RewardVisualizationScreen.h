#pragma once
// The reward handout screen the UI core pools. A stand-in until the reward
// presentation subsystem brings it: a plain full-screen popup.
//
// Main thread only.

#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Rewards {

class IGUIRewardVisualizationScreen {
public:
    virtual ~IGUIRewardVisualizationScreen() = default;
    virtual bool IsOpen() const = 0;
};

class GUIRewardVisualizationScreen : public ::Brask::Tezra::UI::GUIFullscreenPopup,
                                     public IGUIRewardVisualizationScreen {
public:
    bool IsOpen() const override { return GUIFullscreenPopup::IsOpen(); }
};

}  // namespace Brask::Tezra::Rewards
