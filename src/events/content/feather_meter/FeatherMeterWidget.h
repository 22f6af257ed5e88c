#pragma once
// The feather meter widget: the bird in its cage above the fill bar and a label of owned and
// required feathers. The event tab embeds one; the reward handout uses it to count the meter up
// after a feather reward and to play the bird's release. Render queues are relative to the queue
// of the container the widget sits in: bird and cage +20, the panel +40 in front of the bird and
// +19 behind it once the release starts.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "rewards/ports/events/FeatherMeter.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Label;
class Panel;
class Sprite;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Commons::Tick {
class ITickAwaiter;
class ITimeAwaiter;
}  // namespace Brask::Tezra::Commons::Tick
namespace Brask::Tezra::Flock::Birds {
class CagedBirdVisualFactory;
class IBirdAnimator;
class IBirdCageVisuals;
class IBirdVisuals;
}  // namespace Brask::Tezra::Flock::Birds
namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Events::FeatherMeter {

class IFeatherMeterAnimationSettings {
public:
    virtual ~IFeatherMeterAnimationSettings() = default;
    // Seconds.
    virtual float AnimatedMeterChangeTime() const = 0;
    virtual const Engine::AnimationCurve& MeterChangeAnimationCurve() const = 0;
    virtual float WaitTimeBeforeBirdUnlockAnimation() const = 0;
    virtual float WaitTimeAfterUnlockAnimation() const = 0;
};

class FeatherMeterAnimationSettings final : public KXBehaviour, public IFeatherMeterAnimationSettings {
public:
    float AnimatedMeterChangeTime() const override { return m_animatedMeterChangeTime; }
    const Engine::AnimationCurve& MeterChangeAnimationCurve() const override { return m_meterChangeAnimationCurve; }
    float WaitTimeBeforeBirdUnlockAnimation() const override { return m_waitTimeBeforeBirdUnlockAnimation; }
    float WaitTimeAfterUnlockAnimation() const override { return m_waitTimeAfterUnlockAnimation; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_animatedMeterChangeTime", s.m_animatedMeterChangeTime);
        v("m_meterChangeAnimationCurve", s.m_meterChangeAnimationCurve);
        v("m_waitTimeBeforeBirdUnlockAnimation", s.m_waitTimeBeforeBirdUnlockAnimation);
        v("m_waitTimeAfterUnlockAnimation", s.m_waitTimeAfterUnlockAnimation);
    }

    float m_animatedMeterChangeTime = 1.5f;
    Engine::AnimationCurve m_meterChangeAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_waitTimeBeforeBirdUnlockAnimation = 0.0f;
    float m_waitTimeAfterUnlockAnimation = 2.0f;
};

// How one bird is shown in the widget.
struct FeatherMeterWidgetBirdSettings {
    std::string birdId;
    // Tint of the meter bar and the cage.
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 1.0f;
    // Shift of the bird model within its container.
    Engine::Vector2 offset;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("birdId", s.birdId);
        v("color", s.color);
        v("size", s.size);
        v("offset", s.offset);
    }
};

class IFeatherMeterWidgetView {
public:
    virtual ~IFeatherMeterWidgetView() = default;
    virtual void SetFeatherAmount(const std::string& text) = 0;
    virtual void SetMeterFillAmount(float fill) = 0;
    // The bar's colour and that of every cage sprite.
    virtual void SetColor(Engine::Color color) = 0;
    // Destroys the bird container's children and puts `bird` into it at its local placement.
    virtual void SetLockedBirdVisual(Engine::Transform* bird) = 0;
    virtual void SetMeterVisibility(bool visible) = 0;
    // The panel's starting render queue and its depth.
    virtual void SetPanelRenderQueue(int32_t queue) = 0;
};

class FeatherMeterWidgetView final : public KXBehaviour, public IFeatherMeterWidgetView {
public:
    void SetFeatherAmount(const std::string& text) override;
    void SetMeterFillAmount(float fill) override;
    void SetColor(Engine::Color color) override;
    void SetLockedBirdVisual(Engine::Transform* bird) override;
    void SetMeterVisibility(bool visible) override;
    void SetPanelRenderQueue(int32_t queue) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_featherAmount", s.m_featherAmount);
        v("m_meterSprite", s.m_meterSprite);
        v("m_meterContainer", s.m_meterContainer);
        v("m_cageSprites", s.m_cageSprites);
        v("m_birdContainer", s.m_birdContainer);
        v("m_birdSettings", s.m_birdSettings);
        v("m_panel", s.m_panel);
        v("animationSettings", s.animationSettings);
    }

    Engine::Ref<Engine::Widgets::Label> m_featherAmount;
    Engine::Ref<Engine::Widgets::Sprite> m_meterSprite;
    Engine::Ref<Engine::GameObject> m_meterContainer;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_cageSprites;
    Engine::Ref<Engine::Transform> m_birdContainer;
    std::vector<FeatherMeterWidgetBirdSettings> m_birdSettings;
    Engine::Ref<Engine::Widgets::Panel> m_panel;
    Engine::Ref<FeatherMeterAnimationSettings> animationSettings;
};

class IFeatherMeterAnimator {
public:
    virtual ~IFeatherMeterAnimator() = default;
    // Counts from `startAmount` to `endAmount` over the change time, rounding up, one value a frame;
    // the counting sound hears the Counter and CounterDone notices. Ends early when `meterUpdater`
    // is gone.
    virtual Runtime::Task<void> PlayMeterChangeAnimation(int32_t startAmount, int32_t endAmount, int32_t requiredAmount,
                                                         std::weak_ptr<IFeatherMeterUpdater> meterUpdater) = 0;
    // The bird's release (after the before-unlock wait) and the cage's at once, then the
    // after-unlock wait.
    virtual Runtime::Task<void> PlayUnlockAnimation(std::shared_ptr<Flock::Birds::IBirdAnimator> birdAnimator,
                                                    Flock::Birds::IBirdCageVisuals* birdCageVisuals) = 0;
};

class FeatherMeterAnimator final : public IFeatherMeterAnimator {
public:
    FeatherMeterAnimator(Engine::Ref<FeatherMeterAnimationSettings> settings,
                         std::shared_ptr<GameStates::IEventManager> eventManager,
                         std::shared_ptr<Commons::Tick::ITickAwaiter> frameAwaiter,
                         std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter);
    Runtime::Task<void> PlayMeterChangeAnimation(int32_t startAmount, int32_t endAmount, int32_t requiredAmount,
                                                 std::weak_ptr<IFeatherMeterUpdater> meterUpdater) override;
    Runtime::Task<void> PlayUnlockAnimation(std::shared_ptr<Flock::Birds::IBirdAnimator> birdAnimator,
                                            Flock::Birds::IBirdCageVisuals* birdCageVisuals) override;

private:
    Engine::Ref<FeatherMeterAnimationSettings> m_settings;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Commons::Tick::ITickAwaiter> m_frameAwaiter;
    std::shared_ptr<Commons::Tick::ITimeAwaiter> m_timeAwaiter;
};

class FeatherMeterWidgetPresenter final : public IFeatherMeterWidgetPresenter,
                                          public std::enable_shared_from_this<FeatherMeterWidgetPresenter> {
public:
    FeatherMeterWidgetPresenter(Engine::Ref<FeatherMeterWidgetView> view,
                                std::shared_ptr<Frameworks::Localization::ILocale> locale,
                                std::shared_ptr<Flock::Birds::CagedBirdVisualFactory> cagedBirdVisualFactory,
                                std::vector<FeatherMeterWidgetBirdSettings> birdSettings,
                                std::shared_ptr<IFeatherMeterAnimator> animator);

    // ArgumentException when the settings hold no entry of the bird.
    void Initialize(const std::string& birdId, int32_t containerRenderQueue) override;
    void SetMeterVisibility(bool visible) override;
    Runtime::Task<void> UpdateFeatherAmountWithAnimation(int32_t startAmount, int32_t endAmount,
                                                         int32_t requiredAmount) override;
    // Nothing to play (a completed task) before Initialize.
    Runtime::Task<void> PlayUnlockAnimation() override;
    void SetLockedBirdAnimation() override;
    // Both numbers in the locale's form joined by "/"; the fill is owned / required, not clamped.
    void UpdateFeatherAmount(int32_t ownedAmount, int32_t requiredAmount) override;

private:
    Engine::Ref<FeatherMeterWidgetView> m_view;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::shared_ptr<Flock::Birds::CagedBirdVisualFactory> m_cagedBirdVisualFactory;
    std::vector<FeatherMeterWidgetBirdSettings> m_birdSettings;
    std::shared_ptr<IFeatherMeterAnimator> m_animator;
    std::shared_ptr<Flock::Birds::IBirdVisuals> m_birdVisuals;
    Flock::Birds::IBirdCageVisuals* m_birdCage = nullptr;
    int32_t m_containerRenderQueue = 0;
};

class FeatherMeterWidgetFactory final : public IFeatherMeterWidgetFactory {
public:
    // The view on `meterWidgetView` with its animation settings, the global bus, the locale of the
    // service locator and bird models from their "_DefaultVisuals" templates.
    std::shared_ptr<IFeatherMeterWidgetPresenter> Create(Engine::GameObject* meterWidgetView) override;
};

// Registers the widget's scene components by name.
void RegisterFeatherMeterSceneComponents();

}  // namespace Brask::Tezra::Events::FeatherMeter
