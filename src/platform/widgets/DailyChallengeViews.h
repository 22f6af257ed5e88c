#pragma once
// Views kept for the daily challenge and the winning streak: they have no content of their own
// and nothing opens them.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Platform::Widgets {

class GUIDailyChallengeFullscreen {};

class GUIDailyChallengePopup {};

class GUIDailyChallengeProgress : public KXBehaviour {
public:
    class InitContext {};
};

class GUIDailyChallengeRewardItem : public KXBehaviour {};

class GUIDailyChallengeStreakProgress : public KXBehaviour {};

class WinningStreakPopupView : public UI::GUIFullscreenPopup {};

}  // namespace Brask::Tezra::Platform::Widgets
