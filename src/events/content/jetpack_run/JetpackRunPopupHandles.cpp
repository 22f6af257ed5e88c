/*
 * Wraps a raw GUIPopup pointer in an engine reference and forwards the IPopupView calls through
 * it. The reference is resolved anew on each call instead of being cached, because the engine may
 * destroy the popup between two calls. Methods that must return something fall back to a neutral
 * value: a finished task, zero or null.
 */
#include "events/content/jetpack_run/JetpackRunPopupHandles.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Events::JetpackRun {

namespace {

class JetpackRunPopupHandle final : public UI::IPopupView {
public:
    explicit JetpackRunPopupHandle(UI::GUIPopup* popup) : m_popup(popup) {}

    // False tells the caller that nothing was shown; the task is already complete, so an await on
    // it does not hang.
    Runtime::Task<bool> ShowAsync() override {
        if (auto* popup = m_popup.Get()) return popup->ShowAsync();
        return Runtime::FromResult(false);
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        // The finished task in the fallback lets a caller that awaits the tween go on to its next
        // step, such as raising a close handler.
        if (auto* popup = m_popup.Get()) return popup->BackAfterTweenAsync();
        return Runtime::CompletedTask();
    }
    void Back() override {
        if (auto* popup = m_popup.Get()) popup->Back();
    }
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate handler) override {
        if (auto* popup = m_popup.Get()) popup->SetBackClickAsyncDelegate(std::move(handler));
    }
    void SetBackButtonActive(bool active) override {
        if (auto* popup = m_popup.Get()) popup->SetBackButtonActive(active);
    }
    void SetBackButtonEnabled(bool enable) override {
        if (auto* popup = m_popup.Get()) popup->SetBackButtonEnabled(enable);
    }
    int32_t GetRenderQueue() const override {
        auto* popup = m_popup.Get();
        return popup != nullptr ? popup->GetRenderQueue() : 0;
    }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override {
        auto* popup = m_popup.Get();
        return popup != nullptr ? popup->GetUICoordinator() : nullptr;
    }
    // Callers must accept null here, as the popup may already be gone.
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override {
        auto* popup = m_popup.Get();
        return popup != nullptr ? popup->GetInteractionLayer() : nullptr;
    }

private:
    Engine::Ref<UI::GUIPopup> m_popup;
};

}  // namespace

std::shared_ptr<UI::IPopupView> MakeJetpackRunPopupHandle(UI::GUIPopup* popup) {
    return std::make_shared<JetpackRunPopupHandle>(popup);
}

}  // namespace Brask::Tezra::Events::JetpackRun
