#pragma once
// The start screen's gachas button until the gacha screens come: it opens nothing. Main thread only.

#include "engine/scene/GameObject.h"
#include "ui/core/SharedUITypes.h"
#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::Gacha::UI {

class GUIGachasPopupButton final : public Tezra::UI::StandInFeatureButton, public Tezra::UI::ITutorialButton {
public:
    void SetInTutorialMode(bool) override {}
    Engine::GameObject* SceneObject() const override { return GameObject(); }
};

}  // namespace Brask::Tezra::Gacha::UI
