#pragma once
// The event-currency bar of the player info: hidden most of the time, it
// slides in while a screen of the currency event depends on it, and shows
// itself briefly, counts to the new amount and slides out again when event
// currency is earned or spent. The presenter follows EventCurrencyChanged on
// the global event bus; the view counts, shows, hides, takes the event's
// currency icon and receives flying currency particles. Also the two
// components that put the currency icon on reward art and on particles.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "rewards/ui/RewardDisplay.h"
#include "runtime/IDisposable.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/AnimatedAnchor.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Engine {
class Texture2D;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
}

namespace Brask::Tezra::Events::Currency {

class IEventCurrencyInfoBarView;

class IEventCurrencyInfoBarPresenter {
public:
    virtual ~IEventCurrencyInfoBarPresenter() = default;
    virtual void Initialize(IEventCurrencyInfoBarView* view, int32_t playerCurrencyAmount) = 0;
};

class IEventCurrencyInfoBarView {
public:
    virtual ~IEventCurrencyInfoBarView() = default;
    // Nothing without a sprite; else the icon of the bar's "EventCurrency" object and the
    // particles' texture.
    virtual void UseSprite(std::shared_ptr<Engine::Sprite> spriteToInject) = 0;
    // Without `activate`, or on an active bar, only the number changes (counting when
    // animated); otherwise the bar activates, slides in, counts, and slides out after the hide
    // delay unless a screen depends on it.
    virtual void UpdateCurrencyAmount(int32_t value, bool animate, std::shared_ptr<Engine::Sprite> spriteToInject,
                                      bool activate) = 0;
    // Slides in (anchor to 0).
    virtual void Show(bool animate) = 0;
    // Binds the presenter and hides the bar.
    virtual void Initialize(std::shared_ptr<IEventCurrencyInfoBarPresenter> presenter,
                            int32_t currentEventCurrencyAmount) = 0;
    virtual Engine::Vector3 GetPosition() = 0;
    // Activates the bar; after `delay` seconds of real time plays the coin sound (through the
    // audio manager) and flies the particles in; 2 s later slides out.
    virtual void SendParticles(Engine::Vector3 source, int32_t amount, float delay) = 0;
    // Slides out (anchor to 1).
    virtual void Hide(bool animate) = 0;
    virtual void AddDependency(UI::DependencyOwner owner, bool animate) = 0;
    virtual void RemoveDependency(UI::DependencyOwner owner, bool animate) = 0;
};

// Follows EventCurrencyChanged while initialized; disposing (or destroying
// it) stops that.
class EventCurrencyInfoBarPresenter final : public IEventCurrencyInfoBarPresenter, public Runtime::IDisposable {
public:
    EventCurrencyInfoBarPresenter(std::shared_ptr<IEventFetcher> eventController,
                                  std::shared_ptr<GameStates::IEventManager> eventManager);
    ~EventCurrencyInfoBarPresenter() override;

    // The view must outlive the presenter or dispose it first (the view does on destruction).
    void Initialize(IEventCurrencyInfoBarView* view, int32_t playerCurrencyAmount) override;
    void Dispose() override;

private:
    void OnEventCurrencyChanged(const EventCurrencyChanged& changed);

    std::shared_ptr<IEventFetcher> m_eventController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    IEventCurrencyInfoBarView* m_view = nullptr;
    bool m_registered = false;
};

// Sets the main texture of its particle system's renderer.
class EventCurrencyParticleReplacer : public KXBehaviour {
public:
    void SetParticleSystem(Engine::ParticleSystem* particleSystem) { m_particleSystem = particleSystem; }
    void UseTexture(std::shared_ptr<Engine::Texture2D> texture);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
    }

private:
    Engine::Ref<Engine::ParticleSystem> m_particleSystem;
};

// On reward art: an event-currency reward whose event has a currency icon
// puts the icon on the configured child; anything else changes nothing.
class EventCurrencySpriteReplacer : public KXBehaviour, public ::Brask::Tezra::Rewards::UI::IRewardDisplaySetter {
public:
    void SetChild(Engine::Transform* child) { m_child = child; }
    void Init(const ::Brask::Tezra::Rewards::IReward& reward, int32_t renderQueue,
              const ::Brask::Tezra::Rewards::RewardDisplayContext& context) override;
    // Where the icon comes from: the service locator's components by default.
    void SetComponents(std::shared_ptr<ICurrencyEventComponents> components) { m_components = std::move(components); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_child", s.m_child);
    }

private:
    Engine::Ref<Engine::Transform> m_child;
    std::shared_ptr<ICurrencyEventComponents> m_components;
};

class EventCurrencyInfoBarView : public Profile::InfoBars::GUIInfoBar, public IEventCurrencyInfoBarView {
public:
    static constexpr const char* ParticleSound = "Interface/DsC/Shop/AquilorCoin";
    static constexpr const char* IconObjectName = "EventCurrency";
    static constexpr float ParticleHideDelay = 2.0f;

    void UseSprite(std::shared_ptr<Engine::Sprite> spriteToInject) override;
    void UpdateCurrencyAmount(int32_t value, bool animate, std::shared_ptr<Engine::Sprite> spriteToInject,
                              bool activate) override;
    void Show(bool animate) override;
    void Initialize(std::shared_ptr<IEventCurrencyInfoBarPresenter> presenter,
                    int32_t currentEventCurrencyAmount) override;
    Engine::Vector3 GetPosition() override;
    void SendParticles(Engine::Vector3 source, int32_t amount, float delay) override;
    void Hide(bool animate) override;
    // Shows the bar while any owner remains; removing re-checks and hides it when none does.
    void AddDependency(UI::DependencyOwner owner, bool animate) override;
    void RemoveDependency(UI::DependencyOwner owner, bool animate) override;

    // Scene wiring (the template's fields).
    void Configure(UI::AnimatedAnchor* anchor, UI::AnimatedCounterLabel* counter, UI::ParticleSystemLerper* particles,
                   float hideDelay);
    float HideDelay() const noexcept { return m_hideDelay; }
    int32_t ShownAmount() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Profile::InfoBars::GUIInfoBar::SceneFields(v, s);
        v("m_anchor", s.m_anchor);
        v("m_counter", s.m_counter);
        v("m_currencyParticles", s.m_currencyParticles);
        v("m_hideDelay", s.m_hideDelay);
    }

protected:
    void OnDestroy() override;

private:
    Engine::Routine ShowThenUpdate(int32_t value, bool animate);
    Engine::Routine ParticlesThenHide(Engine::Vector3 source, int32_t amount, float delay);
    Engine::Routine HideWhenFree();

    Engine::Ref<UI::AnimatedAnchor> m_anchor;
    Engine::Ref<UI::AnimatedCounterLabel> m_counter;
    Engine::Ref<UI::ParticleSystemLerper> m_currencyParticles;
    float m_hideDelay = 1.0f;
    std::shared_ptr<IEventCurrencyInfoBarPresenter> m_presenter;
};

// Registers the bar and the two icon replacers with the component registry (by class name).
void RegisterCurrencyEventSceneComponents();

// Binds a bar to the first running currency event's wallet: a presenter over
// the event controller and the bus, initialized with the wallet's amount.
// Nothing (false) while no currency event runs.
bool InitializeEventCurrencyBar(IEventCurrencyInfoBarView& view, std::shared_ptr<IEventFetcher> eventController,
                                ICurrencyEventComponents& components,
                                std::shared_ptr<GameStates::IEventManager> eventManager);

}  // namespace Brask::Tezra::Events::Currency
