/*
 * Runs the score panel of a level from two bus events, one for a new score and one for a bird
 * given back. Initialize resets the widgets, reads the target score from the current run and
 * subscribes; Dispose ends the subscriptions. Each score moves the label, the bulbs and the target
 * bar until the target is reached, which is announced once. The bird-back bar has its own path:
 * progress updates set it directly, and a given bird plays a coroutine that ends by showing the
 * last stored progress.
 */
#include "game/screens/hud/GUIScoreLevelPanel.h"

#include <algorithm>
#include <string>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runstates/BaseRunState.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/ScoreEvents.h"

namespace Brask::Tezra::RunScreens {

namespace {

std::string GUIScoreLevelPanelNumberText(int32_t number) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(number) : std::to_string(number);
}

}  // namespace

// The arguments are not used: the card that flies is the one set in the scene, m_getBirdBackCard.
void GUIScoreLevelPanel::Initialize(Run::GUIGetBirdBackCard*, Engine::Transform*, bool) {
    for (const auto& bulb : m_unlitLightBulbs) {
        if (bulb) bulb->SetActive(true);
    }
    for (const auto& bulb : m_litLightBulbs) {
        if (bulb) bulb->SetActive(false);
    }
    // The target stays 0 when the service, the run, its start info or the level definition is
    // absent, and the label then reads "/ 0".
    m_targetScore = 0;
    if (auto runInfo = ::ServiceLocator<Run::RunInfo>::Service()) {
        Run::IRun* run = runInfo->CurrentRun();
        if (run != nullptr && run->StartRunInfo() && run->StartRunInfo()->LevelDefinition) {
            m_targetScore = run->StartRunInfo()->LevelDefinition->m_targetScore;
        }
    }
    if (auto* label = m_targetScoreLabel.Get()) label->SetText("/ " + GUIScoreLevelPanelNumberText(m_targetScore));
    if (auto* score = m_scoreLabel.Get()) score->SetAmount(0, false);
    if (auto* bar = m_scoreProgressBar.Get()) bar->SetValue(0.0f);
    if (auto* bar = m_birdBackProgressBar.Get()) bar->SetAmount(0.0f, false, 0.0f);
    // Clearing first keeps a second Initialize from handling each event twice.
    m_subscriptions.Clear();
    m_subscriptions.Add<Run::ScoreUpdatedEventArgs>(
        [this](const Run::ScoreUpdatedEventArgs& args) { OnScoreUpdated(args.NewScore); });
    // A bird given while the animation still runs starts no second flight, so two coroutines never
    // drive the bar and the card together.
    m_subscriptions.Add<Run::GotBirdBackEventArgs>([this](const Run::GotBirdBackEventArgs& args) {
        if (!m_playingBirdbackAnimation) StartCoroutine(BirdBack(args.RedrawnCard));
    });
}

// The handlers capture this, so they must be gone before the panel is; OnDestroy calls this too.
void GUIScoreLevelPanel::Dispose() { m_subscriptions.Clear(); }

void GUIScoreLevelPanel::UpdateGetBirdBackProgress(float fraction, bool) {
    // Kept so that BirdBack can return the bar to the true progress after it has filled and
    // emptied it.
    m_fraction = fraction;
    if (auto* bar = m_birdBackProgressBar.Get()) bar->SetAmount(fraction, true, m_birdBackDelay);
}

void GUIScoreLevelPanel::OnScoreUpdated(int32_t newScore) {
    if (auto* score = m_scoreLabel.Get()) score->SetAmount(newScore, true);
    // The label above keeps counting after the target is reached, but bulbs, bar and announcement
    // stop here.
    if (newScore == 0 || m_scoreLevelReached) return;
    // A target of 0 or less counts as reached by any score.
    const float f = m_targetScore > 0
                        ? std::clamp(static_cast<float>(newScore) / static_cast<float>(m_targetScore), 0.0f, 1.0f)
                        : 1.0f;
    // With a target of 1000 and ratios 0.3, 0.6 and 1.0, a score of 650 gives f = 0.65: bulbs 1
    // and 2 are lit and the count ends at 2.
    for (size_t i = 0; i < m_litLightBulbRatios.size(); ++i) {
        if (f < m_litLightBulbRatios[i]) continue;
        // The three lists are filled separately in the scene, so each index is checked against its
        // own list.
        if (i < m_litLightBulbs.size() && m_litLightBulbs[i]) m_litLightBulbs[i]->SetActive(true);
        if (i < m_unlitLightBulbs.size() && m_unlitLightBulbs[i]) m_unlitLightBulbs[i]->SetActive(false);
        m_audioLightBulbCount = static_cast<int32_t>(i) + 1;
        Run::BusSubscriptions::Send(ScoreLevelPanelAudioEventArgs{m_audioLightBulbCount, GameObject()});
    }
    if (auto* bar = m_scoreProgressBar.Get()) bar->SetValue(f);
    // The exact comparison works because clamp returns precisely 1.0f for any quotient of 1 or
    // more.
    if (f == 1.0f) {
        // Set before sending, so a score that arrives during the send cannot announce the target
        // again.
        m_scoreLevelReached = true;
        Run::BusSubscriptions::Send(GameStates::TargetLevelEventArgs{true, m_scheduleRunCompleteDelay});
    }
}

Engine::Routine GUIScoreLevelPanel::BirdBack(std::shared_ptr<Cards::Card> card) {
    m_playingBirdbackAnimation = true;
    if (auto* bar = m_birdBackProgressBar.Get()) bar->SetAmountOverDuration(1.0f, m_birdBackDelay);
    const Engine::WaitForSeconds fill(m_birdBackDelay);
    // The wait is as long as the fill, so the card takes off when the bar is full.
    co_yield fill;
    if (auto* flying = m_getBirdBackCard.Get()) flying->Activate(std::move(card), "");
    if (auto* bar = m_birdBackProgressBar.Get()) bar->SetAmountOverDuration(0.0f, kEmptySeconds);
    while (m_getBirdBackCard.Get() != nullptr && m_getBirdBackCard->AnimationIsPlaying()) co_yield nullptr;
    // The fraction is read only now, so progress reported during the flight is what the bar shows.
    // Without a card, or with a null one, there is no flight to wait for and this comes at once.
    if (auto* bar = m_birdBackProgressBar.Get()) bar->SetAmount(m_fraction, true, 0.0f);
    m_playingBirdbackAnimation = false;
}

}  // namespace Brask::Tezra::RunScreens
