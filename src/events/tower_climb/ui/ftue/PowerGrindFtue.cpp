/*
 * Plays two guided tours on a tutorial overlay. Each tour checks its flag, has its factory make an
 * executor, puts that in a guard and awaits one step on it; the guard disposes the executor
 * whether the step returns or throws. Since the overlay can vanish during any wait, the steps look
 * at it again before they touch it. The introduction then throws, which keeps Launch from setting
 * its flag, while the bird tip just returns, its flag having been set beforehand.
 */
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"

#include <array>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/persistence/IRepository.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::PowerGrind::UI::FTUE {

namespace {

using PowerGrindFtueToolkit = ::Brask::Tezra::UI::Tutorial::ITutorialToolkit;
using PowerGrindFtueSide = ::Brask::Tezra::UI::GUIAdvisorCharacter::Side;

struct PowerGrindFtueTip {
    const char* birdId;
    const char* key;
};

// The array size has to equal the number of rows: a larger size would leave null ids at the end,
// which GetTipKey would compare with.
constexpr std::array<PowerGrindFtueTip, 7> kPowerGrindFtueTips{{
    {"DarEzid", "PowerGrind-Advisory-Powered-Up-Ability-Korrin"},
    {"ZoruDevu", "PowerGrind-Advisory-Powered-Up-Ability-Trivo"},
    {"VudariZizu", "PowerGrind-Advisory-Powered-Up-Ability-Zipp"},
    {"DazizOvev", "PowerGrind-Advisory-Powered-Up-Ability-Wrenna"},
    {"RadirEvar", "PowerGrind-Advisory-Powered-Up-Ability-Dunmor"},
    {"PinkBird", "PowerGrind-Advisory-Powered-Up-Ability-Pinka"},
    {"OrangeBird", "PowerGrind-Advisory-Powered-Up-Ability-Pellow"},
}};

// Resolved once in the tours' constructors, so they can call the stored factory without testing it
// for empty.
PowerGrindFtueExecutorFactory PowerGrindFtueDefaultExecutors(PowerGrindFtueExecutorFactory factory) {
    if (factory) return factory;
    return [] { return std::make_unique<Costumes::Ftue::FtueStepExecutor>(); };
}

std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> PowerGrindFtueLocalization(
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
    if (localization) return localization;
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

// An introduction whose overlay went ends cancelled, not as if all its parts had run, so that it
// is not marked as seen.
void PowerGrindFtueOverlayStays(bool overlayAlive) {
    // The exception unwinds through Play and Execute, so the code after the failed check never
    // runs.
    if (!overlayAlive) {
        throw Runtime::OperationCanceledException("The tutorial overlay went before the introduction ended.");
    }
}

// Disposes the executor however the tour ends.
class PowerGrindFtueExecutorGuard {
public:
    explicit PowerGrindFtueExecutorGuard(std::unique_ptr<Costumes::Ftue::IFtueStepExecutor> executor)
        : m_executor(std::move(executor)) {
        // A throw here leaves nothing to dispose. In Launch the flag is still unset at this point;
        // in Show it is already set.
        if (!m_executor) throw Runtime::InvalidOperationException("No tutorial overlay could be made.");
    }
    ~PowerGrindFtueExecutorGuard() { Release(); }
    PowerGrindFtueExecutorGuard(const PowerGrindFtueExecutorGuard&) = delete;
    PowerGrindFtueExecutorGuard& operator=(const PowerGrindFtueExecutorGuard&) = delete;

    Costumes::Ftue::IFtueStepExecutor& operator*() const { return *m_executor; }
    // May be called twice: the pointer is null after the first call, so the destructor does
    // nothing after an explicit Release.
    void Release() {
        if (m_executor) m_executor->Dispose();
        m_executor.reset();
    }

private:
    std::unique_ptr<Costumes::Ftue::IFtueStepExecutor> m_executor;
};

// The tip on the executor's overlay: the message on the right, a tap, the message hidden.
class PowerGrindBirdPowerTipStep final : public Costumes::Ftue::IFtueStep {
public:
    explicit PowerGrindBirdPowerTipStep(std::string text) : m_text(std::move(text)) {}
    // The reference is read anew after each wait, because the overlay may be destroyed while the
    // coroutine is suspended; a pointer kept from before could dangle.
    Runtime::Task<void> Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) override {
        if (!toolkit.Get()) co_return;
        co_await toolkit.Get()->ShowMessageAndWait(m_text, PowerGrindFtueSide::Right);
        if (!toolkit.Get()) co_return;
        co_await toolkit.Get()->WaitForScreenTapAsync(0.0f);
        if (!toolkit.Get()) co_return;
        toolkit.Get()->HideMessage();
    }

private:
    std::string m_text;
};

}  // namespace

PowerGrindIntroStep::PowerGrindIntroStep(PowerGrindFtueViewContainer container,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_container(std::move(container)), m_localization(PowerGrindFtueLocalization(std::move(localization))) {}

Runtime::Task<void> PowerGrindIntroStep::Execute(Engine::Ref<::Brask::Tezra::UI::Tutorial::TutorialToolkit> toolkit) {
    // Has to come before the dereference below, which needs a live overlay.
    PowerGrindFtueOverlayStays(toolkit.Get() != nullptr);
    // Bound to a local: a lambda inside a co_await operand is destroyed once too often here.
    std::function<bool()> alive = [toolkit] { return toolkit.Get() != nullptr; };
    // Play gets a plain reference, valid only as long as the overlay lives; the callback, with its
    // own copy of the Ref, is how Play finds out.
    co_await Play(*toolkit.Get(), alive);
}

// The callback is taken by value so that it lives in the coroutine frame across the waits. A new
// wait needs a check of its own right after it, before the toolkit is used again.
Runtime::Task<void> PowerGrindIntroStep::Play(PowerGrindFtueToolkit& toolkit, std::function<bool()> alive) {
    // The step is held by its executor's task until it ends.
    auto text = [this](const char* key) { return m_localization->Get(key); };

    co_await toolkit.ShowMessageAndWait(text(INTRO_MESSAGE_KEY), PowerGrindFtueSide::Right);
    PowerGrindFtueOverlayStays(alive());
    co_await toolkit.WaitForScreenTapAsync(0.0f);
    PowerGrindFtueOverlayStays(alive());

    co_await toolkit.ShowMessageAndWait(text(SELECT_BIRD_MESSAGE_KEY), PowerGrindFtueSide::Right);
    PowerGrindFtueOverlayStays(alive());
    // The common parent is the target, so the focus covers both arrows and not just one.
    co_await toolkit.FocusOnTransformAsync(m_container.ChangeBirdButtonsParent.Get(), FOCUS_FADE_IN_END_VALUE);
    PowerGrindFtueOverlayStays(alive());
    co_await toolkit.WaitForScreenTapAsync(0.0f);
    PowerGrindFtueOverlayStays(alive());
    co_await toolkit.FadeOutDarkenatorAsync();
    PowerGrindFtueOverlayStays(alive());

    co_await toolkit.ShowMessageAndWait(text(CHANGE_FLOCK_MESSAGE_KEY), PowerGrindFtueSide::Right);
    PowerGrindFtueOverlayStays(alive());
    co_await toolkit.FocusOnTransformAsync(m_container.BuildYourDeckButtonTransform.Get(), FOCUS_FADE_IN_END_VALUE);
    PowerGrindFtueOverlayStays(alive());
    co_await toolkit.WaitForScreenTapAsync(0.0f);
    PowerGrindFtueOverlayStays(alive());
    // The first two messages are not hidden but followed directly by the next one; this one and
    // the last are hidden explicitly.
    toolkit.HideMessage();
    co_await toolkit.FadeOutDarkenatorAsync();
    PowerGrindFtueOverlayStays(alive());

    co_await toolkit.ShowMessageAndWait(text(STASH_MESSAGE_KEY), PowerGrindFtueSide::Left);
    PowerGrindFtueOverlayStays(alive());
    // This raw pointer is used only up to the start of the next wait. The lambda that hides the
    // stash runs after waits and so reads the Ref again, as the object may be gone by then.
    Engine::GameObject* stash = m_container.FTUEStash.Get();
    if (stash) stash->SetActive(true);
    // The stash is hidden again however the part ends.
    auto hideStash = [this] {
        if (Engine::GameObject* shown = m_container.FTUEStash.Get()) shown->SetActive(false);
    };
    try {
        // Without a stash the part still runs, with a null target.
        co_await toolkit.FocusOnTransformAsync(stash ? stash->Transform() : nullptr, FOCUS_FADE_IN_END_VALUE);
        PowerGrindFtueOverlayStays(alive());
        co_await toolkit.WaitForScreenTapAsync(0.0f);
        PowerGrindFtueOverlayStays(alive());
        co_await toolkit.StopHighlightAndDimmingAsync();
    } catch (...) {
        // Also reached by the cancellation thrown from the checks inside the try block. Hiding
        // needs no wait, which matters because a catch handler cannot contain co_await.
        hideStash();
        throw;
    }
    // Comes before the check, so an overlay lost during the last wait still leaves the stash
    // hidden.
    hideStash();
    PowerGrindFtueOverlayStays(alive());
    toolkit.HideMessage();
}

PowerGrindFtueLauncher::PowerGrindFtueLauncher(std::shared_ptr<Costumes::Ftue::IFtueStep> introStep,
                                               std::shared_ptr<PowerGrindFtueFlags> flags,
                                               PowerGrindFtueExecutorFactory executorFactory)
    : m_introStep(std::move(introStep)),
      m_flags(std::move(flags)),
      m_executorFactory(PowerGrindFtueDefaultExecutors(std::move(executorFactory))) {
    // Tests the member, since the parameter has been moved from and is null by now.
    if (!m_introStep) throw Runtime::ArgumentNullException("introStep");
    if (!m_flags) throw Runtime::ArgumentNullException("flags");
}

Runtime::Task<void> PowerGrindFtueLauncher::Launch() {
    // Asked before the executor is made, so a player who has seen the tour gets no overlay at all.
    if (m_flags->GetValue(POWER_GRIND_LOOPING_TOWERS_FTUE_KEY)) co_return;
    PowerGrindFtueExecutorGuard executor(m_executorFactory());
    co_await (*executor).Execute(m_introStep);
    // Released by hand so that the overlay is given back before the flag is written, not at the
    // end of the scope.
    executor.Release();
    // Reached only when the step ended without an exception.
    m_flags->SetValue(POWER_GRIND_LOOPING_TOWERS_FTUE_KEY, true);
}

PowerGrindBirdPowerFtue::PowerGrindBirdPowerFtue(
    std::shared_ptr<PowerGrindFtueFlags> flags,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    PowerGrindFtueExecutorFactory executorFactory)
    : m_flags(std::move(flags)),
      m_localization(PowerGrindFtueLocalization(std::move(localization))),
      m_executorFactory(PowerGrindFtueDefaultExecutors(std::move(executorFactory))) {
    if (!m_flags) throw Runtime::ArgumentNullException("flags");
}

// For "PinkBird" the key is "PowerGrind-BirdPowerFTUE-Seen-PinkBird", so each bird is remembered
// on its own.
std::string PowerGrindBirdPowerFtue::GetBirdSeenKey(const std::string& birdId) {
    return std::string(BIRD_SEEN_KEY_PREFIX) + birdId;
}

// "PinkBird" finds the key ending in "Pinka"; "pinkbird" matches no row and yields an empty
// string, which Show takes as no tip.
std::string PowerGrindBirdPowerFtue::GetTipKey(const std::string& birdId) {
    for (const auto& tip : kPowerGrindFtueTips) {
        if (birdId == tip.birdId) return tip.key;
    }
    return {};
}

Runtime::Task<void> PowerGrindBirdPowerFtue::Show(std::string birdId) {
    const std::string key = GetTipKey(birdId);
    // The empty key is tested first, so the flags are not even read for a bird without a tip.
    if (key.empty() || m_flags->GetValue(GetBirdSeenKey(birdId))) co_return;
    // Set ahead of the wait, so a second call for the same bird while the tip is on screen returns
    // at the check above.
    m_flags->SetValue(GetBirdSeenKey(birdId), true);
    PowerGrindFtueExecutorGuard executor(m_executorFactory());
    // Nothing follows the step, so disposing is left to the guard's destructor.
    co_await (*executor).Execute(std::make_shared<PowerGrindBirdPowerTipStep>(m_localization->Get(key)));
}

}  // namespace Brask::Tezra::PowerGrind::UI::FTUE
