#pragma once
// The run's screens with the branded-spell pay-off popup shown from its template; everything else
// goes to the screens it wraps. The popup answers, once it has exited, whether its banner was
// clicked; a popup that cannot be shown answers false at once (logged).
//
// Main thread only.

#include <functional>
#include <memory>

#include "game/screens/RunScreenContracts.h"

namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
}

namespace Brask::Tezra::Events::Branded {

class BrandedRunScreens final : public Run::IRunScreens {
public:
    using PopupStackSource = std::function<UI::IFullScreenPopupStack*()>;

    // No stack source: the service locator's UI core's stack.
    explicit BrandedRunScreens(std::shared_ptr<Run::IRunScreens> inner, PopupStackSource popupStack = nullptr);

    void SetUserInteraction(bool enabled) override { m_inner->SetUserInteraction(enabled); }
    std::shared_ptr<Run::IRunHud> CreateHud() override { return m_inner->CreateHud(); }
    bool IsFullscreenPopupStackEmpty() const override { return m_inner->IsFullscreenPopupStackEmpty(); }
    std::shared_ptr<Run::IPauseMenuScreen> ShowPauseMenu(Run::IPauseMenuScreen::InitContext context) override {
        return m_inner->ShowPauseMenu(std::move(context));
    }
    std::shared_ptr<Run::IRunCompletedScreen> ShowRunCompleted(Run::IRunCompletedScreen::InitContext context) override {
        return m_inner->ShowRunCompleted(std::move(context));
    }
    std::shared_ptr<Run::IRunFailedScreen> ShowRunFailed(Run::IRunFailedScreen::InitContext context) override {
        return m_inner->ShowRunFailed(std::move(context));
    }
    void ShowErrorPopup(std::function<void()> onClose) override { m_inner->ShowErrorPopup(std::move(onClose)); }
    void SetPlayerInfoState(Run::PlayerInfoState state) override { m_inner->SetPlayerInfoState(state); }
    void SetSleepTimeout(int32_t timeout) override { m_inner->SetSleepTimeout(timeout); }
    void ShowBrandedSpellPayOff(std::function<void(bool bannerClicked)> onClosed) override;

private:
    std::shared_ptr<Run::IRunScreens> m_inner;
    PopupStackSource m_popupStack;
};

// The UI core's popup stack of the service locator; none without one.
UI::IFullScreenPopupStack* BrandedServiceLocatorPopupStack();

}  // namespace Brask::Tezra::Events::Branded
