/*
 * Binds a button to a click handler that returns an already finished operation, so a click has no
 * further effect.
 */
#include "ui/widgets/StandInFeatureButton.h"

#include <utility>

#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::UI {

void StandInFeatureButton::Init(std::shared_ptr<UIInteractionLayer> layer) {
    if (GUI::Button* button = m_button.Get())
        button->SetClickDelegate(std::move(layer), [] { return std::make_shared<FinishedOperation>(); });
}

}  // namespace Brask::Tezra::UI
