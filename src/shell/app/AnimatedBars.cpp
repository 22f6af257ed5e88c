/*
 * Drives the resource bars' counting, particles and sound, and adds stars to the star bar as an
 * awaitable step. The presenter talks to an IStarLevelBarView; PlayerInfoStarBar adapts the
 * profile's bar to it through a handle that is read again at each call, so a destroyed bar turns
 * calls into no-ops. AddStars on the presenter starts the effect, waits, then adds the stars and
 * turns the bar's callback into the task's result.
 */
#include "shell/app/AnimatedBars.h"

#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/ports/audio/AudioManagerPort.h"
#include "ui/widgets/CounterLabels.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Core::UI::InventoryBar {

void AnimatedInventoryBarView::ToggleAllDependencies(bool isEnabled, bool animate) {
    // Always animated; qualified, so the call does not come back here.
    (void)animate;
    GUIInfoBar::ToggleAllDependencies(isEnabled, true);
}

void AnimatedInventoryBarView::SetAmount(int32_t amount) {
    // Without a label the amount is dropped, not kept for later.
    if (Brask::Tezra::UI::AnimatedCounterLabel* label = CounterLabel()) label->SetAmount(amount, false);
}

Runtime::Task<> AnimatedInventoryBarView::SetAmountWithAnimation(int32_t amount) {
    Brask::Tezra::UI::AnimatedCounterLabel* label = CounterLabel();
    if (label == nullptr) co_return;
    co_await label->SetAmountAsync(amount, true, false);
}

void AnimatedInventoryBarView::EmitParticles(Engine::Vector3 startingPosition, int32_t amount) {
    // The sound does not depend on the particles: it is posted even when the particle system is
    // missing.
    Brask::Tezra::Audio::AudioManagerPort::PostEvent(m_coinAnimationSound);
    if (Brask::Tezra::UI::ParticleSystemLerper* particles = m_currencyParticles.Get())
        particles->Emit(startingPosition, amount);
}

bool AnimatedInventoryBarView::IsFullyVisible() const {
    const Brask::Tezra::UI::AnimatedAnchor* anchor = GetAnimatedAnchor();
    // The comparison is exact on purpose: an anchor at 0.01, still sliding, gives false.
    return anchor == nullptr || anchor->Value == 0.0f;
}

}  // namespace Core::UI::InventoryBar

namespace Core::UI::InventoryBar::StarBar {

namespace {

using GUIStarLevelBar = Brask::Tezra::Profile::IStarLevelBarView;

// The player info's star bar, as the presenter drives it.
class PlayerInfoStarBar final : public IStarLevelBarView {
public:
    // Holds a handle and no ownership, so the scene may destroy the bar while the presenter lives
    // on.
    explicit PlayerInfoStarBar(Engine::Ref<GUIStarLevelBar> bar) : m_bar(std::move(bar)) {}
    void AddDependency(Brask::Tezra::UI::DependencyOwner obj, bool animate) override {
        if (GUIStarLevelBar* bar = m_bar.Get()) bar->AddDependency(obj, animate);
    }
    void RemoveDependency(Brask::Tezra::UI::DependencyOwner obj, bool animate) override {
        if (GUIStarLevelBar* bar = m_bar.Get()) bar->RemoveDependency(obj, animate);
    }
    bool HasDependency(const Brask::Tezra::UI::DependencyOwner& obj) const override {
        GUIStarLevelBar* bar = m_bar.Get();
        // A destroyed bar has no dependencies, whatever was added before.
        return bar != nullptr && bar->HasDependency(obj);
    }
    // The animate flag is not passed on; the profile's bar is called with the state alone.
    void ToggleAllDependencies(bool isEnabled, bool) override {
        if (GUIStarLevelBar* bar = m_bar.Get()) bar->ToggleAllDependencies(isEnabled);
    }
    // The star bar shows no amount of its own.
    void SetAmount(int32_t) override {}
    void PlayStarGainParticleSystems(int32_t stars, float delay, Engine::Vector3 from) override {
        if (GUIStarLevelBar* bar = m_bar.Get()) bar->PlayStarGainParticleSystems(stars, delay, from);
    }
    bool AddStars(int32_t stars, std::function<void(int32_t)> onComplete) override {
        GUIStarLevelBar* bar = m_bar.Get();
        if (bar == nullptr) return false;
        // Wrapped so that an empty onComplete is allowed: calling an empty std::function would
        // throw.
        bar->AddStars(stars, [onComplete = std::move(onComplete)](int32_t levelsGained) {
            if (onComplete) onComplete(levelsGained);
        });
        // True means only that the bar took the stars; the levels gained come later through the
        // callback.
        return true;
    }

private:
    Engine::Ref<GUIStarLevelBar> m_bar;
};

// Hands the bar back so that the check can run inside the initialiser list, before the base class
// receives it.
std::shared_ptr<IStarLevelBarView> Checked(std::shared_ptr<IStarLevelBarView> bar) {
    if (!bar) throw Runtime::ArgumentNullException("starLevelBar");
    return bar;
}

// The null check has to be here: the adapter made below is never null itself, so Checked would let
// a missing bar through.
std::shared_ptr<IStarLevelBarView> Wrapped(GUIStarLevelBar* bar) {
    if (bar == nullptr) throw Runtime::ArgumentNullException("starLevelBar");
    return std::make_shared<PlayerInfoStarBar>(Engine::Ref<GUIStarLevelBar>(bar));
}

}  // namespace

StarLevelBarPresenter::StarLevelBarPresenter(GUIStarLevelBar* starLevelBar,
                                             std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> timeAwaiter)
    : StarLevelBarPresenter(Wrapped(starLevelBar), std::move(timeAwaiter)) {}

// Checked gets a copy of the pointer, and the base is initialised before the members, so the move
// into m_starLevelBar comes after the last use of the parameter.
StarLevelBarPresenter::StarLevelBarPresenter(std::shared_ptr<IStarLevelBarView> starLevelBar,
                                             std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> timeAwaiter)
    : InventoryBarPresenter(Checked(starLevelBar)),
      m_starLevelBar(std::move(starLevelBar)),
      m_timeAwaiter(timeAwaiter ? std::move(timeAwaiter)
                                : std::make_shared<Brask::Tezra::Commons::Tick::TaskTimeWaiter>()) {}

Runtime::Task<int32_t> StarLevelBarPresenter::AddStars(int32_t starsToAdd, Engine::Vector3 fromPosition) {
    Runtime::TaskCompletionSource<int32_t> completion;
    // The particles are requested at 0 s with a delay of 0.1 s, and the stars are added at 0.5 s,
    // so the effect is under way before the bar starts to count.
    m_starLevelBar->PlayStarGainParticleSystems(starsToAdd, ParticleDelaySeconds, fromPosition);
    co_await m_timeAwaiter->WaitForSecondsAsync(AddDelaySeconds);
    // The callback owns a copy of the completion source, so it does not refer to this coroutine's
    // frame. TrySetResult makes a repeated callback harmless, as only the first result counts.
    std::function<void(int32_t)> onComplete = [completion](int32_t levelsGained) mutable {
        completion.TrySetResult(levelsGained);
    };
    // Checked after the wait, so a bar destroyed during that half second is noticed here; the
    // particle call above would have passed silently.
    if (!m_starLevelBar->AddStars(starsToAdd, std::move(onComplete)))
        throw Runtime::OperationCanceledException("The star level bar was destroyed.");
    co_return co_await completion.Task();
}

}  // namespace Core::UI::InventoryBar::StarBar
