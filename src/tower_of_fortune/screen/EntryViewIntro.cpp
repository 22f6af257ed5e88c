// The tower screen's intro and saved-run resume, the played flag and its migration from the old
// device preference, and the advisor's comments.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/rewards/RewardType.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/live_events/ITowerManiaFacade.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "store/shop/EventShopHelper.h"
#include "tower_of_fortune/model/RezidEdUrereruExtensions.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/model/cards/Card.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Tower = Brask::Tezra::RezidEdUrereru;
using EventType = Brask::Tezra::GameServer::Common::Models::Events::EventType;
namespace EventModels = Brask::Tezra::GameServer::Common::Models::Events;
namespace RewardModels = Brask::Tezra::GameServer::Common::Models::Rewards;

namespace {

// Key under which the device preference is looked up during migration. It must match the stored
// name exactly, or an existing value is not found and nothing is carried over.
constexpr const char* PLAYED_FLAG_KEY = "SeenToFTutorial";
constexpr float WELCOME_SOUND_DELAY = 0.2f;

// Layout parts are optional here: a reference that resolves to null is skipped, so callers pass
// theirs without checking first.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// An exception_ptr can only be inspected by throwing it again, hence the try block around a
// rethrow. The pointer must not be null. Anything not derived from std::exception has no message
// to read and gets the fixed text.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Tells a cancelled task from a failed one, so that the resume's error handler in IntroRoutine
// stays quiet on cancellation. The pointer must not be null here either.
bool IsCancellation(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Carries the flag over only when a preference exists; with none, the player state is left as it
// is. A stored 0 writes false and any other number, such as 1, writes true.
void EntryView::MigrateTutorialSaveStateToPlayerState() {
    if (!m_services.TakeDevicePreference) return;
    std::optional<int32_t> old = m_services.TakeDevicePreference(PLAYED_FLAG_KEY);
    if (old && m_services.SetSeenToFTutorial) m_services.SetSeenToFTutorial(*old != 0);
}

// Without the service the player counts as not having played, which keeps IntroRoutine away from
// both the hat-event intro and the jackpot intro.
bool EntryView::HasPlayedToFTutorial() const {
    return m_services.HasSeenToFTutorial && m_services.HasSeenToFTutorial();
}

void EntryView::SetToFTutorialAsPlayed() {
    if (m_services.SetSeenToFTutorial) m_services.SetSeenToFTutorial(true);
}

// Stays silent during auto play and for empty text, so callers need not test either.
void EntryView::AdvisoryBirdMessage(const std::string& localizedText) {
    if (localizedText.empty() || m_autoPlaying) return;
    SayLocalized(localizedText, 3.0f);
}

// Stops at the first jackpot, since IntroRoutine only needs a yes or no to choose the jackpot
// intro. Pairs without a reward are skipped.
bool EntryView::AFloorHoldsAJackpot() const {
    for (const Tower::FloorRewardInfo& floor : m_floorRewards)
        for (const Tower::RewardTierPair& pair : floor.RewardTierPairs)
            if (pair.Reward && pair.Reward->RewardType() == RewardModels::RewardType::Jackpot) return true;
    return false;
}

// Falls back to the plain intro both when there is no presenter and when showing the panel throws,
// so the player still gets an intro to start from.
void EntryView::ShowTowerManiaPanel() {
    if (!m_towerManiaPopupPresenter) {
        Engine::Debug::LogWarning("A Divav Evidi event runs, but the tower screen has no panel for it.");
        ShowPlainIntro();
        return;
    }
    try {
        m_towerManiaPopupPresenter->Show();
    } catch (const std::exception& e) {
        // The plain intro instead (a bird without a picture, for one).
        Engine::Debug::LogError(std::string("The Divav Evidi panel could not be shown: ") + e.what());
        // Show may have thrown part way through, so the panel is hidden before the plain intro
        // takes its place.
        m_towerManiaPopupPresenter->Hide();
        ShowPlainIntro();
    }
}

void EntryView::HideFtueObjects() {
    for (const Engine::Ref<Engine::GameObject>& object : m_ftueObjects) SetActive(object, false);
}

// Fills the hat-event intro from the costume event's configuration. With no event, no
// configuration or no hat drops it returns before changing anything. The currency event may be
// null; it only affects which hats are marked as sold in the shop.
void EntryView::SetupEventLabels(const Brask::Tezra::Events::LiveEventPtr& costumeEvent,
                                 const Brask::Tezra::Events::LiveEventPtr& currencyEvent) {
    auto hats =
        costumeEvent ? costumeEvent->ToEvent<EventModels::ITOFCostumeEventConfiguration>().Configuration() : nullptr;
    const int32_t count = hats && hats->HatDropInfos() ? static_cast<int32_t>(hats->HatDropInfos()->size()) : 0;
    // Past this line costumeEvent, hats and the drop list are all known to be non-null, and the
    // unchecked dereferences further down depend on that.
    if (count < 1) return;
    if (Engine::Widgets::Label* headline = m_infoTopMessage.Get()) {
        const char* key = costumeEvent->Type == EventType::GameplayTOFEvolutionEvent
                              ? "Hat-Upgrade-Slingshot-Upgrade2"
                              : "Seasonal-Hat-Event-Tower-Description";
        headline->SetText(Runtime::Format(Localize(key), Localize("SetName-" + hats->HatSetId())));
    }
    Brask::Tezra::UI::GUI::Button* duplicates = m_duplicateHatEventInfoButton.Get();
    if (duplicates && Tower::RezidEdUrereruExtensions::CanReceiveDuplicates(costumeEvent)) {
        duplicates->GameObject()->SetActive(true);
        // The handler is copied to a local so that the click lambda captures it and the event by
        // value instead of capturing this.
        std::function<void(Brask::Tezra::Events::LiveEventPtr)> show = m_services.ShowDuplicateHatEventInfo;
        duplicates->SetClickDelegate(
            GetInteractionLayer(),
            [show, costumeEvent]() -> std::shared_ptr<Brask::Tezra::UI::UIOperation> {
                if (show) show(costumeEvent);
                else Engine::Debug::LogError("The tower intro cannot show the duplicate hat information.");
                // The click delegate has to return an operation. Nothing is waited for here, so an
                // already finished one is returned whether or not the information could be shown.
                return std::make_shared<Brask::Tezra::UI::FinishedOperation>();
            },
            GetUICoordinator());
    }
    for (const Engine::Ref<Engine::GameObject>& object : m_jackpotEggObjects) SetActive(object, false);
    HideFtueObjects();
    if (Tower::TofIntroFloorDecoration* decoration = m_introFloorDecoration.Get())
        decoration->UpdateDecorationActivation(count);
    SetupEventRows(currencyEvent, hats->HatSetId(), *hats->HatDropInfos());
    if (m_introMannequinInitializer) m_introMannequinInitializer->InitializeMannequinsForHatEvent(hats->HatSetId());
}

// Row i of every label list describes drop i. With 5 info labels, 4 bird labels and 3 drops, 4
// rows are visited: rows 0 to 2 are filled and row 3 has its info label hidden. Drops beyond the
// number of rows are not shown.
void EntryView::SetupEventRows(const Brask::Tezra::Events::LiveEventPtr& currencyEvent, const std::string& hatSetId,
                               const std::vector<EventModels::HatDropInfo>& info) {
    using Brask::Tezra::Costumes::CostumePartId;
    // Stays empty when no currency event is open. Otherwise the service supplies the hats if it is
    // set, and the shop helper does if not.
    std::vector<CostumePartId> shopHats;
    if (currencyEvent)
        shopHats = m_services.EventShopHats ? m_services.EventShopHats(currencyEvent)
                                            : ::EventShopHelper::GetEventShopHats(currencyEvent);
    // Asked again: the hat powers show only while a tower hat event runs now.
    const Brask::Tezra::Events::LiveEventPtr running =
        m_services.RunningCostumeEvent ? m_services.RunningCostumeEvent() : nullptr;
    // Both lists are indexed without a further check inside the loop, so the shorter one sets the
    // limit. The other label lists may be shorter still and are checked one by one.
    const size_t rows = std::min(m_infoEventFloorInfoLabels.size(), m_infoEventFloorBirdInfoLabels.size());
    for (size_t i = 0; i < rows; ++i) {
        Engine::Widgets::Label* infoLabel = m_infoEventFloorInfoLabels[i].Get();
        // Must come before the skip below, because this is what hides the label of a row that has
        // no drop.
        if (infoLabel) infoLabel->GameObject()->SetActive(i < info.size());
        if (i >= info.size()) continue;
        const EventModels::HatDropInfo& drop = info[i];
        const CostumePartId part(hatSetId, drop.BirdId);
        if (infoLabel) {
            // The order sets the priority: a hat sold in the event shop shows the shop title even
            // if it also has a floor, then comes the floor number, and only a drop with neither
            // uses its own info text.
            if (::EventShopHelper::MatchingHatInShopItems(shopHats, part))
                infoLabel->SetText(Localize("event_shop_generic_title"));
            else if (drop.Floor)
                infoLabel->SetText(Runtime::Format(Localize("Tower-Of-Fortune-Floor-Number"), *drop.Floor));
            else SetInfoRowLabel(i, drop);
        }
        if (Engine::Widgets::Label* bird = m_infoEventFloorBirdInfoLabels[i].Get())
            bird->SetText(m_services.LocalizedBirdName ? m_services.LocalizedBirdName(drop.BirdId) : drop.BirdId);
        if (i < m_infoEventHatPowerLabelsHolder.size())
            SetActive(m_infoEventHatPowerLabelsHolder[i], running != nullptr);
        if (i < m_infoEventHatPowerLabels.size() && m_services.HatPower)
            if (Engine::Widgets::Label* power = m_infoEventHatPowerLabels[i].Get())
                power->SetText(Runtime::ToString(m_services.HatPower->GetScoreMultiplierForCostumePart(part, true)));
        // The guaranteed mark: only a drop that cannot miss while the hat event runs.
        if (m_config.IsGuaranteedHatDropLabelActive && i < m_hatDropGuaranteedLabels.size())
            SetActive(m_hatDropGuaranteedLabels[i], running != nullptr && drop.DropChance == 100);
    }
    // The owned marks have their own length, so they get their own loop. A mark past the last drop
    // uses an empty bird id instead of reading beyond the list, and without the ownership service
    // every mark is hidden.
    for (size_t i = 0; i < m_infoEventOwnedArts.size(); ++i) {
        const CostumePartId part(hatSetId, i < info.size() ? info[i].BirdId : std::string());
        SetActive(m_infoEventOwnedArts[i], m_services.OwnedHats && m_services.OwnedHats->IsPartOwned(part));
    }
}

// Used for a drop that is neither in the shop nor tied to a floor. The index must lie within the
// info labels, which the row limit in SetupEventRows ensures; the separators are checked here
// because their list may be shorter.
void EntryView::SetInfoRowLabel(size_t index, const EventModels::HatDropInfo& drop) {
    if (Engine::Widgets::Label* label = m_infoEventFloorInfoLabels[index].Get()) {
        label->SetText(Localize(drop.InfoLocalizationString));
        label->SetColor(m_infoEventAdventureLabelColor);
    }
    if (index < m_infoEventFloorLabelSeparators.size())
        if (Engine::Widgets::Label* separator = m_infoEventFloorLabelSeparators[index].Get())
            separator->SetColor(m_infoEventAdventureLabelColor);
}

// Turns the intro into the daily jackpot egg display. It hides the headline, which ShowPlainIntro
// switches on again if it runs later. A missing egg controller costs only the reward content; the
// floor caption and number are still set.
void EntryView::SetupJackpotEggIntro() {
    if (Engine::Widgets::Label* headline = m_infoTopMessage.Get()) headline->GameObject()->SetActive(false);
    HideFtueObjects();
    if (m_services.JackpotEggController) {
        // The egg's rewards follow the feather type this tower is configured for.
        const bool rainbow = m_config.FeatherRewardType == RewardModels::RewardType::RainbowFeathers;
        Brask::Tezra::Rewards::RewardList rewards = m_services.JackpotEggController->GetDailyJackpotRewards(rainbow);
        if (Tower::JackpotEggRewardsLayoutWidget* widget = m_jackpotEggRewardsLayoutWidget.Get())
            widget->SetJackpotEggContent(rewards);
    } else {
        Engine::Debug::LogWarning("The tower intro cannot show today's jackpot egg: no jackpot egg controller.");
    }
    if (Engine::Widgets::Label* caption = m_jackpotFloorInfoText.Get()) caption->SetText(Localize("Jackpot-Egg-Floor"));
    // The loop does not stop at a match, so the last jackpot found wins: with jackpots on floors
    // 10 and then 20 the label reads 20. IntroRoutine calls this only after AFloorHoldsAJackpot
    // returned true, so the starting 0 is replaced.
    int32_t floor = 0;
    for (const Tower::FloorRewardInfo& info : m_floorRewards)
        for (const Tower::RewardTierPair& pair : info.RewardTierPairs)
            if (pair.Reward && pair.Reward->RewardType() == RewardModels::RewardType::Jackpot) floor = info.Floor;
    if (Engine::Widgets::Label* number = m_jackpotFloorInfoNumber.Get()) number->SetText(std::to_string(floor));
}

// The common fallback: used when no special intro applies, when the event panel fails and when
// resuming a saved run fails. It therefore switches on the popup and headline itself, since
// CheckAndStartWithSavedStateAsync or SetupJackpotEggIntro may have hidden them.
void EntryView::ShowPlainIntro() {
    SetActive(m_introPopup, true);
    for (const Engine::Ref<Engine::GameObject>& object : m_jackpotEggObjects) SetActive(object, false);
    if (m_introMannequinInitializer) m_introMannequinInitializer->InitializeMannequins();
    if (Engine::Widgets::Label* headline = m_infoTopMessage.Get()) {
        headline->GameObject()->SetActive(true);
        headline->SetText(Localize("Tower-Of-Fortune-Intro-Message2"));
    }
}

Engine::Routine EntryView::IntroRoutine() {
    // Requested before the intro is built and polled for completion at the very end, so the wait
    // overlaps the animation. Without the service a completed task stands in and the final loop
    // ends at once.
    Runtime::Task<void> purchases =
        m_services.FetchBillingPurchases ? m_services.FetchBillingPurchases() : Runtime::CompletedTask();
    SetActive(m_gameContainer, false);

    if (IsTutorialActive()) {
        co_yield nullptr;
        if (m_services.ShowTutorialIntroPopup) {
            // The popup's callbacks may run after this screen is gone, so they hold a Ref and look
            // the screen up on each call instead of capturing this.
            Engine::Ref<EntryView> self(this);
            m_services.ShowTutorialIntroPopup(
                [self]() -> Runtime::Task<void> {
                    if (EntryView* screen = self.Get()) return screen->OnPlayButtonPressed();
                    return Runtime::CompletedTask();
                },
                [self] {
                    if (EntryView* screen = self.Get()) screen->BackAfterTween();
                });
        } else {
            Engine::Debug::LogError("The tower's tutorial intro cannot be shown.");
        }
    } else {
        SetActive(m_introPopup, true);
    }

    SetActive(m_animatedPig, true);
    SetActive(m_featherObjectsParent, m_config.FeatherRewardType == RewardModels::RewardType::Feathers);
    SetActive(m_rainbowFeatherObjectsParent, m_config.FeatherRewardType == RewardModels::RewardType::RainbowFeathers);
    const bool costumeEvent = m_runningCostumeEvent != nullptr;
    // Read once, so that the content objects and the choice of intro below agree with each other.
    const bool played = HasPlayedToFTutorial();
    // The first object shows during a hat event or for a player who has not played yet; the second
    // needs both the event and the played flag. A new player during an event sees only the first,
    // an experienced one sees both, and an experienced one without an event sees neither.
    if (!m_hatEventContent.empty()) SetActive(m_hatEventContent[0], costumeEvent || !played);
    if (m_hatEventContent.size() > 1) SetActive(m_hatEventContent[1], costumeEvent && played);
    if (costumeEvent && m_analyticsTracker) m_analyticsTracker->SendLiveEventStarted(m_runningCostumeEvent->Type);

    const bool towerMania = m_towerManiaFacade && m_towerManiaFacade->IsEventRunning();
    // The first match wins: hat event, then the tower event panel, then jackpot egg, then plain
    // intro. A player who has not played yet skips the hat and jackpot intros, and during the
    // tutorial the plain intro is left out because the tutorial popup takes its place.
    if (costumeEvent && played) {
        // The hat-event intro; its headline and event rows are drawn by the layout's own labels.
        Brask::Tezra::Events::LiveEventPtr currencyEvent =
            m_services.OpenCurrencyEvent ? m_services.OpenCurrencyEvent() : nullptr;
        if (currencyEvent && m_analyticsTracker) m_analyticsTracker->SendLiveEventStarted(currencyEvent->Type);
        SetupEventLabels(m_runningCostumeEvent, currencyEvent);
        SendAudio("WelcomePopup", false, WELCOME_SOUND_DELAY);
    } else if (towerMania) {
        ShowTowerManiaPanel();
    } else if (played && AFloorHoldsAJackpot()) {
        SetupJackpotEggIntro();
        SendAudio("WelcomePopup", false, WELCOME_SOUND_DELAY);
    } else if (!IsTutorialActive()) {
        ShowPlainIntro();
    }
    // Stands outside the chain above, so the event is reported even when the hat-event intro was
    // shown instead of its panel.
    if (towerMania && m_analyticsTracker) m_analyticsTracker->SendLiveEventStarted(EventType::TowerMania);

    if (Engine::Animator* animator = m_infoAnimator.Get()) animator->SetTrigger("Play");

    // The resume runs beside the intro. Nobody waits for it, so a failure is told here, and the
    // player is shown the intro the resume had hidden.
    Engine::Ref<EntryView> self(this);
    // The error callback can arrive after the screen has closed, so it logs first and touches the
    // screen only if the Ref still resolves. Cancellation is dropped without a log entry.
    Utility::Async::AsyncHelper::Forget(CheckAndStartWithSavedStateAsync(), {}, [self](std::exception_ptr error) {
        if (IsCancellation(error)) return;
        Engine::Debug::LogError(
            "The saved tower run could not be "
            "resumed: " +
            Describe(error));
        if (EntryView* screen = self.Get()) screen->ShowPlainIntro();
    });
    // Gives the animator a frame to act on the trigger before the length of its current state is
    // read.
    co_yield nullptr;

    // An info panel whose animator plays no controller has no animation to wait for.
    if (Engine::Animator* animator = m_infoAnimator.Get(); animator != nullptr && animator->LayerCount() > 0)
        co_yield Engine::WaitForSecondsRealtime{animator->GetCurrentAnimatorStateInfo(0).length};
    // Played once the info animation has run its length, or right away when there is none to wait
    // for.
    SendAudio("WhooshHigh", false, 0.0f);
    while (!purchases.IsCompleted()) co_yield nullptr;
}

// Restores a saved run and starts the tower from it. Each early return before the popup is hidden
// leaves the intro untouched. After each wait that is followed by more use of the screen, the Ref
// is checked again, because the members must not be touched once the screen is gone.
Runtime::Task<void> EntryView::CheckAndStartWithSavedStateAsync() {
    if (!m_config.UseSaveData || !m_services.SaveStateHandler) co_return;
    Tower::Persistence::SaveState::PersistenceSaveState saved;
    // Loading and validity must both succeed before anything on screen changes.
    if (!m_services.SaveStateHandler->TryLoad(saved) || !m_services.SaveStateHandler->HasValidSaveState()) co_return;
    SetActive(m_introPopup, false);
    Engine::Ref<EntryView> self(this);
    // The saved state is a local of this coroutine, so it stays alive across the waits and can
    // still be read after them.
    Runtime::Task<void> restoring = m_gameModel->StartTowerThroughSaveStateAsync(saved);
    co_await restoring;
    if (self.Get() == nullptr) co_return;  // the screen closed while the saved run was restored
    Runtime::Task<void> starting = StartAsync(true);
    co_await starting;
    // The hand only needs attention if a pig had already been drawn. The Ref is tested again
    // because the screen may have closed while the run was starting.
    if (!saved.PigHasBeenDrawnOnCurrentFloor || self.Get() == nullptr) co_return;
    // Stays -1 when the hand holds no pig. Otherwise it is the index of the first one, so a hand
    // with the pig in second place gives 1.
    int32_t pig = -1;
    for (int32_t i = 0; i < HandSize(); ++i) {
        if (std::dynamic_pointer_cast<Tower::Cards::PigCard>(HandCard(i))) {
            pig = i;
            break;
        }
    }
    if (pig < 0) co_return;
    // Saved after a continue: the pig of the new hand goes to the lift.
    if (saved.PigHasBeenSkippedOnCurrentFloor) {
        // The routine is wrapped as a task so that it can be awaited here; the index tells it
        // which card to leave in place.
        Runtime::Task<void> discarding = RunAsTask(MoveAllCardsBackExceptTheSelected(pig));
        co_await discarding;
    }
}
