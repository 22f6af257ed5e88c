// The presenter's construction, its state readings and the display operations every flow uses.

#include "events/tower_climb/screen/PowerGrindEventPresenter.h"

#include <algorithm>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "engine/Debug.h"
#include "engine/animation/StringHash.h"
#include "engine/math/Vector.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/views/IPowerGrindView.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/PowerGrindWidgetFactory.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "events/tower_climb/views/popups/PowerGrindMoreInfoButtonHandler.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"
#include "events/tower_climb/views/towers/IPowerGrindLevelPod.h"
#include "flock/deck/DeckRepositories.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace {

using ::Brask::Tezra::PowerGrind::PersistentRewardQuantityExtensions;
using ::Brask::Tezra::PowerGrind::PowerGrindProgressionExtensions;
using ::Brask::Tezra::PowerGrind::UI::PodAnimation;
namespace Models = GameServer::Common::Models;

// Works for any service that converts to bool, such as a shared pointer; the name ends up in the
// exception and tells which service was not supplied.
template <class T>
void Require(const T& service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
}

}  // namespace

// The object must be owned by a shared_ptr from the start: StartCooldownCountdown uses
// weak_from_this, and ShowBuildYourDeck uses shared_from_this, which throws for an object that no
// shared_ptr owns.
std::shared_ptr<PowerGrindEventPresenter> PowerGrindEventPresenter::Create(Services services) {
    return std::shared_ptr<PowerGrindEventPresenter>(new PowerGrindEventPresenter(std::move(services)));
}

// Trigger names are hashed once here and reused at each state change. The services are checked
// before the first of them is moved, so a missing one ends construction with its name in the
// exception and no member half taken over.
PowerGrindEventPresenter::PowerGrindEventPresenter(Services services)
    : m_cooldownBirdTriggerHash(Engine::StringToHash("Sadness")),
      m_finishedBirdTriggerHash(Engine::StringToHash("CardSelected")),
      m_idleBirdTriggerHash(Engine::StringToHash("Idle")),
      m_birdStateLabelIsAvailable(Engine::StringToHash("isAvailable")),
      m_birdStateLabelIsLocked(Engine::StringToHash("isLocked")),
      m_birdStateLabelIsCooldown(Engine::StringToHash("isCooldown")),
      m_birdStateLabelIsAdventureEnded(Engine::StringToHash("isAdventureEnded")),
      m_birdStateLabelIsAdventurePartiallyEnded(Engine::StringToHash("isAdventurePartiallyEnded")),
      m_birdStateLabelIsAdventureStarted(Engine::StringToHash("isAdventureStarted")) {
    if (services.View == nullptr) throw Runtime::ArgumentNullException("view");
    Require(services.Event, "event");
    Require(services.LevelOpener, "levelOpener");
    Require(services.RunExitHandler, "runExitHandler");
    Require(services.ProgressionController, "progressionController");
    Require(services.RewardSystem, "rewardSystem");
    // The factory is needed only when the caller has not supplied its own ConfirmCashOut, so a
    // caller with that hook may leave it null. The boss encounter factory below follows the same
    // rule with ShowBossEncounter.
    if (!services.Popups.ConfirmCashOut)
        Require(services.CashOutConfirmationPopupFactory, "cashOutConfirmationPopupFactory");
    Require(services.InfoButtonHandler, "infoButtonHandler");
    Require(services.RewardMapper, "rewardMapper");
    if (!services.Popups.ShowBossEncounter) Require(services.BossEncounterFactory, "bossEncounterFactory");
    Require(services.BirdStateProvider, "birdStateProvider");
    Require(services.FlockPowerCalculator, "flockPowerCalculator");
    Require(services.TimeLabelPresenterFactory, "timeLabelPresenterFactory");
    Require(services.LocalizationAdapter, "localizationAdapter");
    Require(services.AnalyticsLogger, "analyticsLogger");
    Require(services.UICore, "uiCore");
    Require(services.AudioAdapter, "audioAdapter");
    Require(services.TimerService, "timerService");
    Require(services.WidgetFactory, "widgetFactory");
    Require(services.RewardsProvider, "rewardsProvider");
    Require(services.DeckPopupLauncher, "deckPopupLauncher");
    Require(services.RuleBreakingVisualModifier, "ruleBreakingVisualModifier");
    Require(services.FtueLauncher, "ftueLauncher");
    Require(services.BirdPowerFtue, "birdPowerFtue");
    Require(services.RuleBreakingProvider, "ruleBreakingProvider");
    Require(services.NotificationBadgeStateController, "notificationBadgeStateController");

    m_view = services.View;
    m_context = std::move(services.Context);
    m_event = std::move(services.Event);
    m_levelOpener = std::move(services.LevelOpener);
    m_runExitHandler = std::move(services.RunExitHandler);
    m_progressionController = std::move(services.ProgressionController);
    m_rewardSystem = std::move(services.RewardSystem);
    m_cashOutConfirmationPopupFactory = std::move(services.CashOutConfirmationPopupFactory);
    m_infoButtonHandler = std::move(services.InfoButtonHandler);
    m_rewardMapper = std::move(services.RewardMapper);
    m_bossEncounterFactory = std::move(services.BossEncounterFactory);
    m_birdStateProvider = std::move(services.BirdStateProvider);
    m_flockPowerCalculator = std::move(services.FlockPowerCalculator);
    m_timeLabelPresenterFactory = std::move(services.TimeLabelPresenterFactory);
    m_localizationAdapter = std::move(services.LocalizationAdapter);
    m_analyticsLogger = std::move(services.AnalyticsLogger);
    m_uiCore = std::move(services.UICore);
    m_audioAdapter = std::move(services.AudioAdapter);
    m_timerService = std::move(services.TimerService);
    m_rewardsProvider = std::move(services.RewardsProvider);
    m_deckPopupLauncher = std::move(services.DeckPopupLauncher);
    m_powerGrindRuleBreakingVisualModifier = std::move(services.RuleBreakingVisualModifier);
    m_ftueLauncher = std::move(services.FtueLauncher);
    m_powerGrindBirdPowerFtue = std::move(services.BirdPowerFtue);
    m_powerGrindRuleBreakingProvider = std::move(services.RuleBreakingProvider);
    m_notificationBadgeStateController = std::move(services.NotificationBadgeStateController);
    m_selectedDeckRepository = std::move(services.SelectedDeckRepository);
    // This service is optional and therefore not among the checks above. It is a callable that
    // returns a repository, not a repository itself, so UpdateButtonGlows can ask for a current
    // one each time.
    if (!m_selectedDeckRepository) {
        m_selectedDeckRepository = []() -> std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> {
            return BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository();
        };
    }
    m_popups = std::move(services.Popups);

    // Read once and kept for the presenter's life; SpawnTowers and GetClampedCurrentLevel take the
    // chapters from it without checking the pointer again, which is why a missing configuration
    // stops construction.
    m_eventConfiguration = m_event->Configuration();
    if (!m_eventConfiguration) throw Runtime::InvalidOperationException("The tower-climb event has no configuration.");
    // Made before anyone can wait, so that WaitUntilClosedAsync has a task to return from the
    // first moment on.
    m_closedCompletionSource = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    // The widget factory is used only here and is not kept as a member, so it is read from
    // services, which still holds it after the moves above.
    m_stashWidget = services.WidgetFactory->CreateStashWidget();
    m_levelListWidget = services.WidgetFactory->CreateLevelListWidget();
    if (!m_stashWidget || !m_levelListWidget)
        throw Runtime::InvalidOperationException("The tower-climb screen's widgets could not be made.");
}

Runtime::Task<bool> PowerGrindEventPresenter::WaitUntilClosedAsync() const { return m_closedCompletionSource->Task(); }

// Builds a new list in the stored order. A missing progression and a missing stash both give an
// empty list, so callers need not tell the two apart.
std::vector<PowerGrindEventPresenter::RewardQuantity> PowerGrindEventPresenter::StashedRewards() const {
    std::vector<RewardQuantity> rewards;
    const auto data = GetCurrentProgression();
    if (data && data->StashedRewards) {
        rewards.reserve(data->StashedRewards->size());
        for (const Events::PersistentRewardQuantity& entry : *data->StashedRewards)
            rewards.push_back(PersistentRewardQuantityExtensions::ToRewardQuantity(entry));
    }
    return rewards;
}

// --- readings -------------------------------------------------------------------------------

std::shared_ptr<Events::PowerGrindEventData> PowerGrindEventPresenter::GetCurrentProgression() const {
    // Asked from the controller at every reading and not cached here, so a change of bird or level
    // is seen by the next call. The readings of the selected bird below dereference the result, so
    // a progression must exist before they are used.
    return m_progressionController->GetCurrentProgression();
}

std::string PowerGrindEventPresenter::GetSelectedBird() const {
    // Without a stored selection the id is empty; SpawnTowers then finds no matching chapter and
    // selects the first one.
    return GetCurrentProgression()->SelectedBird.value_or(std::string());
}

const Events::PowerGrindBirdProgression* PowerGrindEventPresenter::GetSelectedProgression() const {
    // The pointer owns nothing, and the shared progression it was read from is released when this
    // method returns. Use it at once, as GetSelectedLevel does, and do not store it.
    return &PowerGrindProgressionExtensions::GetSelectedBirdProgression(*GetCurrentProgression());
}

int32_t PowerGrindEventPresenter::GetSelectedLevel() const { return GetSelectedProgression()->Level; }

std::optional<Models::Events::BirdChapter> PowerGrindEventPresenter::GetSelectedChapter() const {
    return m_progressionController->GetSelectedBirdChapter();
}

// Missing chapter and missing floors both count as 0, which turns the loops over pods into no-ops.
int32_t PowerGrindEventPresenter::GetSelectedFloorCount() const {
    const auto chapter = GetSelectedChapter();
    if (!chapter || !chapter->Floors) return 0;
    return static_cast<int32_t>(chapter->Floors->size());
}

// Limits the stored level to an index that has a floor. The floors are counted in the
// configuration's chapter with the selected chapter's id. With 5 floors, level 5 (the chapter is
// done) becomes 4 and level 2 stays 2; with no matching chapter the result is 0.
int32_t PowerGrindEventPresenter::GetClampedCurrentLevel() {
    const int32_t level = GetSelectedLevel();
    int32_t floorCount = 0;
    const auto chapter = GetSelectedChapter();
    if (chapter && m_eventConfiguration->BirdChapters) {
        for (const Models::Events::BirdChapter& candidate : *m_eventConfiguration->BirdChapters) {
            if (candidate.Id == chapter->Id) {
                floorCount = candidate.Floors ? static_cast<int32_t>(candidate.Floors->size()) : 0;
                break;
            }
        }
    }
    // The inner max keeps the upper bound from becoming -1 when there are no floors; std::clamp
    // requires that the lower bound is not above the upper one.
    return std::clamp(level, 0, std::max(0, floorCount - 1));
}

// Tells the two places of the avatar apart for SetBirdPosition. A started bird on level 3 stands
// on its tower, so the result is false; on level 0, or in any state other than Started, it is
// shown on screen. The clamped level is used, so a chapter with a single floor always gives true.
bool PowerGrindEventPresenter::IsBirdVisibleOnScreen() {
    return GetClampedCurrentLevel() == 0 || m_birdStateProvider->GetState(GetSelectedBird()) != BirdState::Started;
}

// Steps back around the carousel: with 6 towers, index 3 gives 2 and index 0 gives 5. The list
// must be filled first, which SpawnTowers ensures by refusing an empty one.
int32_t PowerGrindEventPresenter::GetPreviousChapterIndex(int32_t index) const {
    const int32_t previous = index - 1;
    return previous < 0 ? static_cast<int32_t>(m_towerBirdIds.size()) - 1 : previous;
}

// The opposite step: with 6 towers, index 5 gives 0.
int32_t PowerGrindEventPresenter::GetNextChapterIndex(int32_t index) const {
    const int32_t next = index + 1;
    return next >= static_cast<int32_t>(m_towerBirdIds.size()) ? 0 : next;
}

// The result can be null when the mapper has no match, so a caller has to check it as
// CreateRewards does.
Rewards::RewardPtr PowerGrindEventPresenter::CreateReward(const RewardQuantity& reward) const {
    return m_rewardMapper->Map(reward, Models::Rewards::RewardSource::PowerGrind);
}

Rewards::RewardPtr PowerGrindEventPresenter::CreateReward(const Events::PersistentRewardQuantity& reward) const {
    return CreateReward(PersistentRewardQuantityExtensions::ToRewardQuantity(reward));
}

// Keeps the order but may return fewer entries than it was given, because rewards that cannot be
// mapped are logged and dropped. Do not match the two lists by index.
Rewards::RewardList PowerGrindEventPresenter::CreateRewards(const std::vector<RewardQuantity>& rewards) const {
    Rewards::RewardList list;
    list.reserve(rewards.size());
    for (const RewardQuantity& reward : rewards) {
        if (Rewards::RewardPtr mapped = CreateReward(reward)) {
            list.push_back(std::move(mapped));
        } else {
            Engine::Debug::LogError("The tower-climb screen cannot show the reward " + reward.Id.ToString() +
                                    "; it is left out of the list.");
        }
    }
    return list;
}

bool PowerGrindEventPresenter::IsRuleBreakingActiveForSelectedBird() const {
    return m_powerGrindRuleBreakingProvider->RuleBreakingIsActive(GetSelectedBird());
}

::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* PowerGrindEventPresenter::GetPod(int32_t level) const {
    // Looks only at the tower in the centre, so SpawnTowers must have set the chapter index before
    // any pod is asked for.
    return m_view->GetLevelPod(m_selectedChapterIndex, level);
}

// --- towers and avatar ----------------------------------------------------------------------

void PowerGrindEventPresenter::SpawnTowers(const std::string& selectedBird) {
    // Bird ids and floor counts are parallel lists: entry i of both describes tower i, so whatever
    // is added to one must be added to the other. The ids are appended to the member, which is
    // expected to be empty on entry.
    std::vector<int32_t> floorCounts;
    if (m_eventConfiguration->BirdChapters) {
        for (const Models::Events::BirdChapter& chapter : *m_eventConfiguration->BirdChapters) {
            m_towerBirdIds.push_back(chapter.Id.ToString());
            floorCounts.push_back(chapter.Floors ? static_cast<int32_t>(chapter.Floors->size()) : 0);
        }
    }
    // The code below takes front() and centres a tower, and neither is possible with an empty
    // list.
    if (m_towerBirdIds.empty())
        throw Runtime::InvalidOperationException("The tower-climb event " + m_event->Id().ToString() +
                                                 " has no bird chapters to show.");
    // Short lists are doubled so that the carousel has more towers to turn through. Two birds A
    // and B become A, B, A, B: the neighbours of index 0 are then 3 and 1, two separate towers,
    // where the plain list would give index 1 for both sides. Four or more chapters stay as they
    // are.
    if (m_towerBirdIds.size() <= 3) {
        // Copies are needed because a vector's insert must not be given a range of iterators into
        // that same vector.
        const std::vector<std::string> birds = m_towerBirdIds;
        const std::vector<int32_t> counts = floorCounts;
        m_towerBirdIds.insert(m_towerBirdIds.end(), birds.begin(), birds.end());
        floorCounts.insert(floorCounts.end(), counts.begin(), counts.end());
    }

    // Finds the first match, so in a doubled list the selected bird's tower comes from the first
    // half.
    const auto found = std::find(m_towerBirdIds.begin(), m_towerBirdIds.end(), selectedBird);
    if (found == m_towerBirdIds.end()) {
        // A stored bird without a chapter would leave the carousel without a centre.
        Engine::Debug::LogError("The tower-climb selected bird \"" + selectedBird +
                                "\" has no chapter; the first chapter's bird " + m_towerBirdIds.front() +
                                " is selected instead.");
        // The choice goes to the controller as well as to the index; otherwise the readings, which
        // ask the controller, would follow a different bird than the tower in the centre.
        m_progressionController->SelectBird(m_towerBirdIds.front());
        m_selectedChapterIndex = 0;
    } else {
        m_selectedChapterIndex = static_cast<int32_t>(found - m_towerBirdIds.begin());
    }

    // The towers have to exist before they are moved. The second argument of MoveTower is the
    // place relative to the centre: -1 for the previous one, 1 for the next, 0 for the selected
    // one.
    m_view->SpawnTowers(m_towerBirdIds, floorCounts, m_selectedChapterIndex);
    if (m_towerBirdIds.size() > 1) {
        m_view->MoveTower(GetPreviousChapterIndex(m_selectedChapterIndex), -1);
        m_view->MoveTower(GetNextChapterIndex(m_selectedChapterIndex), 1);
    }
    m_view->MoveTower(m_selectedChapterIndex, 0);
}

void PowerGrindEventPresenter::SetBirdPosition(int32_t level) {
    // Read in both cases, so the level must have a pod even when the avatar ends up on screen.
    // Pass an index from 0 to the floor count less one.
    Engine::Transform* podTransform = GetPod(level)->transform();
    if (IsBirdVisibleOnScreen()) {
        m_view->InitAvatarOnScreen(IsRuleBreakingActiveForSelectedBird());
    } else {
        m_view->InitAvatarOnTower(podTransform);
    }
}

void PowerGrindEventPresenter::ZoomOut() { m_view->ZoomOutFromTower(); }

void PowerGrindEventPresenter::ZoomIn() { m_view->ZoomToTower(); }

// --- the bird's state -----------------------------------------------------------------------

void PowerGrindEventPresenter::UpdateBird(const std::string& birdId) {
    // Brings glows, label, speech bubble, start button and tint in line with one reading of the
    // bird's state, so that they cannot disagree with each other. The cooldown callback calls this
    // again for the same bird.
    const BirdState state = m_birdStateProvider->GetState(birdId);
    UpdateButtonGlows(birdId, state);
    // Only the Cooldown case starts a countdown. One left over from the bird shown before would
    // otherwise keep running and later call back for a bird that is no longer displayed.
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();

    PowerGrindBirdStateLabelView* labelView = m_view->BirdStateLabelView();
    // A missing label view is logged and skipped, so the buttons and the speech bubble are still
    // updated.
    auto updateLabel = [labelView](int32_t trigger, const std::string& text) {
        if (labelView != nullptr) {
            labelView->UpdateState(trigger, text);
        } else {
            Engine::Debug::LogError("The tower-climb screen has no bird state label.");
        }
    };

    switch (state) {
        case BirdState::Available:
            m_view->ToggleSpeechBubbleFlockPower(true);
            m_view->ToggleSpeechBubbleLabel(false);
            m_view->ToggleStartButton(true);
            // The bubble shows a bare number here, while the finished, locked and cooldown states
            // below show a localized sentence in its place.
            m_view->SetSpeechBubbleFlockPowerText(std::to_string(m_flockPowerCalculator->Calculate(birdId)));
            updateLabel(m_birdStateLabelIsAvailable, "");
            m_view->ResetBirdAvatarTint();
            break;
        case BirdState::Started:
            m_view->ToggleStartButton(true);
            updateLabel(m_birdStateLabelIsAdventureStarted, "");
            break;
        case BirdState::Finished:
        case BirdState::PartiallyFinished: {
            // Both endings share the same layout and differ only in the label trigger and the two
            // texts.
            const bool finished = state == BirdState::Finished;
            m_view->ToggleSpeechBubbleFlockPower(false);
            m_view->ToggleSpeechBubbleLabel(true);
            m_view->ToggleStartButton(false);
            m_view->SetSpeechBubbleText(m_localizationAdapter->Get(finished ? BIRD_SPEECH_BUBBLE_FINISHED_KEY
                                                                            : BIRD_SPEECH_BUBBLE_PARTIAL_FINISH_KEY));
            updateLabel(finished ? m_birdStateLabelIsAdventureEnded : m_birdStateLabelIsAdventurePartiallyEnded,
                        m_localizationAdapter->Get(finished ? BIRD_STATE_LABEL_FINISHED_KEY
                                                            : BIRD_STATE_LEVEL_PARTIAL_FINISH_KEY));
            m_view->ResetBirdAvatarTint();
            break;
        }
        case BirdState::Locked:
            m_view->ToggleStartButton(false);
            m_view->ToggleSpeechBubbleFlockPower(false);
            m_view->ToggleSpeechBubbleLabel(true);
            updateLabel(m_birdStateLabelIsLocked, m_localizationAdapter->Get(BIRD_STATE_LABEL_LOCKED_KEY));
            m_view->SetSpeechBubbleText(m_localizationAdapter->Get(BIRD_SPEECH_BUBBLE_LOCKED_KEY));
            m_view->TintBirdAvatar();
            break;
        case BirdState::Cooldown:
            m_view->ToggleSpeechBubbleFlockPower(false);
            m_view->ToggleSpeechBubbleLabel(true);
            m_view->ToggleStartButton(false);
            updateLabel(m_birdStateLabelIsCooldown, m_localizationAdapter->Get(BIRD_STATE_LABEL_COOLDOWN_KEY));
            m_view->SetSpeechBubbleText(m_localizationAdapter->Get(BIRD_SPEECH_BUBBLE_COOLDOWN_KEY));
            m_view->ResetBirdAvatarTint();
            // Comes after the label was switched to its cooldown state, as the countdown writes
            // into the time label that belongs to that same view.
            StartCooldownCountdown(birdId);
            break;
    }
}

// Needs both a time label and a stored progression for the bird. If either is missing, the reason
// is logged and the bird keeps the plain cooldown texts set by UpdateBird.
void PowerGrindEventPresenter::StartCooldownCountdown(const std::string& birdId) {
    PowerGrindBirdStateLabelView* labelView = m_view->BirdStateLabelView();
    Tezra::UI::Components::TimeLabelView* timeLabel = labelView != nullptr ? labelView->TimeLabelView() : nullptr;
    if (timeLabel == nullptr) {
        Engine::Debug::LogError("The tower-climb screen has no cooldown label; bird " + birdId +
                                " is shown without its countdown.");
        return;
    }
    // Holding the shared progression in a local keeps the entry that the raw pointer below refers
    // to alive until its time stamp has been read.
    const auto data = GetCurrentProgression();
    const Events::PowerGrindBirdProgression* progression = nullptr;
    if (data->BirdProgressions) {
        for (const Events::PowerGrindBirdProgression& candidate : *data->BirdProgressions) {
            if (candidate.BirdId == birdId) {
                progression = &candidate;
                break;
            }
        }
    }
    if (progression == nullptr) {
        Engine::Debug::LogError("The tower-climb bird " + birdId +
                                " is cooling down without a progression; no countdown is shown.");
        return;
    }
    // Takes the place of the presenter of an earlier countdown, which UpdateBird has already
    // stopped.
    m_timeLabelPresenter = m_timeLabelPresenterFactory->Create(*timeLabel);
    m_timeLabelPresenter->SetTimerLocalizationKey(BIRD_SPEECH_BUBBLE_COOLDOWN_KEY);
    // The callback is held by the time label presenter, which this object owns. Capturing a shared
    // pointer would close a circle and keep both alive after the screen is gone.
    std::weak_ptr<PowerGrindEventPresenter> weakSelf = weak_from_this();
    m_timeLabelPresenter->StartUpdate(progression->CooldownTimeStamp, [weakSelf, birdId] {
        // UpdateBird stops the countdown that runs this callback, which destroys the callback and
        // its captures: work on copies only.
        const std::shared_ptr<PowerGrindEventPresenter> self = weakSelf.lock();
        const std::string bird = birdId;
        // Either the presenter itself or just its view may be gone by the time the callback runs;
        // in both cases there is nothing left to update.
        if (!self || self->m_view == nullptr) return;
        // The state is read again, not assumed: if the bird is still cooling down, UpdateBird
        // starts a new countdown. The animation is set afterwards from the state that now holds.
        self->UpdateBird(bird);
        self->m_view->SetBirdAnimation(self->GetBirdAnimationHash(bird));
    });
}

// Chooses a trigger by state: both finished states share one, Locked shares the cooldown trigger,
// and Available and Started fall through to idle.
int32_t PowerGrindEventPresenter::GetBirdAnimationHash(const std::string& birdId) {
    switch (m_birdStateProvider->GetState(birdId)) {
        case BirdState::Finished:
        case BirdState::PartiallyFinished:
            return m_finishedBirdTriggerHash;
        case BirdState::Locked:
        case BirdState::Cooldown:
            return m_cooldownBirdTriggerHash;
        case BirdState::Available:
        case BirdState::Started:
            break;
    }
    return m_idleBirdTriggerHash;
}

// At most one button glows. A playable bird that is in the selected deck lights the start button;
// a playable one that is not lights the deck button, pointing to the step needed first. A locked,
// cooling or finished bird lights neither.
void PowerGrindEventPresenter::UpdateButtonGlows(const std::string& birdId, BirdState state) {
    bool inDeck = false;
    // The deck is loaded anew on every call, so cards changed in the deck popup are taken into
    // account when ShowBuildYourDeck calls this afterwards.
    if (std::shared_ptr<BuildYourDeck::IReadOnlyDeckRepository> repository = m_selectedDeckRepository()) {
        const BuildYourDeck::Deck deck = repository->Load();
        inDeck = std::any_of(deck.Cards.begin(), deck.Cards.end(),
                             [&birdId](const BuildYourDeck::Card& card) { return card.Id == birdId; });
    } else {
        Engine::Debug::LogError("The tower-climb screen cannot read the selected deck; the buttons do not glow.");
    }
    const bool playable = state == BirdState::Available || state == BirdState::Started;
    m_view->ToggleStartButtonGlow(inDeck && playable);
    m_view->ToggleBuildYourDeckButtonGlow(playable && !inDeck);
}

// --- pods, labels and widgets ---------------------------------------------------------------

void PowerGrindEventPresenter::SetPodLevelNames() {
    // Pods are indexed from 0 but labelled from 1: with 3 floors, pods 0, 1 and 2 read "1", "2"
    // and "3".
    const int32_t floorCount = GetSelectedFloorCount();
    for (int32_t i = 0; i < floorCount; ++i) GetPod(i)->SetText(Runtime::Format("{0}", i + 1));
}

// The level is the index of the floor to climb next, so lower pods are done. For level 2 of 5,
// pods 0 and 1 get a checkmark, pods 3 and 4 keep their labels, and pod 2 shows neither. Level 5
// of 5 puts a checkmark on each pod.
void PowerGrindEventPresenter::UpdatePodStatus(int32_t level) {
    const int32_t floorCount = GetSelectedFloorCount();
    for (int32_t i = 0; i < floorCount; ++i) {
        ::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* pod = GetPod(i);
        // On level 0 the avatar is shown on screen and not on the tower, so the first pod keeps
        // its label; the general rule below would hide it.
        if (level == 0) {
            pod->ShowLevelLabel(true);
            pod->ShowCheckmark(false);
        } else {
            pod->ShowLevelLabel(i > level);
            pod->ShowCheckmark(i < level);
        }
        pod->PlayAnimation(PodAnimation::Idle);
    }
}

void PowerGrindEventPresenter::UpdateLevelReachedLabelText() {
    // Uses the level as stored, not the clamped one: a completed chapter of 5 floors passes 5 and
    // 5, where the clamped level would pass 4.
    m_view->SetLevelReachedLabelText(m_localizationAdapter->Format(
        LEVEL_REACHED_KEY, {std::to_string(GetSelectedLevel()), std::to_string(GetSelectedFloorCount())}));
}

// Sets the stash directly to its contents. The overload below hands the widget the old and the new
// rewards, for callers that have both.
void PowerGrindEventPresenter::UpdateRewards(const std::vector<RewardQuantity>& rewards) {
    m_stashWidget->SetStash(rewards);
    UpdateLevelListAndTotalRewards();
}

void PowerGrindEventPresenter::UpdateRewards(const std::vector<RewardQuantity>& fromRewards,
                                             const std::vector<RewardQuantity>& toRewards) {
    m_stashWidget->UpdateStash(fromRewards, toRewards);
    UpdateLevelListAndTotalRewards();
}

void PowerGrindEventPresenter::UpdateLevelListAndTotalRewards() {
    m_levelListWidget->UpdateHighlightedLevel();
    // The total comes from the whole selected chapter and not from the stash, so it does not
    // depend on what has been won so far.
    m_view->SetTotalRewards(CreateRewards(m_rewardsProvider->GetAllChapterRewards(GetSelectedChapter())));
}

// The button is active as soon as there is something in the stash. Green sprite, animation and
// effects need a completed chapter too. A stash of 2 rewards halfway up gives an active button
// with the default sprite; a completed chapter with an empty stash gives an inactive one.
void PowerGrindEventPresenter::UpdateCollectButton() {
    const auto data = GetCurrentProgression();
    const bool hasStash = data->StashedRewards && !data->StashedRewards->empty();
    const bool chapterDone = m_progressionController->HasCompletedSelectedBirdChapter();
    const bool both = hasStash && chapterDone;
    if (both) {
        m_view->SetCollectButtonGreen();
        m_view->PlayCollectButtonAnimation();
    } else {
        m_view->SetCollectButtonToDefaultSprite();
    }
    m_view->SetCollectButtonEffectsActive(both);
    m_view->SetCollectButtonActive(hasStash);
}

// The arrows are shown only when a switch of bird leaves nothing behind: the selected bird has not
// started its climb, the stash is empty and there is more than one tower. A stash that is absent
// counts as empty.
void PowerGrindEventPresenter::UpdateChangeBirdButton() {
    const auto data = GetCurrentProgression();
    const bool stashEmpty = !data->StashedRewards || data->StashedRewards->empty();
    const bool shown = m_birdStateProvider->GetState(GetSelectedBird()) != BirdState::Started &&
                       m_towerBirdIds.size() > 1 && stashEmpty;
    m_view->ToggleTowerNavigationArrows(shown);
}

// --- buttons --------------------------------------------------------------------------------

std::shared_ptr<Tezra::UI::UIOperation> PowerGrindEventPresenter::OnDisabledPlayClicked() {
    // Picks the advice that matches the reason why the start button is off. Available and Started
    // have no advice of their own, because UpdateBird turns the button on for them.
    std::string message;
    switch (m_birdStateProvider->GetState(GetSelectedBird())) {
        case BirdState::Finished:
        case BirdState::PartiallyFinished:
            message = m_localizationAdapter->Get(ADVISORY_BIRD_FINISHED);
            break;
        case BirdState::Locked:
            message = m_localizationAdapter->Get(ADVISORY_BIRD_LOCKED);
            break;
        case BirdState::Cooldown:
            message = m_localizationAdapter->Get(ADVISORY_BIRD_COOLDOWN);
            break;
        case BirdState::Available:
        case BirdState::Started:
            break;
    }
    if (Tezra::UI::GUIAdvisorCharacter* advisor = m_uiCore->Advisor()) {
        advisor->SetText(message, ADVISOR_PERIOD, Tezra::UI::GUIAdvisorCharacter::Side::Right, ADVISOR_CHARACTER,
                         Engine::Vector3{0.0f, 0.0f, 0.0f});
    } else {
        Engine::Debug::LogError("The tower-climb screen has no advisor to explain the disabled play button.");
    }
    // The advice needs no waiting for, so the caller gets an operation that is already complete,
    // with or without an advisor.
    return std::make_shared<Tezra::UI::FinishedOperation>();
}

Runtime::Task<void> PowerGrindEventPresenter::OnInfoButtonClickedAsync() {
    // The handler is called synchronously; the completed task only satisfies the asynchronous
    // signature.
    m_infoButtonHandler->OnClick();
    return Runtime::CompletedTask();
}

Runtime::Task<void> PowerGrindEventPresenter::ShowBuildYourDeck() {
    // Keeps the presenter alive while the coroutine is suspended in the popup; without it the
    // members used after co_await could already be destroyed.
    auto self = shared_from_this();
    const std::string bird = GetSelectedBird();
    // Must come before the launch, so that the modifier already has the current bird when the
    // popup opens.
    m_powerGrindRuleBreakingVisualModifier->UpdateBirdId(bird);
    co_await m_deckPopupLauncher->Launch();
    // Bird and state are read again after the popup, since the values from before the wait may be
    // out of date. Only the glows are refreshed here; label, bubble and avatar stay as UpdateBird
    // left them.
    const std::string selected = GetSelectedBird();
    UpdateButtonGlows(selected, m_birdStateProvider->GetState(selected));
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
