#pragma once
// The start screen's news button until the news feature comes: there is no news to open, so it
// never makes itself visible. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/GameObject.h"
#include "platform/events/NewsEvents.h"
#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::News {

using NewsEntryPoint = Platform::NewsEntryPoint;

class GUIBraskNewsButton final : public Tezra::UI::StandInFeatureButton {
public:
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, NewsEntryPoint, bool /*setNewCharacter*/) {
        StandInFeatureButton::Init(std::move(layer));
    }
    // Shown only with news to show.
    void SetActiveIfPossible(bool /*playerHaveBeenInARun*/) { GameObject()->SetActive(false); }
};

}  // namespace Brask::Tezra::News
