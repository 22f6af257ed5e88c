#pragma once
// The infinite-hearts icon that buttons carry while infinite hearts run: the
// scene component that shows and hides it, and the factory that makes its
// presenter over the read-only hearts controller.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "rewards/ui/RewardGrid.h"
#include "saga/ports/progression/InfiniteHeartIcon.h"

namespace Brask::Tezra::Progression {

// Off until shown; hiding plays the hide tween (which hides the icon) and keeps the object on.
// Destroying the icon tears its presenter down.
class InfiniteHeartIconView final : public KXBehaviour, public Rewards::UI::IInfiniteHeartIconView {
public:
    void SetPresenter(Rewards::UI::InfiniteHeartIconPresenter* presenter) override { m_presenter = presenter; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return m_isVisible; }
    void SetHideTweener(Engine::Tweener* tweener) { m_hideTweener = Engine::Ref<Engine::Tweener>(tweener); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hideTweener", s.m_hideTweener);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Tweener> m_hideTweener;
    Rewards::UI::InfiniteHeartIconPresenter* m_presenter = nullptr;
    bool m_isVisible = false;
};

class InfiniteHeartIconFactory final : public IInfiniteHeartIconFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<IReadOnlyInfiniteHeartController>>;
    using Interfaces = std::tuple<IInfiniteHeartIconFactory>;
    explicit InfiniteHeartIconFactory(std::shared_ptr<IReadOnlyInfiniteHeartController> controller)
        : m_controller(std::move(controller)) {}

    // Null without an icon view on the object, a controller or the global event manager. The
    // presenter ticks on the shared routine runner.
    std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> CreatePresenter(Engine::GameObject* iconView) override;

private:
    std::shared_ptr<IReadOnlyInfiniteHeartController> m_controller;
};

}  // namespace Brask::Tezra::Progression
