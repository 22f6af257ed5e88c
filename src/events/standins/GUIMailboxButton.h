#pragma once
// The start screen's mailbox button until the mailbox screens come: it opens nothing.
// Main thread only.

#include <memory>

#include "ui/widgets/StandInFeatureButton.h"

namespace Brask::Tezra::StartScreen {
class IStartScreenButtonProvider;
}

namespace Brask::Tezra::Mailbox {

class GUIMailboxButton final : public Tezra::UI::StandInFeatureButton {
public:
    void Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
              std::shared_ptr<StartScreen::IStartScreenButtonProvider> /*startScreenButtonProvider*/) {
        StandInFeatureButton::Init(std::move(layer));
    }
};

}  // namespace Brask::Tezra::Mailbox
