/*
 * Drives the hub page of a gameplay event: it shows the board of tiles with its avatar, decides
 * whether the next level is free, paid or blocked, and starts the run. Init gathers the event, the
 * services and the view, then plays the result of the run just left and begins a repeating
 * refresh. GetPlayState is the shared decision behind the refresh, the Play press and the
 * analytics values. A press becomes a coroutine that may charge for the cooldown, prepares the run
 * and closes the popup before launching it. The guest birds variant reuses this flow with its own
 * texts, avatar and unlock rule.
 */
#include "events/content/gameplay/GUIGameplayEventContent.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "events/content/gameplay/GUIGameplayEventHubView.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/content/gameplay_event/GameplayEventCooldownController.h"
#include "events/content/popups/GUIEventPopupContexts.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/content/guest_birds/GUIGuestBirdsEventModule.h"
#include "events/core/gameplay/SkipCooldownHandler.h"
#include "game/birds/RunRecords.h"
#include "player/controller/PlayerEventRecords.h"
#include "rewards/core/IReward.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/events/GameplayCompletionScreen.h"
#include "ui/ports/flock/BirdLists.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Events::Content::Gameplay {

namespace {

namespace HubModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Turns a null pointer into a NullReferenceException, which Init catches and reports with its step
// number. The result is a reference into the object, so an owner must outlive its use.
template <class T>
T& GameplayHubRequire(const std::shared_ptr<T>& value) {
    if (!value) throw Runtime::NullReferenceException();
    return *value;
}

// An operation that is already done, for presses that start nothing, so the button layer has
// something to wait on.
std::shared_ptr<UI::UIOperation> GameplayHubFinished() { return std::make_shared<UI::FinishedOperation>(); }

}  // namespace

GUIGameplayEventContent::GUIGameplayEventContent() {
    // The string is the key that InvokeRepeating uses in Init, so both must be changed together or
    // the periodic refresh finds no method.
    RegisterInvokable("UpdatePlayButtonLogic", &GUIGameplayEventContent::UpdatePlayButtonLogic);
}

// Coroutines such as StartLevel and UpdateProgress hold their own copy of the m_alive flag and
// leave when they find it false after a wait. The handler is removed from the bus kept in
// m_eventBus, which is the one it was registered on.
GUIGameplayEventContent::~GUIGameplayEventContent() {
    *m_alive = false;
    if (m_eventBus && m_rewardConsumedHandler)
        m_eventBus->RemoveHandler<Player::RewardConsumedArgs>(*m_rewardConsumedHandler);
}

// Has to run before Init: with m_hasOwnServices set, Init neither builds the default services nor
// sets up the tile manager's board.
void GUIGameplayEventContent::SetServices(GameplayEventHubServices services) {
    m_services = std::move(services);
    m_hasOwnServices = true;
}

void GUIGameplayEventContent::SetView(std::shared_ptr<IGameplayEventHubView> view) { m_view = std::move(view); }

// Without a localization service the key itself is returned, so labels show their keys instead of
// failing.
std::string GUIGameplayEventContent::Localize(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

// Sets the page up in an order that matters: services before labels, labels before avatar, avatar
// before progress animation, and price before the first refresh. Other exceptions than a null
// reference leave this method unchanged.
void GUIGameplayEventContent::Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
                                   IEventContentContainerView& container) {
    // The catch at the end puts this counter in its message, so a null reference can be traced to
    // one block of the setup.
    m_initStep = 0;
    try {
        Step();
        const auto& source = GameplayHubRequire(context.Event);
        // The event is converted once to its gameplay form and shared as const; coroutines copy
        // the pointer to keep it valid across their waits.
        m_event = std::make_shared<const GameplayHubEvent>(source.ToEvent<HubModels::GameplayEventConfiguration>());
        const auto& configuration = GameplayHubRequire(m_event->Configuration());
        // Without a player there is nothing to show yet.
        const bool hasPlayer = m_hasOwnServices ? !m_services.HasPlayerController || m_services.HasPlayerController()
                                                : GameplayEventHubHasPlayer();
        // This early return does not set m_opened, which is how the guest birds Init knows that it
        // must not touch the view.
        if (!hasPlayer) return;

        Step();
        m_popup = &container;
        m_layer = std::move(layer);
        // A view given through SetView wins; the component lookup needs a game object and is only
        // the fallback.
        if (!m_view && GameObject() != nullptr)
            m_view = GUIGameplayEventHubView::Share(GetComponent<GUIGameplayEventHubView>());
        if (!m_hasOwnServices) {
            m_services = MakeGameplayEventHubServices(GameplayEventHubScene{
                m_event, m_layer, m_tileManager.Get(), m_completionScreenParent.Get(), m_completionScreenTemplate});
            if (auto* tiles = m_tileManager.Get()) {
                // A board that fails to set up is logged and the rest of the hub still opens, so
                // this exception must not reach the outer catch.
                try {
                    tiles->Init(*m_event);
                } catch (const Runtime::Exception& error) {
                    Engine::Debug::LogError(std::string("The gameplay event's board could not be set up: ") +
                                            error.what());
                }
            }
        }
        if (auto* info = m_infoPopupHandler.Get()) info->Initialize(m_layer, m_event);

        Step();
        // Data, ServerTime and the view are used without checks from here on, so they are required
        // now. The other services are optional and tested where they are used.
        GameplayHubRequire(m_services.Data);
        GameplayHubRequire(m_services.ServerTime);
        GameplayHubRequire(m_view);

        Step();
        // When no presenter is made, ShowGemsInventoryBar switches the bar on the view directly.
        if (m_services.MakeGemsBarPresenter) m_GemsInventoryBarPresenter = m_services.MakeGemsBarPresenter();

        Step();
        m_popup->DisableBackButton();
        for (const auto* label :
             {&m_hatEventCountdownLabel, &m_gameplayEventCountdownLabel, &m_featherMeterCountdownLabel}) {
            if (Engine::Widgets::Label* held = label->Get()) m_popup->RegisterCountdownLabel(held);
        }

        Step();
        m_view->SetEventCompleted(IsEventCompleted());

        Step();
        // These flags can overlap, since they come from type tests on one configuration. Later
        // branches test costume first and anniversary second, so that order decides for an event
        // that matches several.
        m_isToFCostumeEvent = m_event->Is<HubModels::ITOFCostumeEventConfiguration>();
        m_isCostumeEvent = m_event->Is<HubModels::ICostumeEventConfiguration>();
        m_isSingleBirdEvent = m_event->Is<HubModels::GameplaySingleBirdEventConfiguration>();
        m_isAnniversaryEvent = m_event->Is<HubModels::TenthAnniversaryEventConfiguration>();
        m_isFeatherMeterEvent = m_event->Is<HubModels::GamePlayFeatherMeterEventConfiguration>();
        // For costume events this also fills m_hatSetId, which the avatar, the ownership check and
        // the run metadata read later, so it has to come before them.
        SetEventLabels();
        if (m_services.MakeBadgePresenter) {
            if (UI::INotificationBadgeView* tab = m_view->TabBadgeView())
                m_tabNotificationBadgePresenter =
                    m_services.MakeBadgePresenter(UI::NotificationBadgeType::EventAdventureTab, tab);
            if (UI::INotificationBadgeView* play = m_view->PlayBadgeView())
                m_playNotificationBadgePresenter =
                    m_services.MakeBadgePresenter(UI::NotificationBadgeType::PlayEventAdventure, play);
        }
        UpdateNotificationBadges();

        Step();
        // The same configuration is viewed through its replayable type, which the skip price and
        // the skip handler take. The cast shares ownership with the event's configuration.
        auto shared = m_event->Configuration();
        m_replayableGameplayEventConfiguration =
            std::dynamic_pointer_cast<const HubModels::ReplayableGameplayEventConfiguration>(
                std::shared_ptr<const HubModels::GameplayEventConfiguration>(shared));
        if (!m_replayableGameplayEventConfiguration) {
            Engine::Debug::LogWarning(
                Runtime::Format("[GUIEventPopup] Event {0} is a replayable event.", m_event->Id().ToString()));
            // An event of another type gets a configuration with a zero price and skipping
            // disabled, so the member is never left null after this step.
            auto stand = std::make_shared<HubModels::GameplaySingleBirdEventConfiguration>();
            stand->SkipCooldownGemPrice = {0};
            stand->EnableSkipCooldown = false;
            m_replayableGameplayEventConfiguration = std::move(stand);
        }
        (void)configuration;

        Step();
        // Written before the module is initialised, because the module receives this same context.
        context.IsAnniversaryEvent = m_isAnniversaryEvent;
        const std::string moduleTemplate = GetCorrectModuleTemplate();
        // An empty template name means no module, and a module that is already present is kept
        // rather than created twice. Either way, the one that exists is initialised below.
        if (!moduleTemplate.empty() && !m_eventModule) {
            m_eventModule =
                Engine::Templates::InstantiateComponent<GUIEventModule>(moduleTemplate, m_EventModuleContainer.Get());
        }
        if (GUIEventModule* module = m_eventModule.Get()) module->Init(context, m_layer, *m_popup);

        Step();
        // Registers once even if Init runs again. The bus is stored separately so that the
        // destructor does not depend on m_services still naming the same one.
        if (m_services.EventBus && !m_rewardConsumedHandler) {
            m_eventBus = m_services.EventBus;
            auto alive = m_alive;
            m_rewardConsumedHandler = m_eventBus->RegisterHandler<Player::RewardConsumedArgs>(
                std::function<void(const Player::RewardConsumedArgs&)>(
                    [this, alive](const Player::RewardConsumedArgs& args) {
                        // The lambda owns a copy of the flag, so it can be tested even when the
                        // hub itself has been destroyed.
                        if (*alive) OnRewardConsumed(args);
                    }));
        }

        Step();
        SetupAvatar();

        Step();
        // The button handlers go through a Ref instead of a raw pointer: a press that arrives
        // after the hub is gone gets a finished operation.
        Engine::Ref<GUIGameplayEventContent> self(this);
        m_view->SetButtonHandlers(
            m_layer,
            [self]() -> std::shared_ptr<UI::UIOperation> {
                GUIGameplayEventContent* hub = self.Get();
                return hub != nullptr ? hub->PlayButtonPressed() : GameplayHubFinished();
            },
            [self]() -> std::shared_ptr<UI::UIOperation> {
                GUIGameplayEventContent* hub = self.Get();
                return hub != nullptr && hub->m_popup != nullptr ? hub->m_popup->BackAfterTween()
                                                                 : GameplayHubFinished();
            });

        Step();
        // The presence of a start screen context is what marks a return from a run. It is tested
        // first in the next line, which would otherwise dereference null.
        m_hasReturnedFromGameplayRun = context.StartScreenContext != nullptr;
        m_returnedWithWin = m_hasReturnedFromGameplayRun && context.StartScreenContext->CompletedLevel;
        m_goToPopupOrigin = context.GoToPopupOrigin;
        SetupTabs();
        const int32_t tileCount = static_cast<int32_t>(m_event->Configuration()->TilesOrEmpty().size());
        // The avatar is placed by claimed levels, before progress is animated. With 3 levels
        // completed, 2 claimed and 5 tiles it stands on index 2, and UpdateProgress then jumps it
        // from 2 to 3.
        if (tileCount > 0) {
            m_view->PlaceAvatar(
                AvatarTileIndex(m_services.Data->CompletedLevels(), m_services.Data->ClaimedLevels(), tileCount));
        }
        SetBackground();
        // The animation of the run just left starts before the first refresh, which then hides Play.
        if (m_hasReturnedFromGameplayRun) {
            // Init does not wait for either animation; m_animationIsPlaying tells the refresh that
            // one is running.
            if (m_returnedWithWin) {
                auto progress = UpdateProgress();
                (void)progress;
            } else {
                auto fall = PlayFallAnimation();
                (void)fall;
            }
        }
        // The price must be known before the refresh below, because GetPlayState uses it to tell a
        // paid replay from a plain cooldown.
        InitializeCoolDownPrice();

        Step();
        UpdatePlayButtonLogic();
        // Cooldown text, button face and badges depend on the passing server time, so they are
        // recomputed periodically and not only on events.
        if (GameObject() != nullptr) InvokeRepeating("UpdatePlayButtonLogic", 1.0f, 1.0f);

        Step();
        if (GetPlayState() == PlayState::PaidReplay) ShowGemsInventoryBar(true);
        // Set last, so it stands for a setup that ran through every step.
        m_opened = true;
    } catch (const Runtime::NullReferenceException&) {
        throw Runtime::NullReferenceException("GUIGameplayEventContent.Init(), last step executed: " +
                                              std::to_string(m_initStep));
    }
}

// Releases UpdateProgress, which checks this flag frame by frame so that the avatar does not move
// during the intro tweens.
void GUIGameplayEventContent::Show() { m_waitingForIntroTweens = false; }

// Either presenter may be null, when there is no presenter factory or the view has no badge in
// that place.
void GUIGameplayEventContent::UpdateNotificationBadges() {
    for (const auto* presenter : {&m_tabNotificationBadgePresenter, &m_playNotificationBadgePresenter}) {
        if (*presenter) (*presenter)->UpdateVisibility();
    }
}

void GUIGameplayEventContent::ShowGemsInventoryBar(bool shown) {
    if (!m_GemsInventoryBarPresenter) {
        m_view->ShowGemsBar(shown);
        return;
    }
    if (shown) m_GemsInventoryBarPresenter->Show(true, this);
    else m_GemsInventoryBarPresenter->Hide(true, this);
}

// Without a sprite service or a sprite, the background already on the view stays.
void GUIGameplayEventContent::SetBackground() {
    if (!m_services.EventSprite) return;
    if (auto sprite = m_services.EventSprite(HubModels::GameplayEventConfiguration::POPUP_BACKGROUND_KEY))
        m_view->SetBackground(std::move(sprite));
}

// Costume events use template 0 and all others template 1. If the list is too short the name is
// empty, and Init then creates no module.
std::string GUIGameplayEventContent::GetCorrectModuleTemplate() {
    const size_t index = m_isCostumeEvent ? 0 : 1;
    return index < m_moduleTemplates.size() ? m_moduleTemplates[index] : std::string();
}

// Only a consumed costume can change what the costume module shows, so other rewards and other
// modules are ignored.
void GUIGameplayEventContent::OnRewardConsumed(const Player::RewardConsumedArgs& args) {
    if (!args.Reward || args.Reward->RewardType() != GameServer::Common::Models::Rewards::RewardType::Costume) return;
    if (auto* module = dynamic_cast<GUICostumeEventModule*>(m_eventModule.Get())) module->Reload();
}

// Picks header and top message by event kind. An event that matches no branch and has no header
// key leaves both texts on the view untouched.
void GUIGameplayEventContent::SetEventLabels() {
    const auto& configuration = *m_event->Configuration();
    if (m_isCostumeEvent) {
        auto costume = std::dynamic_pointer_cast<const HubModels::ICostumeEventConfiguration>(
            std::shared_ptr<const HubModels::GameplayEventConfiguration>(m_event->Configuration()));
        // Besides feeding the header below, this stored id is the key for the later costume
        // ownership checks.
        if (costume) m_hatSetId = costume->HatSetId();
        const std::string setHeader =
            m_services.LocalizedSetEventHeader ? m_services.LocalizedSetEventHeader(m_hatSetId) : Localize(m_hatSetId);
        // A header key in the configuration replaces the generic header; only the generic one is
        // formatted with the set's name.
        m_view->SetHeader(configuration.AdventureHeaderLocalizationKey.empty()
                              ? Runtime::Format(Localize("Mini-Map-Header"), setHeader)
                              : Localize(configuration.AdventureHeaderLocalizationKey));
        m_view->SetTopMessage(Runtime::Format(Localize("Mini-Map-Description3"), LocalizedSetName()));
    } else if (m_isAnniversaryEvent) {
        m_view->SetHeader(Localize(configuration.AdventureHeaderLocalizationKey));
        m_view->SetTopMessage(configuration.BottomMessageLocalizationKey().empty()
                                  ? std::string()
                                  : Localize(configuration.BottomMessageLocalizationKey()));
    } else if (m_isFeatherMeterEvent) {
        // In this branch the adventure header key supplies the top message, formatted with the
        // possessive form of the bird's name. A configuration without a bird falls back to an
        // empty identifier.
        auto bird = std::dynamic_pointer_cast<const HubModels::GameplaySingleBirdEventConfiguration>(
            std::shared_ptr<const HubModels::GameplayEventConfiguration>(m_event->Configuration()));
        m_view->SetHeader(Localize(configuration.HeaderLocalizationKey()));
        m_view->SetTopMessage(
            Runtime::Format(Localize(configuration.AdventureHeaderLocalizationKey),
                            Localize(m_services.PossessiveKeyForBird
                                         ? m_services.PossessiveKeyForBird(bird ? bird->BirdIdentifier : std::string())
                                         : std::string())));
    } else if (!configuration.HeaderLocalizationKey().empty()) {
        m_view->SetHeader(Localize(configuration.HeaderLocalizationKey()));
        m_view->SetTopMessage(std::string());
    }
}

// Tests the kinds in the same order as the labels: costume, then anniversary, then single bird.
// Other kinds create no avatar here.
void GUIGameplayEventContent::SetupAvatar() {
    if (m_isCostumeEvent) {
        const std::string bird = m_services.BirdOnTiles ? m_services.BirdOnTiles(m_hatSetId) : std::string();
        // The set id is passed on only when the player owns the part of the set for this bird;
        // otherwise the avatar is created without a costume.
        const bool owned = m_services.OwnsBirdPartOfSet && m_services.OwnsBirdPartOfSet(m_hatSetId, bird);
        m_view->CreateAvatar(owned, owned ? m_hatSetId : std::string(), bird, false);
    } else if (m_isAnniversaryEvent) {
        m_view->CreateAvatar(false, std::string(), "DarEzid", false);
    } else if (m_isSingleBirdEvent) {
        auto single = std::dynamic_pointer_cast<const HubModels::GameplaySingleBirdEventConfiguration>(
            std::shared_ptr<const HubModels::GameplayEventConfiguration>(m_event->Configuration()));
        const std::string bird = single ? single->BirdIdentifier : std::string();
        const bool hasCard = m_services.HasBirdCard && m_services.HasBirdCard(bird);
        const bool guest = m_services.IsGuestBird && m_services.IsGuestBird(bird);
        // A guest bird needs both a card and a state other than Locked to appear without the cage;
        // other birds need only the card. So a guest bird with a card in the Idle state is free,
        // and one without a card is caged whatever its state.
        const bool cage =
            guest ? (!hasCard || (m_services.GuestBirdState &&
                                  m_services.GuestBirdState(bird) == Saga::GuestBirdSelectionCardState::Locked))
                  : !hasCard;
        m_view->CreateAvatar(true, std::string(), bird, cage);
    }
}

Runtime::Task<void> GUIGameplayEventContent::RunCompletionScreen(
    std::shared_ptr<IGUIGameplayCompletionScreen> screen,
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event) {
    if (!screen) {
        Engine::Debug::LogError("The gameplay event has no completion screen; the end of the board is not shown.");
        co_return;
    }
    // The screen's exit ends the wait, and so does the screen's end without one: its callback
    // holds the only signal, which completes when it goes.
    struct CompletionScreenExit {
        Runtime::TaskCompletionSource<void> source;
        // Uses the Try form because a normal exit has already set the result by the time this
        // runs.
        ~CompletionScreenExit() { source.TrySetResult(); }
    };
    auto exit = std::make_shared<CompletionScreenExit>();
    // The task is taken while the local pointer still exists, since the pointer is given up before
    // the wait.
    auto done = exit->source.Task();
    screen->SetExited([exit] { exit->source.TrySetResult(); });
    // Needed for the destructor to signal at all: a reference kept in this coroutine would hold
    // the source alive during the wait, and a screen that vanished without exiting would leave it
    // waiting forever.
    exit.reset();
    // Comes after SetExited, so an exit raised during Init already finds its callback.
    screen->Init(nullptr, std::move(event));
    // Drops this coroutine's own hold on the screen, so that waiting does not prolong the screen's
    // life.
    screen.reset();
    co_await done;
}

// Claimed levels double as the tile index, limited to the board: with 5 tiles, 2 claimed gives 2
// and 5 claimed gives 4. With nothing completed, or no tiles, the avatar stands at 0.
int32_t GUIGameplayEventContent::AvatarTileIndex(int32_t completedLevels, int32_t claimedLevels, int32_t tileCount) {
    if (completedLevels == 0 || tileCount <= 0) return 0;
    return std::clamp(claimedLevels, 0, tileCount - 1);
}

void GUIGameplayEventContent::InitializeCoolDownPrice() {
    // Stays at -1 when any part needed for pricing is absent; GetPlayState treats every price
    // below 1 as not for sale.
    m_cooldownPrice = -1;
    if (m_services.ReplayableData && m_replayableGameplayEventConfiguration && m_services.SkipPriceProvider) {
        m_cooldownPrice =
            m_services.SkipPriceProvider->Get(*m_services.ReplayableData, *m_replayableGameplayEventConfiguration);
    }
    m_view->SetCooldownPrice(m_cooldownPrice);
}

// The comparison is strict, so the cooldown is over at the very moment the server time reaches it.
bool GUIGameplayEventContent::IsOnLevelCooldown() const {
    return m_services.Data->PlayCooldown() > m_services.ServerTime->Now();
}

// Compares claimed, not completed, levels with the tile count: of 5 tiles, 4 claimed is unfinished
// and 5 is finished. A missing configuration counts as 0 tiles and therefore as completed.
bool GUIGameplayEventContent::IsEventCompleted() const {
    const auto configuration = m_event ? m_event->Configuration() : nullptr;
    const size_t tiles = configuration ? configuration->TilesOrEmpty().size() : 0;
    return m_services.Data->ClaimedLevels() >= static_cast<int32_t>(tiles);
}

// Eligibility is tested first, so a blocked player sees Disabled whatever the cooldown. For an
// eligible player on cooldown, a price of 5 gives PaidReplay and a price of 0 or -1 gives
// CoolDown. The eligibility test can also change texts and trigger bird animations, so this is not
// a pure query.
PlayState GUIGameplayEventContent::GetPlayState() {
    if (!CanPlayGameplayEvent()) return PlayState::Disabled;
    if (!IsOnLevelCooldown()) return PlayState::FreeToPlay;
    if (m_cooldownPrice < 1) return PlayState::CoolDown;
    return PlayState::PaidReplay;
}

std::string GUIGameplayEventContent::LocalizedSetName() const {
    return m_services.LocalizedSetName ? m_services.LocalizedSetName(m_hatSetId) : Localize(m_hatSetId);
}

// The stored id is read by CheckPlayEligibility to open the advisor for this bird;
// CanPlayGameplayEvent clears it once the bird is playable.
void GUIGameplayEventContent::SetLockedBirdTexts(const std::string& birdId) {
    const std::string name = m_services.LocalizedBirdName ? m_services.LocalizedBirdName(birdId) : Localize(birdId);
    m_view->SetTopMessage(Runtime::Format(Localize("Adventure-Bird-Subheader"), name));
    m_lockedBirdId = birdId;
}

// Runs on each refresh, so it looks at the current state before triggering, to avoid restarting an
// animation already shown. It stays out of the way during progress animations and during the
// cooldown, when SetBirdAnimation poses the bird.
void GUIGameplayEventContent::NudgeLockedBird(bool locked) {
    if (m_animationIsPlaying || IsOnLevelCooldown()) return;
    if (locked) {
        if (!m_view->IsMainBirdInState("LockedState") && !m_view->IsMainBirdInState("Sadness") &&
            !m_view->IsMainBirdInState("Sadness2")) {
            m_view->TriggerMainBird("Locked");
        }
    } else if (!m_view->IsMainBirdInState("Sleeping")) {
        m_view->TriggerMainBird("Sleep");
    }
}

bool GUIGameplayEventContent::CanPlayGameplayEvent() {
    if (m_isCostumeEvent) return m_services.OwnsAnyCostumeOfSet && m_services.OwnsAnyCostumeOfSet(m_hatSetId);
    // The cooldown itself makes an anniversary event ineligible, so GetPlayState reports Disabled
    // during it and offers no paid replay.
    if (m_isAnniversaryEvent) return !IsOnLevelCooldown();
    if (m_isSingleBirdEvent) {
        auto single = std::dynamic_pointer_cast<const HubModels::GameplaySingleBirdEventConfiguration>(
            std::shared_ptr<const HubModels::GameplayEventConfiguration>(m_event->Configuration()));
        const std::string bird = single ? single->BirdIdentifier : std::string();
        const bool hasCard = m_services.HasBirdCard && m_services.HasBirdCard(bird);
        if (m_services.IsGuestBird && m_services.IsGuestBird(bird)) {
            // When no state can be asked for, the guest bird is taken as locked, so a missing
            // service never opens the level.
            const auto state =
                m_services.GuestBirdState ? m_services.GuestBirdState(bird) : Saga::GuestBirdSelectionCardState::Locked;
            if (hasCard && (state == Saga::GuestBirdSelectionCardState::Idle ||
                            state == Saga::GuestBirdSelectionCardState::Active)) {
                // Clears what an earlier refresh wrote while the bird was locked, so that neither
                // the text nor the advisor id outlives the unlocking.
                m_view->SetTopMessage(std::string());
                m_lockedBirdId.clear();
                return true;
            }
            // A guest bird with a card can still be in a state that is not Locked, Idle or Active.
            // It is refused too, but is sent to sleep and gets no locked text.
            const bool locked = !hasCard || state == Saga::GuestBirdSelectionCardState::Locked;
            if (locked) SetLockedBirdTexts(bird);
            NudgeLockedBird(locked);
            return false;
        }
        if (m_services.IsCoreBird && m_services.IsCoreBird(bird)) {
            if (hasCard) {
                m_view->SetTopMessage(std::string());
                m_lockedBirdId.clear();
                return true;
            }
            SetLockedBirdTexts(bird);
            return false;
        }
        // A bird that is neither guest nor core cannot be played, even if the player holds its
        // card.
        return false;
    }
    return false;
}

void GUIGameplayEventContent::SetBirdAnimation() {
    if (IsOnLevelCooldown()) {
        // The stars circle a bird that has already fallen or hit; else the bird hits first.
        if (m_view->IsMainBirdInState(FALL) || m_view->IsMainBirdInState(ADVENTURE_IMPACT)) {
            m_view->TriggerStarEffect("First");
        } else {
            m_view->TriggerMainBird(ADVENTURE_IMPACT);
            m_view->TriggerStarEffect("Continue");
        }
        return;
    }
    // Brings the bird out of its impact pose once the cooldown has ended, unless an animation is
    // still using it.
    if (!m_animationIsPlaying && m_view->IsMainBirdInState(ADVENTURE_IMPACT)) m_view->TriggerMainBird("CardDeselected");
    m_view->SetBirdEffectActive(false);
}

// One full refresh, called by Init and then by the repeating timer. GetPlayState runs first
// because it may update the locked texts and nudge the bird before SetBirdAnimation reads the
// bird's state.
void GUIGameplayEventContent::UpdatePlayButtonLogic() {
    if (!m_event || !m_view) return;
    const PlayState state = GetPlayState();
    m_view->ShowPlayFace(state);
    SetBirdAnimation();
    if (IsOnLevelCooldown()) {
        m_view->SetCooldownTimerText(
            UI::GUIHelper::GetDesignedStringForOffer(m_services.Data->PlayCooldown() - m_services.ServerTime->Now()));
    }
    UpdateNotificationBadges();
    const auto& tiles = m_event->Configuration()->TilesOrEmpty();
    const int32_t completed = m_services.Data->CompletedLevels();
    // The number of completed levels is also the index of the next tile. With 5 tiles, 2 completed
    // looks at tiles[2]; 5 completed is past the end and hides Play, as does a tile without run
    // settings.
    const bool levelTile = completed >= 0 && completed < static_cast<int32_t>(tiles.size()) &&
                           tiles[static_cast<size_t>(completed)].RunSettings.has_value();
    m_view->SetPlayButtonVisible(!m_animationIsPlaying && levelTile);
}

Analytics::PopupMetadata GUIGameplayEventContent::OnPopupOpenMetadata() {
    Analytics::PopupMetadata metadata;
    const PlayState state = GetPlayState();
    switch (state) {
        case PlayState::FreeToPlay:
            metadata.emplace_back("status", "free");
            metadata.emplace_back("entry_value", "0");
            break;
        case PlayState::PaidReplay:
            metadata.emplace_back("status", "paid");
            metadata.emplace_back("entry_value", std::to_string(m_cooldownPrice));
            break;
        // Disabled and CoolDown are reported alike, since neither lets the player enter.
        default:
            metadata.emplace_back("status", "disabled");
            metadata.emplace_back("entry_value", "null");
            break;
    }
    metadata.emplace_back("active_tab", m_gameplayEventTabActive ? "Adventure" : "Hat-Event");
    return metadata;
}

Analytics::PopupMetadata GUIGameplayEventContent::OnPopupCloseMetadata() {
    Analytics::PopupMetadata metadata;
    metadata.emplace_back("status", m_didStartLevel ? "success " : "closed ");
    metadata.emplace_back("entry_value",
                          GetPlayState() == PlayState::FreeToPlay ? "0" : std::to_string(m_cooldownPrice));
    metadata.emplace_back("active_tab", m_gameplayEventTabActive ? "Adventure" : "Hat-Event");
    return metadata;
}

// PlayButtonPressed calls this on a Disabled press to explain the refusal: an advisory naming the
// costume set, or the advisor for the locked bird recorded by SetLockedBirdTexts.
bool GUIGameplayEventContent::CheckPlayEligibility() {
    if (m_isCostumeEvent && !(m_services.OwnsAnyCostumeOfSet && m_services.OwnsAnyCostumeOfSet(m_hatSetId))) {
        if (m_services.Advise) {
            m_services.Advise(Runtime::Format(Localize("Mini-Map-Advisory-Bird2"), LocalizedSetName()), 2.0f, true);
        }
        return false;
    }
    if (m_isSingleBirdEvent && !m_lockedBirdId.empty()) {
        if (m_services.ShowLockedBirdAdvisor) m_services.ShowLockedBirdAdvisor(m_lockedBirdId);
    }
    return true;
}

std::shared_ptr<UI::UIOperation> GUIGameplayEventContent::PlayButtonPressed() {
    // An event can end while the popup is open, so the end date is checked at the press and the
    // popup closes instead of starting a level.
    if (m_services.ServerTime->Now() > m_event->EndDate) return m_popup->BackAfterTween();
    const PlayState state = GetPlayState();
    if (state == PlayState::Disabled) {
        CheckPlayEligibility();
        return GameplayHubFinished();
    }
    return StartFromPress(state);
}

// Returns the operation at once while the flow continues behind it; RunPressFlow finishes the
// operation later. A press in the CoolDown state reaches the end and starts nothing.
std::shared_ptr<UI::UIOperation> GUIGameplayEventContent::StartFromPress(PlayState state) {
    // Completed levels give the tile to play: 2 completed starts index 2, the third tile. Negative
    // counts are raised to 0.
    const int32_t tileIndex = std::max(m_services.Data->CompletedLevels(), 0);
    if (m_popup->OnSwitchStates()) m_popup->OnSwitchStates()();
    auto op = std::make_shared<UI::AsyncOperation>();
    if (state == PlayState::FreeToPlay) {
        auto flow = RunPressFlow(StartLevel(op, tileIndex), op);
        (void)flow;
        return op;
    }
    if (state == PlayState::PaidReplay) {
        auto flow = RunPressFlow(TryReplayLevel(op, tileIndex), op);
        (void)flow;
        return op;
    }
    return GameplayHubFinished();
}

// Guarantees that the press is released however the flow ends, also by an exception or an early
// return. A successful StartLevel has already marked the operation, so MarkAsFinished must accept
// a second call. Nothing here touches the hub after the wait, because it may be gone.
Runtime::Task<void> GUIGameplayEventContent::RunPressFlow(Runtime::Task<void> flow,
                                                          std::shared_ptr<UI::AsyncOperation> op) {
    try {
        co_await flow;
    } catch (...) {
        Engine::Debug::LogError("Starting the gameplay event's level failed; the Play press is released.");
        Engine::Debug::LogException(std::current_exception());
    }
    op->MarkAsFinished();
}

Runtime::Task<bool> GUIGameplayEventContent::GetCooldownHandleResult() {
    auto data = m_services.ReplayableData;
    auto configuration = m_replayableGameplayEventConfiguration;
    // With no replay data or configuration there is no cooldown to pay off, so the start is
    // allowed.
    if (!data || !configuration) co_return true;
    // Confirmation is optional: without the service the skip goes ahead unasked, while a declined
    // confirmation stops it before the handler runs.
    if (m_services.ConfirmSpending) {
        auto confirmation = m_services.ConfirmSpending(data, configuration);
        const bool confirmed = co_await confirmation;
        if (!confirmed) co_return false;
    }
    auto handler = m_services.SkipHandler;
    // Refusing here keeps a paid replay from starting without payment when nothing can carry out
    // the skip.
    if (!handler) {
        Engine::Debug::LogError("There is no cooldown skip handler; the paid replay is refused.");
        co_return false;
    }
    auto skip = handler->Handle(data, configuration);
    co_return co_await skip;
}

Runtime::Task<void> GUIGameplayEventContent::TryReplayLevel(std::shared_ptr<UI::AsyncOperation> op, int32_t tileIndex) {
    m_didStartLevel = true;
    // Copied before the wait, since the member could no longer be read if the hub were destroyed
    // meanwhile.
    auto alive = m_alive;
    auto handled = GetCooldownHandleResult();
    const bool mayStart = co_await handled;
    if (!*alive) co_return;
    if (mayStart) {
        auto start = StartLevel(op, tileIndex);
        co_await start;
    } else {
        op->MarkAsFinished();
    }
}

Runtime::Task<void> GUIGameplayEventContent::StartLevel(std::shared_ptr<UI::AsyncOperation> op, int32_t tileIndex) {
    m_didStartLevel = true;
    auto alive = m_alive;
    // Event and services are copied into the coroutine so that they stay valid after the popup
    // closes and the hub may be gone.
    auto event = m_event;
    auto services = m_services;
    if (services.ShowLoadingScreen) {
        auto loading = services.ShowLoadingScreen();
        co_await loading;
        if (!*alive) co_return;
    }
    // Both exceptions below end up in RunPressFlow, which logs them and releases the button.
    if (!services.PrepareRun) throw Runtime::InvalidOperationException("The gameplay event has no run generator.");
    std::shared_ptr<GameStates::StartEventRunInfo> runInfo = services.PrepareRun(event, tileIndex);
    if (!runInfo) throw Runtime::InvalidOperationException("The gameplay event's tile has no run.");
    if (services.MakeLeaveHandler) runInfo->RunLeaveHandler = services.MakeLeaveHandler(event);

    if (m_isCostumeEvent) runInfo->Metadata["OverrideBirdBackCostumeSetId"] = m_hatSetId;
    // Worked out before the cooldown controller is given the same data below, because the answer
    // depends on the cooldown found there. With a price of 5 and a running cooldown the run
    // records 5; without a cooldown it records 0 and gets no gem entry.
    const int32_t paidPrice = m_cooldownPrice > 0 && IsOnLevelCooldown() ? m_cooldownPrice : 0;
    runInfo->Metadata["PaidPrice"] = paidPrice;
    if (paidPrice > 0) {
        runInfo->Metadata["accumulatedGemsSpent"] =
            std::vector<Run::LevelGemsSpentEntry>{Run::LevelGemsSpentEntry("Skip_time", paidPrice, 0)};
    }

    if (services.CooldownController) services.CooldownController->SetPlayCooldownForEvent(*event, *services.Data);
    // The run starts only after the popup has closed. From this wait on only local copies are
    // used, so no check of the alive flag is needed.
    auto back = m_popup->BackAfterTweenAsync();
    co_await back;
    if (services.PlayEventRun) services.PlayEventRun(runInfo);
    op->MarkAsFinished();
}

Runtime::Task<void> GUIGameplayEventContent::PlayFallAnimation() {
    auto alive = m_alive;
    // Hides Play and stops the locked-bird nudge until the fall is over. Without a wait service it
    // is cleared again at once.
    m_animationIsPlaying = true;
    m_view->TriggerMainBird(FALL);
    if (m_services.WaitRealtime) {
        auto wait = m_services.WaitRealtime(m_fallAnimationLength);
        co_await wait;
        if (!*alive) co_return;
    }
    m_animationIsPlaying = false;
}

// Walks the avatar over each level completed but not yet claimed and claims them one by one. With
// 2 claimed, 3 completed and 5 tiles it fades tile 2, jumps to 3 and claims 3, then unlocks the
// tabs. With 4 completed it goes on to index 4, the last tile, and the completion screen follows.
Runtime::Task<void> GUIGameplayEventContent::UpdateProgress() {
    auto alive = m_alive;
    auto data = m_services.Data;
    auto services = m_services;
    const int32_t tileCount = static_cast<int32_t>(m_event->Configuration()->TilesOrEmpty().size());
    // Nothing new to show, so it leaves before locking the tabs or hiding Play.
    if (data->CompletedLevels() == 0 || data->ClaimedLevels() >= data->CompletedLevels()) co_return;
    m_lockTabs = true;
    m_animationIsPlaying = true;
    while (m_waitingForIntroTweens && services.WaitFrame) {
        auto frame = services.WaitFrame();
        co_await frame;
        if (!*alive) co_return;
    }
    auto op = std::make_shared<UI::AsyncOperation>();
    // The operation is tracked only after the intro wait, so it covers the board animation and the
    // completion screen.
    if (services.TrackOperation) services.TrackOperation(op);
    // However the animation ends, the layer is given back.
    struct Release {
        std::shared_ptr<UI::AsyncOperation> op;
        ~Release() { op->MarkAsFinished(); }
    } release{op};

    // Capped at the tile count, so that a larger completed count cannot index past the board.
    const int32_t completed = std::min(data->CompletedLevels(), tileCount);
    for (int32_t i = std::max(data->ClaimedLevels(), 0); i < completed; ++i) {
        if (services.FadeTile) services.FadeTile(i);
        if (i + 1 < tileCount) {
            if (services.PlaySound) services.PlaySound("Menu/LevelSelect", 0.7f);
            m_view->JumpAvatar(i, i + 1, 0.7f);
            if (services.WaitRealtime) {
                auto wait = services.WaitRealtime(1.2f);
                co_await wait;
                if (!*alive) co_return;
            }
            // Written before the claim is awaited, so the progress is already in the shared data
            // if the hub goes away during that wait.
            data->ClaimedLevels() = i + 1;
            m_view->SetEventCompleted(IsEventCompleted());
            if (services.ClaimTile) {
                auto claim = services.ClaimTile(i + 1);
                co_await claim;
                if (!*alive) co_return;
            }
        } else {
            // The last tile has no successor, so there is no jump and no ClaimTile call, only the
            // count that can mark the event completed.
            data->ClaimedLevels() = i + 1;
            m_view->SetEventCompleted(IsEventCompleted());
        }
    }
    // The end sequence begins once the claimed count reaches the last tile's index: on 5 tiles, 3
    // claimed stops here and 4 continues.
    if (data->ClaimedLevels() < tileCount - 1) {
        m_lockTabs = false;
        m_animationIsPlaying = false;
        co_return;
    }
    if (services.ClearAllNotifications) services.ClearAllNotifications();
    if (services.FadeTile && tileCount > 0) services.FadeTile(tileCount - 1);
    if (services.ShowCompletionScreen) {
        auto screen = services.ShowCompletionScreen();
        co_await screen;
        if (!*alive) co_return;
    }
    // Tabs and Play stay blocked until the completion screen's task has ended, so the player
    // cannot move away beneath it.
    m_lockTabs = false;
    m_animationIsPlaying = false;
}

void GUIGameplayGuestBirdsEventContent::Init(GUIEventPopupInitContext& context,
                                             std::shared_ptr<UI::UIInteractionLayer> layer,
                                             IEventContentContainerView& container) {
    // Done before the base setup, whose avatar and play-state steps depend on guest bird queries.
    if (!m_hasOwnServices) BindGameplayGuestBirdQueries(*this);
    GUIGameplayEventContent::Init(context, std::move(layer), container);
    // The base Init returns early without a player, possibly before a view exists, so nothing
    // below may run then.
    if (!m_opened) return;
    m_birdsToShow = Flock::GuestBirds::All();
    if (auto* module = dynamic_cast<GUIGuestBirdsEventModule*>(m_eventModule.Get())) {
        module->SetReferences(GuestBirdCollection ? GuestBirdCollection() : nullptr);
        module->ShowBirdsGraphically(m_birdsToShow);
    }
    // These replace the texts that the base SetEventLabels chose, so they must be set after the
    // base Init.
    m_view->SetHeader(Localize("AdventureName-ExtraBirdAdv"));
    m_view->SetTopMessage(Localize("AdventureDescription-ExtraBirdAdv"));
}

// Always takes the first template, whatever the event kind, and returns an empty name when there
// is none.
std::string GUIGameplayGuestBirdsEventContent::GetCorrectModuleTemplate() {
    return m_moduleTemplates.empty() ? std::string() : m_moduleTemplates.front();
}

// The base avatar is created first and stays if no guest bird is selected. A selected bird is then
// created on top of that choice, caged unless the unlock query confirms it.
void GUIGameplayGuestBirdsEventContent::SetupAvatar() {
    GUIGameplayEventContent::SetupAvatar();
    std::string bird = SelectedGuestBird ? SelectedGuestBird() : std::string();
    if (bird.empty()) return;
    // The empty card is not a bird that can be drawn, so a fixed bird is shown in its place.
    if (bird == "EmptyCard") bird = "PinkBird";
    const bool unlocked = IsGuestBirdUnlocked && IsGuestBirdUnlocked(bird);
    m_view->CreateAvatar(true, std::string(), bird, !unlocked);
}

// Needs every guest bird unlocked and no cooldown, so GetPlayState gives Disabled during a
// cooldown and no paid replay is offered. While birds are missing, the call also animates the main
// bird, outside of animations and cooldown.
bool GUIGameplayGuestBirdsEventContent::CanPlayGameplayEvent() {
    const bool allUnlocked = m_services.AreAllGuestBirdsUnlocked && m_services.AreAllGuestBirdsUnlocked();
    if (!allUnlocked && !m_animationIsPlaying && !IsOnLevelCooldown()) {
        if (!m_view->IsMainBirdInState("LockedState") && !m_view->IsMainBirdInState("Sadness") &&
            !m_view->IsMainBirdInState("Sadness2")) {
            m_view->TriggerMainBird("Locked");
        } else if (!m_view->IsMainBirdInState("Sleeping")) {
            m_view->TriggerMainBird("Sleep");
        }
    }
    return allUnlocked && !IsOnLevelCooldown();
}

std::shared_ptr<UI::UIOperation> GUIGameplayGuestBirdsEventContent::PlayButtonPressed() {
    // A refusal for missing birds and one for the cooldown show the same advisory. The base
    // method, with its end date check, is reached only by an eligible press.
    if (!CanPlayGameplayEvent()) {
        if (m_services.Advise) m_services.Advise(Localize("Advisory-ExtraBirdAdv"), 3.0f, true);
        return std::make_shared<UI::FinishedOperation>();
    }
    return GUIGameplayEventContent::PlayButtonPressed();
}

}  // namespace Brask::Tezra::Events::Content::Gameplay
