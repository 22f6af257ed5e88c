#pragma once
// The generic event popup: it builds its event's content from the content template under its
// content parent and lets that content fill it. Labels the content registers while it
// initialises count down with the popup.
//
// Main thread only.

#include <memory>
#include <string>

#include "events/content/popups/GUIEventPopupBase.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Events::Content {

class GUIEventPopup : public GUIEventPopupBase, public IEventContentContainerView {
public:
    // A GUIEventPopupInitContext is kept; any other context leaves the popup without one, and
    // set-up then fails with ArgumentNullException naming "context".
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    using GUIEventPopupBase::Init;

    // The base step, then the content of the context's template (FormatException when the
    // template carries no EventContent), initialised and shown.
    void SpawnEventContent() override;
    std::optional<Analytics::PopupMetadata> OpenPopupAnalyticsMetaData() override;
    std::optional<Analytics::PopupMetadata> ClosePopupAnalyticsMetaData() override;

    // The container view the content talks to.
    const std::function<void()>& OnClose() const override { return GUIEventPopupBase::OnClose(); }
    void SetOnClose(std::function<void()> onClose) override { GUIEventPopupBase::SetOnClose(std::move(onClose)); }
    const std::function<void()>& OnSwitchStates() const override { return GUIEventPopupBase::OnSwitchStates(); }
    void SetOnSwitchStates(std::function<void()> onSwitchStates) override {
        GUIEventPopupBase::SetOnSwitchStates(std::move(onSwitchStates));
    }
    void DisableBackButton() override { GUIEventPopupBase::DisableBackButton(); }
    std::shared_ptr<UI::UIOperation> BackAfterTween() override { return GUIEventPopupBase::BackAfterTween(); }
    Runtime::Task<void> BackAfterTweenAsync() override { return GUIEventPopupBase::BackAfterTweenAsync(); }
    void RegisterCountdownLabel(Engine::Widgets::Label* label) override {
        GUIEventPopupBase::RegisterCountdownLabel(label);
    }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override {
        return GUIEventPopupBase::GetInteractionLayer();
    }
    int32_t GetStartingRenderQueue() const override;
    std::shared_ptr<UI::UIOperation> CloseWithAnalytics() override { return GUIEventPopupBase::CloseWithAnalytics(); }

    EventContent* CurrentContent() const { return m_currentContent.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIEventPopupBase::SceneFields(v, s);
        v("m_contentParent", s.m_contentParent);
        v("m_overrideBackground", s.m_overrideBackground);
        v("m_overrideButtonLayout", s.m_overrideButtonLayout);
    }

protected:
    Engine::Ref<Engine::Transform> m_contentParent;
    std::string m_overrideBackground;
    std::string m_overrideButtonLayout;

private:
    std::shared_ptr<GUIEventPopupInitContext> m_eventContext;
    Engine::Ref<EventContent> m_currentContent;
};

// Registers the popup's, the content framework's, the costume panels', the guest-bird module's and
// the event screens' widgets' components by their class names, and makes the types of the event
// popup and of the guest-bird-keys notice known to the UI configuration, which maps their templates.
void RegisterEventPopupSceneComponents();

}  // namespace Brask::Tezra::Events::Content
