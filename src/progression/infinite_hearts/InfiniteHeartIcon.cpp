/*
 * Shows and hides the icon's game object and wires it to a presenter. The factory finds the
 * component on the given object and hands the presenter an IconViewHandle instead of the
 * component, so a presenter that outlives the icon calls into nothing. In the other direction the
 * component holds a raw presenter pointer, set through SetPresenter and given up in OnDestroy.
 */
#include "progression/infinite_hearts/InfiniteHeartIcon.h"

#include <utility>

#include "bootstrap/commons/tick/RoutineTimeTicker.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Progression {

namespace {

// The presenter's hold on the icon: the scene owns the component, so the hold reads as hidden
// and does nothing once the icon is destroyed.
class IconViewHandle final : public Rewards::UI::IInfiniteHeartIconView {
public:
    explicit IconViewHandle(InfiniteHeartIconView* view) : m_view(view) {}
    void SetPresenter(Rewards::UI::InfiniteHeartIconPresenter* presenter) override {
        if (InfiniteHeartIconView* view = m_view.Get()) view->SetPresenter(presenter);
    }
    void Show() override {
        if (InfiniteHeartIconView* view = m_view.Get()) view->Show();
    }
    void Hide() override {
        if (InfiniteHeartIconView* view = m_view.Get()) view->Hide();
    }
    bool IsVisible() const override {
        InfiniteHeartIconView* view = m_view.Get();
        return view != nullptr && view->IsVisible();
    }

private:
    Engine::Ref<InfiniteHeartIconView> m_view;
};

}  // namespace

void InfiniteHeartIconView::Start() {
    // Flag and object are reset together: Show returns early while the flag is true, so a stale
    // true would leave the object off.
    m_isVisible = false;
    GameObject()->SetActive(false);
}

void InfiniteHeartIconView::Show() {
    if (m_isVisible) return;
    // An earlier Hide may have left the tween part-way or at its end; rewinding undoes that before
    // the icon appears again.
    if (Engine::Tweener* tweener = m_hideTweener.Get()) tweener->ResetToBeginning();
    GameObject()->SetActive(true);
    m_isVisible = true;
}

void InfiniteHeartIconView::Hide() {
    if (!m_isVisible) return;
    if (Engine::Tweener* tweener = m_hideTweener.Get()) {
        tweener->ResetToBeginning();
        tweener->PlayForward();
    }
    // Cleared when the tween starts, not when it ends, so a Show during the tween is not dropped
    // as a repeat but rewinds it.
    m_isVisible = false;
}

void InfiniteHeartIconView::OnDestroy() {
    // The pointer is cleared before TearDown runs, so the component keeps no link to a presenter
    // that is torn down.
    Rewards::UI::InfiniteHeartIconPresenter* presenter = std::exchange(m_presenter, nullptr);
    if (presenter != nullptr) presenter->TearDown();
}

std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> InfiniteHeartIconFactory::CreatePresenter(
    Engine::GameObject* iconView) {
    InfiniteHeartIconView* view = iconView != nullptr ? iconView->GetComponent<InfiniteHeartIconView>() : nullptr;
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (view == nullptr || !m_controller || !events) return nullptr;
    // The controller is copied, since the factory needs it for later presenters; the local event
    // manager pointer can be moved.
    return std::make_shared<Rewards::UI::InfiniteHeartIconPresenter>(
        std::make_shared<IconViewHandle>(view), std::make_shared<Commons::Tick::RoutineTimeTicker>(), m_controller,
        std::move(events));
}

}  // namespace Brask::Tezra::Progression
