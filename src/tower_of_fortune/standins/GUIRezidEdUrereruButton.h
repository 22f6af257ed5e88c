#pragma once
// The start screen's Tower of Fortune button until the tower's screens come: it opens nothing.
// Main thread only.

#include "engine/scene/GameObject.h"
#include "ui/core/SharedUITypes.h"
#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

class GUIRezidEdUrereruButton final : public Tezra::UI::StandInFeatureButton, public Tezra::UI::ITutorialButton {
public:
    void SetInTutorialMode(bool) override {}
    Engine::GameObject* SceneObject() const override { return GameObject(); }
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI
