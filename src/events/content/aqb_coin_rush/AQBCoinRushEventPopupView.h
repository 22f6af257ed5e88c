#pragma once
// The coin rush announcement's view: a full-screen popup with the time left, the message, the
// multiplier, and either go-to and back or a single OK. Back and OK raise the close and go out
// with the popup's tween (the popup's own back button, the Android back key included); go-to goes out first and raises
// the go-to once the popup has exited.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "events/content/aqb_coin_rush/AQBCoinRushEventPopup.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Events::AQBCoinRush {

class AQBCoinRushEventPopupView : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* TemplatePath = "UI/Events/AQBCoinRushEventPopupView";

    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    void SetOnTearDown(IAQBCoinRushEventPopupView::Callback onTearDown) { m_onTearDown = std::move(onTearDown); }
    void SetOnClose(IAQBCoinRushEventPopupView::Callback onClose) { m_onClose = std::move(onClose); }
    void SetOnGoTo(IAQBCoinRushEventPopupView::Callback onGoTo) { m_onGoTo = std::move(onGoTo); }
    void SetMessage(const std::string& topMessage, const std::string& multiplier);
    void SetupGoToFlowButtons();
    void SetupOkFlowButtons();
    Engine::Widgets::Label* TimerLabel() const { return m_timerLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_timerLabel", s.m_timerLabel);
        v("m_topMessage", s.m_topMessage);
        v("m_multiplierLabel", s.m_multiplierLabel);
        v("m_goToButton", s.m_goToButton);
        v("m_okButton", s.m_okButton);
    }

    Engine::Ref<Engine::Widgets::Label> m_timerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessage;
    Engine::Ref<Engine::Widgets::Label> m_multiplierLabel;
    Engine::Ref<UI::GUI::Button> m_goToButton;
    Engine::Ref<UI::GUI::Button> m_okButton;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UI::UIOperation> OnBackPressed();
    std::shared_ptr<UI::UIOperation> OnGoToPressed();

    IAQBCoinRushEventPopupView::Callback m_onClose;
    IAQBCoinRushEventPopupView::Callback m_onGoTo;
    IAQBCoinRushEventPopupView::Callback m_onTearDown;
    bool m_goToChosen = false;
};

// What the presenter holds of the view; does nothing once the popup is gone (its close wait has
// ended then).
class AQBCoinRushEventPopupViewHandle final : public IAQBCoinRushEventPopupView {
public:
    explicit AQBCoinRushEventPopupViewHandle(AQBCoinRushEventPopupView* view) : m_view(view) {}
    void SetOnClose(Callback callback) override;
    void SetOnGoTo(Callback callback) override;
    void SetOnTearDown(Callback callback) override;
    void SetMessage(const std::string& topMessage, const std::string& multiplier) override;
    Runtime::Task<void> WaitUntilClosedAsync() override;
    void SetupGoToFlowButtons() override;
    void SetupOkFlowButtons() override;

private:
    Engine::Ref<AQBCoinRushEventPopupView> m_view;
};

// Registers the view's component for its template.
void RegisterAQBCoinRushSceneComponents();

}  // namespace Brask::Tezra::Events::AQBCoinRush
