#pragma once
// The reward handout screen as the UI core pools it: the UI-side base of the
// reward presentation's handout screen, which derives from it and is what the
// template the UI configuration maps to this type carries. The UI core makes
// it through the full-screen popup stack and hands out one that is not open.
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
