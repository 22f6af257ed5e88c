/*
 * Joins the localised names of the reward sources into one text and has a newly created advisor
 * bird speak it. The constructor only stores what it is given; missing parts are dealt with when
 * the hint is asked for.
 */
#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "runtime/text/Format.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

JetpackRunAdvisoryProvider::JetpackRunAdvisoryProvider(
    RewardReplacementEventPtr rewardReplacementEvent,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdFactory)
    : m_rewardReplacementEvent(std::move(rewardReplacementEvent)),
      m_localization(std::move(localization)),
      m_advisoryBirdFactory(std::move(advisoryBirdFactory)) {}

void JetpackRunAdvisoryProvider::ShowOutOfTicketsAdvisory() {
    // No event is a normal state and passes silently, whereas missing texts or a missing bird
    // factory are logged below.
    if (!m_rewardReplacementEvent) return;
    if (!m_localization || !m_advisoryBirdFactory) {
        Engine::Debug::LogWarning("[JetpackRun] The out-of-tickets hint has no texts or advisor bird.");
        return;
    }
    // Stays empty when the event has no configurations; the hint is then still shown, with an
    // empty list.
    std::string sources;
    if (const auto configuration = m_rewardReplacementEvent->Configuration();
        configuration && configuration->ReplacementConfigurations()) {
        for (const auto& replacement : *configuration->ReplacementConfigurations()) {
            // The separator goes in front of every name but the first. A source that occurs in two
            // configurations is named twice.
            if (!sources.empty()) sources += ", ";
            sources += m_localization->Get(
                Rewards::UI::RewardSourceLocalizationProvider::GetLocalizationKey(replacement.RewardSource));
        }
    }
    const std::string text = m_localization->Format(OUT_OF_TICKETS_KEY, {Runtime::FormatArg(sources)});
    const auto advisor = m_advisoryBirdFactory->Create();
    // The factory may yield no bird, in which case the hint is dropped without a log entry.
    if (!advisor) return;
    advisor->ShowLocalized(text, DISPLAY_SECONDS, StartScreen::AdvisorSide::Right, CHARACTER, std::nullopt);
}

}  // namespace Brask::Tezra::Events::JetpackRun
