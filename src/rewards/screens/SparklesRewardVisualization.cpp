/*
 * Fills the handout view for a sparkles reward in one pass, then leaves the rest to two routines:
 * one polls for the pack icon, the other holds the handout until fast-forward is set. Initialize
 * must come before Visualize, since it clears the flag that Visualize waits on. The bird,
 * time-label, season and icon services may each be missing; the view then falls back or skips that
 * part.
 */
#include "rewards/screens/SparklesRewardVisualization.h"

#include <algorithm>
#include <exception>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/flock/SparklesPackIcons.h"
#include "rewards/ports/flock/SparklesRewardFactories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards::Screens {

bool SparklesRewardVisualization::CanResolve(const IReward& reward) {
    return std::find(m_supportedRewards.begin(), m_supportedRewards.end(), reward.RewardType()) !=
           m_supportedRewards.end();
}

void SparklesRewardVisualization::Initialize(Tezra::UI::UIInteractionLayer*, RewardPtr reward, int32_t) {
    m_fastForward = false;
    // The cast is checked before any text or icon changes, so a reward of the wrong kind leaves
    // the earlier content as it was.
    auto sparkles = std::dynamic_pointer_cast<Flock::SparklesReward>(reward);
    if (!sparkles) throw Runtime::InvalidCastException("Reward is not a SparklesReward");

    m_localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_localization) m_localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    // The object can be initialized again for another reward, so the earlier presenter is stopped
    // before it is replaced.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    m_timeLabelPresenter = nullptr;
    auto timeLabels = ::ServiceLocator<::Brask::Tezra::UI::Components::TimeLabelPresenterFactory>::Service();
    if (::Brask::Tezra::UI::Components::TimeLabelView* timer = m_bottonText.Get(); timer && timeLabels) {
        timer->SetLabel(timer->GameObject()->GetComponent<Engine::Widgets::Label>());
        m_timeLabelPresenter = timeLabels->Create(*timer);
    }

    // Entries that do not match are switched off too, which hides the icon of a previous bird; an
    // unknown bird id leaves them all off.
    for (const BirdIcon& entry : m_birdIcons)
        if (entry.icon) entry.icon->SetActive(entry.birdId == sparkles->BirdId());

    auto birds = ::ServiceLocator<Flock::IBirdLocalization>::Service();
    // Without the bird service the bird id itself serves as the localisation key.
    const std::string possessiveName =
        m_localization->Get(birds ? birds->GetPossessiveLocaKeyForBird(sparkles->BirdId()) : sparkles->BirdId());
    if (m_headerText)
        m_headerText->SetText(m_localization->Format(HeaderLocalizationKey, {Runtime::FormatArg(possessiveName)}));
    if (m_subHeaderText) {
        m_subHeaderText->SetText(
            m_localization->Format(SubHeaderLocalizationKey, {Runtime::FormatArg(possessiveName)}));
    }
    auto seasons = ::ServiceLocator<SeasonPass::ISeasonalBlueprintProvider>::Service();
    const std::optional<Runtime::DateTime> seasonEnd = seasons ? seasons->CurrentEndTime() : std::nullopt;
    // The countdown needs both a presenter and a season end. The key is set before the update
    // starts, so no text is written without it.
    if (m_timeLabelPresenter && seasonEnd) {
        m_timeLabelPresenter->SetTimerLocalizationKey(BottomLocalizationKey);
        m_timeLabelPresenter->StartUpdate(*seasonEnd);
    } else {
        Engine::Debug::LogError(
            "[SparklesRewardVisualization] No current season or time label: the trail's "
            "countdown is not shown.");
    }
    StartCoroutine(LoadPackIcon(sparkles->PackName()));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first yield.
Engine::Routine SparklesRewardVisualization::LoadPackIcon(std::string packName) {
    if (m_loadedSparklesPackIcon) {
        ShowPackIcon();
        co_return;
    }
    auto icons = ::ServiceLocator<Flock::ISparklesPackIcons>::Service();
    if (!icons) {
        Engine::Debug::LogError("[SparklesRewardVisualization] No sparkles pack icons: the pack icon stays empty.");
        co_return;
    }
    // The view may be destroyed while the load is running; the Ref is then null, so it is tested
    // after the yield before any member is touched.
    Engine::Ref<SparklesRewardVisualization> self(this);
    Runtime::Task<Flock::ISparklesPackIcons::PackIcon> found = icons->TryGetPackIconAsync(packName);
    while (!found.IsCompleted()) {
        co_yield nullptr;
        if (!self) co_return;
    }
    if (!found.IsCompletedSuccessfully()) {
        try {
            // Rethrowing is the way to read the stored exception's message; the failure ends here
            // as a log line.
            std::rethrow_exception(found.Exception());
        } catch (const std::exception& error) {
            Engine::Debug::LogError("[SparklesRewardVisualization] The pack icon of " + packName +
                                    " could not be read: " + error.what());
        }
        co_return;
    }
    if (!found.Result().Found) {
        // The exception is built just for its message and is not thrown: a missing pack costs the
        // icon, not the handout.
        Engine::Debug::LogError(Runtime::InvalidOperationException(MissingPackMessage).what());
        co_return;
    }
    m_loadedSparklesPackIcon = found.Result().Icon;
    ShowPackIcon();
}

void SparklesRewardVisualization::ShowPackIcon() {
    if (m_sparklesIcon) m_sparklesIcon->SetMainTexture(m_loadedSparklesPackIcon);
}

Engine::Routine SparklesRewardVisualization::Visualize() {
    Engine::Ref<SparklesRewardVisualization> self(this);
    while (!m_fastForward) {
        co_yield nullptr;
        if (!self) co_return;
    }
}

}  // namespace Brask::Tezra::Rewards::Screens
