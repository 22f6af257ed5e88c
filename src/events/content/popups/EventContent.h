#pragma once
// The pieces an event popup is built of: the content a generic popup instantiates from its
// event's template, the modules gameplay content places inside itself, and the view of the
// popup that both talk to.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "runtime/tasks/Task.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Events {

struct GUIEventPopupInitContext;

namespace Content {

// What content may ask of the popup that holds it.
class IEventContentContainerView {
public:
    virtual ~IEventContentContainerView() = default;
    virtual const std::function<void()>& OnClose() const = 0;
    virtual void SetOnClose(std::function<void()> onClose) = 0;
    virtual const std::function<void()>& OnSwitchStates() const = 0;
    virtual void SetOnSwitchStates(std::function<void()> onSwitchStates) = 0;
    virtual void DisableBackButton() = 0;
    virtual std::shared_ptr<UI::UIOperation> BackAfterTween() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // The label counts down with the popup's own timer labels.
    virtual void RegisterCountdownLabel(Engine::Widgets::Label* label) = 0;
    virtual std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const = 0;
    virtual int32_t GetStartingRenderQueue() const = 0;
    virtual std::shared_ptr<UI::UIOperation> CloseWithAnalytics() = 0;
};

// The body of an event popup; each event kind's panel derives from it.
class EventContent : public KXBehaviour {
public:
    virtual void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                      IEventContentContainerView& container) {
        (void)context;
        (void)layer;
        (void)container;
    }
    virtual void Show() {}
    // Added to the popup's "popup_shown" and "popup_closed" reports.
    virtual Analytics::PopupMetadata OnPopupOpenMetadata() { return {}; }
    virtual Analytics::PopupMetadata OnPopupCloseMetadata() { return {}; }
};

// A module that gameplay content places inside itself.
class GUIEventModule : public KXBehaviour {
public:
    virtual void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                      IEventContentContainerView& container) {
        (void)context;
        (void)layer;
        (void)container;
    }
    virtual void Reload() {}
};

class GUICostumeEventModule final : public GUIEventModule {};
class GUISingleBirdEventModule final : public GUIEventModule {};

}  // namespace Content
}  // namespace Brask::Tezra::Events
