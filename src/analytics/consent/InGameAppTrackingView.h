#pragma once
// The in-game app-tracking popup: its label says why the game asks (the localised text of the
// key it is given), and its continue button makes the choice and closes the popup. The choice
// also ends when the popup goes away without a press, so no one waits on a popup that is gone.
//
// Main thread only.

#include <memory>
#include <string>

#include "analytics/consent/AppTrackingPrompt.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Analytics {

class InGameAppTrackingView final : public UI::GUIPopup {
public:
    static constexpr const char* TEMPLATE = "UI/AppTracking/InGameAppTrackingView";

    struct InitContext : UI::GUIPopup::InitContextBase {
        InitContext(std::string textKey, std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
            : TextKey(std::move(textKey)), Localization(std::move(localization)) {
            HideBackButton = true;
        }
        std::string TextKey;
        // Absent: the label shows the key.
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    };

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Ends at the continue press, or when the popup is destroyed first.
    Runtime::Task<void> ChoiceAsync();
    std::shared_ptr<UI::UIOperation> OnContinuePressed();

    Engine::Ref<Engine::Widgets::Label> m_label;
    Engine::Ref<UI::GUI::Button> m_continueButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_label", s.m_label);
        v("m_continueButton", s.m_continueButton);
    }

protected:
    void OnDestroy() override;

private:
    Runtime::TaskCompletionSource<void> m_choice;
};

// The view the presenter waits on: the popup's choice, taken when the popup was shown.
class InGameAppTrackingViewHandle final : public IInGameAppTrackingView {
public:
    explicit InGameAppTrackingViewHandle(InGameAppTrackingView& view) : m_choice(view.ChoiceAsync()) {}
    Runtime::Task<void> ShowAndWaitForInputAsync() override { return m_choice; }

private:
    Runtime::Task<void> m_choice;
};

// Registers the popup's scene component for its template.
void RegisterInGameAppTrackingComponents();

}  // namespace Brask::Tezra::Analytics
