#pragma once
// The loyalty program's scene pieces: the tier emblem shared by the loyalty tab, its rows and the
// points popup; the points popup itself (GUILoyaltyInfo, which shows what LoyaltyInfoPresenter
// decides, one frame at a time); and the launcher that opens that popup on the full-screen popup
// stack for the loyalty system.
//
// Emblem: with T tier colours and R ranks per tier, the global rank index g is tier g div R, rank
// g mod R. The label always shows g + 1; an index beyond T x R (or no colours) shows only that
// number, every decoration hidden and the colour unchanged.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/Task.h"
#include "ui/components/AnimatedProgressBar.h"
#include "store/billing/LoyaltySystem.h"
#include "store/shop/LoyaltyInfoPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"

namespace Engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::LoyaltyProgram::UI {

// The decorations of one rank within a tier.
struct TierData {
    // Shown and tinted with the tier colour (the widgets on their direct children).
    std::vector<Engine::Ref<Engine::GameObject>> m_activeObjects;
    // Shown untinted.
    std::vector<Engine::Ref<Engine::GameObject>> m_nonColoredActiveObjects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_activeObjects", s.m_activeObjects);
        v("m_nonColoredActiveObjects", s.m_nonColoredActiveObjects);
    }
};

struct EmblemTierConfiguration {
    std::vector<Engine::Color> m_tiers;
    std::vector<TierData> m_rankObjects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tiers", s.m_tiers);
        v("m_rankObjects", s.m_rankObjects);
    }
};

// A copy of an emblem shows and tints its own decorations where they lie inside the copy.
void CopyField(EmblemTierConfiguration& destination, const EmblemTierConfiguration& source,
               const Engine::Detail::CloneMap& map);

class GUIEmblem final : public KXBehaviour {
public:
    // Scales the container, sets the emblem's panel to start at `renderQueue`, shows g + 1 and the
    // decorations of g (see the header note).
    void Init(int32_t globalRankIndex, int32_t renderQueue, Engine::Vector3 emblemScale);
    Engine::Color GetCurrentColor() const noexcept { return m_color; }
    int32_t CurrentLevel() const noexcept { return m_currentLevel; }

    EmblemTierConfiguration m_configuration;
    Engine::Ref<Engine::Transform> m_tweakObjectsParent;
    Engine::Ref<Engine::Widgets::Label> m_level;
    Engine::Ref<Engine::Transform> EmblemContainer;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_configuration", s.m_configuration);
        v("m_tweakObjectsParent", s.m_tweakObjectsParent);
        v("m_level", s.m_level);
        v("EmblemContainer", s.EmblemContainer);
    }

private:
    int32_t m_currentLevel = 0;
    Engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

// The loyalty points popup. It counts the points it was opened with from the points before the
// gain; it closes itself once counted. Its per-frame work is LoyaltyInfoPresenter's.
class GUILoyaltyInfo final : public Brask::Tezra::UI::GUIPopup {
public:
    struct InitContext final : Brask::Tezra::UI::GUIPopup::InitContextBase {
        // `controller` is required; `eventManager` may be null (no sound events).
        InitContext(int32_t pointsGained, std::shared_ptr<LoyaltyProgramController> controller,
                    std::shared_ptr<GameStates::IEventManager> eventManager, Engine::Transform* popupOrigin = nullptr)
            : Brask::Tezra::UI::GUIPopup::InitContextBase(popupOrigin),
              PointsGained(pointsGained),
              Controller(std::move(controller)),
              EventManager(std::move(eventManager)) {}
        int32_t PointsGained;
        std::shared_ptr<LoyaltyProgramController> Controller;
        std::shared_ptr<GameStates::IEventManager> EventManager;
    };

    // InvalidCastException for a context of another type; ArgumentNullException without a
    // controller.
    void Init(std::shared_ptr<Brask::Tezra::UI::GUIPopup::InitContextBase> context,
              Brask::Tezra::UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator) override;
    using Brask::Tezra::UI::GUIPopup::Init;

    // Bound to the skip button: jumps to the end of the current fill, level-up or return.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> Skip();

    // Null before Init.
    const LoyaltyInfoPresenter* Presenter() const noexcept { return m_presenter.get(); }
    GUIEmblem* Emblem() const { return m_emblem.Get(); }
    // Runs once when the popup is destroyed.
    void SetDestroyedListener(std::function<void()> listener) { m_destroyed = std::move(listener); }

    // What the presenter shows (see ILoyaltyInfoView); closing is the popup's BackAfterTween.
    void SetPointsGained(int32_t pointsGained);
    void InitEmblem(int32_t tierIndex, int32_t renderQueue);
    void SetProgress(float fill);
    void SetCounter(const std::string& text);
    void SetAnimatorSpeed(float speed);
    void SetAnimatorTrigger(const std::string& trigger);
    void PlayAnimatorState(const std::string& state, float normalizedTime);
    void SetPunchLine(int32_t tierNumber);
    void SetPunchLineStyle(int32_t letterSpacing, float alpha);
    void RestartLevelUpParticles();

    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_pointsMessageLabel;
    Engine::Ref<Brask::Tezra::UI::Components::AnimatedProgressBar> m_progressBar;
    float m_animationTime = 1.0f;
    float m_levelUpAnimationTime = 1.0f;
    float m_levelUpReturnAnimationTime = 0.5f;
    Engine::Ref<Engine::Transform> m_emblemContainer;
    Engine::Ref<GUIEmblem> m_emblemTemplate;
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::Widgets::Label> m_dislayedPointsStringCounter;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_levelUpParticles;
    Engine::Ref<Engine::Widgets::Label> m_punchLine;
    Engine::AnimationCurve m_punchAlphaCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve m_punchSpacingCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_skipButton;
    float m_speedUpFactor = 1.5f;
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Brask::Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_headerLabel", s.m_headerLabel);
        v("m_pointsMessageLabel", s.m_pointsMessageLabel);
        v("m_progressBar", s.m_progressBar);
        v("m_animationTime", s.m_animationTime);
        v("m_levelUpAnimationTime", s.m_levelUpAnimationTime);
        v("m_levelUpReturnAnimationTime", s.m_levelUpReturnAnimationTime);
        v("m_emblemContainer", s.m_emblemContainer);
        v("m_emblemTemplate", s.m_emblemTemplate);
        v("m_animator", s.m_animator);
        v("m_dislayedPointsStringCounter", s.m_dislayedPointsStringCounter);
        v("m_levelUpParticles", s.m_levelUpParticles);
        v("m_punchLine", s.m_punchLine);
        v("m_punchAlphaCurve", s.m_punchAlphaCurve);
        v("m_punchSpacingCurve", s.m_punchSpacingCurve);
        v("m_skipButton", s.m_skipButton);
        v("m_speedUpFactor", s.m_speedUpFactor);
        v("m_animationCurve", s.m_animationCurve);
    }

protected:
    // One frame of the presenter: the unscaled frame time and a press of the primary pointer.
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<LoyaltyInfoPresenter> m_presenter;
    std::function<void()> m_destroyed;
    Engine::Ref<GUIEmblem> m_emblem;
};

// Opens GUILoyaltyInfo from its template on the UI core's full-screen popup stack.
class LoyaltyInfoPopupLauncher final : public ILoyaltyInfoPopupLauncher {
public:
    static constexpr const char* TemplatePath = "UI/Shop/GUILoyaltyInfo";

    // ArgumentNullException without a controller. `eventManager` may be null; `uiCore` null: the
    // service locator's at each Show.
    LoyaltyInfoPopupLauncher(std::shared_ptr<LoyaltyProgramController> controller,
                             std::shared_ptr<GameStates::IEventManager> eventManager,
                             std::shared_ptr<Brask::Tezra::UI::IUICore> uiCore = nullptr);

    // Completes when the popup starts to close; cancelled when it is destroyed first; faulted
    // (InvalidOperationException) when there is no popup stack or the popup cannot be made.
    Runtime::Task<void> Show(int32_t pointsGained) override;

private:
    std::shared_ptr<LoyaltyProgramController> m_controller;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Brask::Tezra::UI::IUICore> m_uiCore;
};

void RegisterLoyaltyScreenComponents();

}  // namespace Brask::Tezra::LoyaltyProgram::UI
