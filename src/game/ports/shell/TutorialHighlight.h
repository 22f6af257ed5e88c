#pragma once
// The tutorial action framework's request to show or hide the in-level
// tutorial screen that points at one element of the run's interface. The
// shell's tutorial actions send it; the run states' tutorial presenters
// handle it.

#include <cstdint>
#include <functional>

#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::StartScreen {

enum class TutorialHighlightType : int32_t {
    None = 0,
    MultipleRooms = 1,
    DestructoMeter = 2,
    BossHealthBar = 3,
    ScoreObject = 4,
    PVPScoreMeter = 5,
    ScoreLevelMeter = 6,
    FastForwardButton = 7,
    BirdPower = 8,
    ColliderBox = 9,
    ZIV = 10,
    ZIV_WorldMap = 11,
};
TEZRA_ENUM(TutorialHighlightType, None, MultipleRooms, DestructoMeter, BossHealthBar, ScoreObject, PVPScoreMeter,
           ScoreLevelMeter, FastForwardButton, BirdPower, ColliderBox, ZIV, ZIV_WorldMap)

struct TutorialScreenHighlightEventArgs {
    bool ShowTutorialScreen = false;
    TutorialHighlightType HighlightType = TutorialHighlightType::None;
    bool BlockInteraction = false;
    bool DisableGameUI = false;
    Engine::GameObject* ScoreObject = nullptr;
    float HighlightClipRadius = 0.0f;
    Engine::GameObject* TargetObject = nullptr;
    // Set by the sender: run when the screen closes.
    std::function<void()> Closed;
};

}  // namespace Brask::Tezra::StartScreen
