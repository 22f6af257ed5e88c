/*
 * Splits the button into a scene component, which holds the engine references, and an adapter,
 * which implements the presenter's view interface by forwarding to that component. The presenter
 * therefore depends on the interface alone and never touches the widgets.
 */
#pragma once
// The black-pearl whirl button's scene side: the animated button, the time-left label (which shows
// the spins left too), the notification badge and the animator's "IsEnabled".
// BlackPearlWhirlButtonViewAdapter is the button presenter's side of it.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "events/currency/wheels/BlackPearlWhirlButtonPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::Currency::Wheels {

// Each widget reference may be empty; the methods then skip that widget and still update the
// others.
class BlackPearlWhirlButtonView final : public KXBehaviour {
public:
    static constexpr const char* IsEnabledParameter = "IsEnabled";

    void SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) { m_layer = std::move(layer); }
    void SetClickHandler(UI::ClickAsyncDelegate handler);
    void SetLabel(const std::string& text);
    void SetButtonEnabled(bool enabled);

    // Pairs each scene field's name with its member for a visitor. The strings are the names the
    // visitor sees, so renaming a member alone does not change them. Self is a template parameter,
    // so the same list serves const and non-const objects.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedButton", s.m_animatedButton);
        v("m_timeLeftLabel", s.m_timeLeftLabel);
        v("m_notificationBadgeView", s.m_notificationBadgeView);
        v("m_animator", s.m_animator);
    }

    Engine::Ref<UI::GUI::AnimatedButton> m_animatedButton;
    Engine::Ref<Engine::Widgets::Label> m_timeLeftLabel;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadgeView;
    Engine::Ref<Engine::Animator> m_animator;

private:
    // Has to be set before SetClickHandler, which binds the click with it.
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
};

// Holds a scene reference rather than owning the component, so it can outlive the view's content
// and has an answer for an empty reference in every method.
class BlackPearlWhirlButtonViewAdapter final : public IBlackPearlWhirlButtonView {
public:
    explicit BlackPearlWhirlButtonViewAdapter(Engine::Ref<BlackPearlWhirlButtonView> view) : m_view(std::move(view)) {}

    void SetLayer(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void SetClickHandler(UI::ClickAsyncDelegate handler) override;
    void SetLabel(const std::string& text) override;
    void SetButtonEnabled(bool enabled) override;
    UI::INotificationBadgeView* BadgeView() override;
    Runtime::CancellationToken DestroyCancellationToken() const override;

private:
    Engine::Ref<BlackPearlWhirlButtonView> m_view;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
