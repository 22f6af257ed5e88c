#pragma once
// The rate-app popup: rate (after the connection check with its retry prompt; unreachable keeps
// the popup open and records nothing), remind later and decline. Any close that is neither rate
// nor decline (the remind-later button, the back key, the back button) raises `RemindLater`
// exactly once, at tear-down. The rate click's operation finishes when the popup closes.
//
// Main thread only.

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Platform {

class IInternetRetryPrompt;

class GUIRateApplication : public UI::GUIFullscreenPopup {
public:
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    std::shared_ptr<UI::UIOperation> OnRateClicked();
    std::shared_ptr<UI::UIOperation> OnRemindLaterClicked();
    std::shared_ptr<UI::UIOperation> OnDeclineClicked();
    void TearDown() override;

    Runtime::Event<> Rate;
    Runtime::Event<> RemindLater;
    Runtime::Event<> Decline;

    // The connection check of the rate button; the service locator's when not set.
    std::shared_ptr<IInternetRetryPrompt> InternetPrompt;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_rateButton", s.m_rateButton);
        v("m_remindLaterButton", s.m_remindLaterButton);
        v("m_declineButton", s.m_declineButton);
    }

private:
    Engine::Routine RateWhenReachable(std::shared_ptr<UI::AsyncOperation> click);

    Engine::Ref<UI::GUI::Button> m_rateButton;
    Engine::Ref<UI::GUI::Button> m_remindLaterButton;
    Engine::Ref<UI::GUI::Button> m_declineButton;
    bool m_userRatedOrDeclined = false;
    bool m_tornDown = false;
    std::shared_ptr<UI::AsyncOperation> m_rateClick;
};

}  // namespace Brask::Tezra::Platform
