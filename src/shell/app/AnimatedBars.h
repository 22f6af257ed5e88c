#pragma once
// The animated variants of the resource info bar: AnimatedInventoryBarView counts up with coins
// flying in and a sound; StarLevelBarPresenter plays the star-gain effect on the star bar and
// reports how many star levels the bar gained.
//
// The bar's animated anchor and counter label are the view's own fields until the info bars carry
// them. Main thread only. The presenter holds the bar by handle: AddStars on a bar destroyed before
// its stars are added ends cancelled instead of waiting for a callback that cannot come.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "ui/components/InventoryBarPresenter.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Brask::Tezra::Commons::Tick {
class ITimeAwaiter;
}

namespace Core::UI::InventoryBar {

class AnimatedInventoryBarView : public Brask::Tezra::Profile::InfoBars::GUIInfoBar,
                                 public Brask::Tezra::UI::Components::IAnimatedInventoryBarView {
public:
    static constexpr const char* DefaultCoinAnimationSound = "Interface/DsC/Shop/AquilorCoin";

    void AddDependency(Brask::Tezra::UI::DependencyOwner obj, bool animate) override {
        GUIInfoBar::AddDependency(std::move(obj), animate);
    }
    void RemoveDependency(Brask::Tezra::UI::DependencyOwner obj, bool animate) override {
        GUIInfoBar::RemoveDependency(obj, animate);
    }
    bool HasDependency(const Brask::Tezra::UI::DependencyOwner& obj) const override {
        return GUIInfoBar::HasDependency(obj);
    }
    void ToggleAllDependencies(bool isEnabled, bool animate) override;
    // Shows the amount at once.
    void SetAmount(int32_t amount) override;

    // Counts the label up to the amount; ends with the count (at once without a label).
    Runtime::Task<> SetAmountWithAnimation(int32_t amount) override;
    // Posts the coin sound, then flies the particles from the position to the bar.
    void EmitParticles(Engine::Vector3 startingPosition, int32_t amount) override;
    // Only an anchor of exactly 0 is fully in; a bar without an anchor never slides, so it is.
    bool IsFullyVisible() const override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIInfoBar::SceneFields(v, s);
        v("m_currencyParticles", s.m_currencyParticles);
        v("m_coinAnimationSound", s.m_coinAnimationSound);
    }

private:
    Engine::Ref<Brask::Tezra::UI::ParticleSystemLerper> m_currencyParticles;
    std::string m_coinAnimationSound = DefaultCoinAnimationSound;
};

}  // namespace Core::UI::InventoryBar

namespace Core::UI::InventoryBar::StarBar {

class IStarLevelBarPresenter {
public:
    virtual ~IStarLevelBarPresenter() = default;
    // The star levels the bar gained by the added stars.
    virtual Runtime::Task<int32_t> AddStars(int32_t starsToAdd, Engine::Vector3 fromPosition) = 0;
};

// The star bar as the presenter drives it.
class IStarLevelBarView : public Brask::Tezra::UI::Components::IInventoryBarView {
public:
    virtual void PlayStarGainParticleSystems(int32_t stars, float delay, Engine::Vector3 from) = 0;
    // False when the bar is gone; else the completion gets the star levels gained once the bar's
    // star-gain animation has completed.
    virtual bool AddStars(int32_t stars, std::function<void(int32_t levelsGained)> onComplete) = 0;
};

class StarLevelBarPresenter final : public Brask::Tezra::UI::Components::InventoryBarPresenter,
                                    public IStarLevelBarPresenter {
public:
    static constexpr float ParticleDelaySeconds = 0.1f;
    static constexpr float AddDelaySeconds = 0.5f;

    // Over the player info's star bar, which gains no star level until the info bars are built.
    // Without a time awaiter the delay runs on the task clock. ArgumentNullException without a bar.
    explicit StarLevelBarPresenter(Brask::Tezra::Profile::IStarLevelBarView* starLevelBar,
                                   std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> timeAwaiter = nullptr);
    StarLevelBarPresenter(std::shared_ptr<IStarLevelBarView> starLevelBar,
                          std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> timeAwaiter);

    // Plays the star-gain effect, waits AddDelaySeconds, adds the stars to the bar and ends when
    // the bar calls back with its levels gained.
    Runtime::Task<int32_t> AddStars(int32_t starsToAdd, Engine::Vector3 fromPosition) override;

private:
    std::shared_ptr<IStarLevelBarView> m_starLevelBar;
    std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> m_timeAwaiter;
};

}  // namespace Core::UI::InventoryBar::StarBar
