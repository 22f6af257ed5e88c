#pragma once
// The pre-run popups that the live events show: the guest-bird challenge popup and the branded-spell
// info popup, each shown from its template on the full-screen popup stack and waited for until it
// has exited. Every other popup and view goes to
// the views it wraps.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "game/run/entry/PreRunPopups.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Events::SmallPopups {

class EventPreRunPopupViews final : public GameStates::IPreRunPopupViews {
public:
    using PopupStackSource = std::function<UI::IFullScreenPopupStack*()>;

    // No stack source: the service locator's UI core's stack.
    explicit EventPreRunPopupViews(std::shared_ptr<GameStates::IPreRunPopupViews> inner,
                                   PopupStackSource popupStack = nullptr);

    Runtime::Task<void> ShowNewThingsAsync(int32_t totalLevelNumber) override;
    Runtime::Task<void> ShowGameplayModifiersAsync(std::shared_ptr<Run::StartRunInfo> startRunInfo) override;
    Runtime::Task<std::optional<Run::SpellSelection>> ChooseSpellsAsync(
        GameStates::SpellSelectPopupInitContext context) override;
    // A popup that cannot be shown is logged and the wait ends at once.
    Runtime::Task<void> ShowPopupAndWaitForClose(GameStates::PreRunPopup popup) override;

private:
    std::shared_ptr<GameStates::IPreRunPopupViews> m_inner;
    PopupStackSource m_popupStack;
};

}  // namespace Brask::Tezra::Events::SmallPopups
