/*
 * Builds the start screen's object tree and runs its buttons, their layout and the menu's slide
 * animation. CreateGUIStartScreen makes the objects and wires the references; GUIStartScreen::Init
 * must follow, because it resolves the services and passes them with the interaction layer to the
 * button controller. That controller sets up the buttons, decides which of them show and then lays
 * out the rows, in that order, since the layout looks at what is active. Clicks that start a flow
 * here return an operation, finished when the flow ends. The screen itself answers the back key
 * and popped popups, and its OnDestroy takes back the event handlers and the presenter, both of
 * which point at it.
 */
#include "shell/start_screen/GUIStartScreen.h"

#include "shell/start_screen/StartScreenWidgetHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "bootstrap/platform/PlatformHelper.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/ui/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Widget.h"
#include "events/content/mailbox/GUIMailboxButton.h"
#include "game/orchestration/root/Game.h"
#include "platform/news/GUIBraskNewsButton.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "profile/profile_popup/GUIPlayerProfile.h"
#include "profile_screens/profile_popup/GUIStartScreenFlock.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "server/model/costumes/BirdId.h"
#include "shell/app/CardDeckView.h"
#include "shell/start_screen/StartScreenFlockProvider.h"
#include "flock/deck/DeckRepositories.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/map/WorldMapLauncher.h"
#include "saga/screens/WorldMapButtons.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "season_pass/core/SeasonPassStartScreen.h"
#include "season_pass/start_screen/StartScreenButton.h"
#include "ui/components/TimeLabels.h"
#include "ui/popups/StartScreenAccess.h"
#include "server/model/events/EventType.h"
#include "store/offers/OfferController.h"
#include "store/offers/screens/OfferButtons.h"
#include "store/offers/screens/PromotedOfferButtons.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/GUIExitApplicationPopup.h"
#include "ui/popups/GUIOfflinePopup.h"
#include "ui/ports/events/RunningEvents.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/SharedWidgetComponents.h"
#include "ui/widgets/SmallWidgetComponents.h"
#include "analytics/events/AnalyticsHubEvents.h"
#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/splash/SplashScreenEvents.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/screens/GameMaintenanceInfo.h"
#include "player/ports/saga/FeatureGates.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "server/client/config/ApiGatewayConfiguration.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"

namespace Brask::Tezra::StartScreen {

using namespace WidgetHelpers;

namespace {

// An event's button built from the event-button template: a click runs the event's action, and
// the start screen's layer waits until it has ended.
class EventButtonView final : public UI::IEventButtonView {
public:
    EventButtonView(Engine::GameObject* object, std::shared_ptr<UI::EventButtonControllerBase> controller)
        : m_object(object), m_controller(std::move(controller)) {}

    const GameServer::Common::Models::Events::Event& Event() const override { return m_controller->Event(); }
    // The reference reads empty once the object is gone, so a call after the start screen has
    // already taken its children down does nothing.
    void DestroyButton() override {
        if (Engine::GameObject* object = m_object.Get()) Engine::Object::Destroy(object);
    }
    void UpdateNotificationBadgeStatus() override {}

private:
    // A scene reference, not an owner: the object belongs to the grid it was instantiated under.
    Engine::Ref<Engine::GameObject> m_object;
    // Shared, so Event() has a controller to ask for as long as the view itself is held.
    std::shared_ptr<UI::EventButtonControllerBase> m_controller;
};

// Both pointers are taken by value, which puts them in the coroutine's frame: the action and the
// operation stay alive across the await even if the button that started them is destroyed.
Runtime::Task<void> RunEventAction(std::shared_ptr<IEventButtonAction> action, std::shared_ptr<UI::AsyncOperation> op) {
    // The destructor marks the operation finished when the action returns and also when it throws,
    // so a failing event action does not leave the layer waiting.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> op;
        ~Finish() { op->MarkAsFinished(); }
    } finish{op};
    // Lives in the coroutine's frame, so the pointer given to the action stays valid until the
    // await is over.
    StartupActionContext context;
    co_await action->OnButtonClickedAsync(&context);
}

}  // namespace

// --- services ---

StartScreenViewServices StartScreenViewServices::Resolved() const {
    // Works on a copy: the record it is called on is left as it was, and hooks or services already
    // set there are carried over.
    StartScreenViewServices s = *this;
    Fill(s.Events);
    Fill(s.UICore);
    // Derived from the UI core rather than looked up, so it has to come after UICore is filled. It
    // stays null when there is no core or the core does not offer the interaction interface;
    // AndroidBackButton_Click checks for that.
    if (!s.Interaction) s.Interaction = std::dynamic_pointer_cast<UI::IUIInteractionProvider>(s.UICore);
    Fill(s.GameData);
    Fill(s.FeatureAccess);
    Fill(s.RunningEvents);
    Fill(s.WorldMapLauncher);
    Fill(s.SagaMapInfo);
    Fill(s.Storage);
    Fill(s.SeasonPassCache);
    Fill(s.SeasonalBlueprints);
    Fill(s.SeasonPassButtons);
    Fill(s.EventFetcher);
    Fill(s.EventNotifications);
    Fill(s.ActionHandleEventFactory);
    Fill(s.EventButtonControllerFactory);
    Fill(s.IconNameProviderFactory);
    Fill(s.FeatureGates);
    Fill(s.FeatureUnlockTutorials);
    Fill(s.ServerTime);
    // A hook set by the caller wins. The default holds the core itself and not this record, which
    // is a local about to be returned. It gives null without a core or a stack, and
    // OptionsOpenFlow takes null as "nothing was opened".
    if (!s.ShowOptions) {
        std::shared_ptr<UI::IUICore> core = s.UICore;
        s.ShowOptions = [core](std::shared_ptr<GUIOptions::InitContext> context) -> GUIOptions* {
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) return nullptr;
            return stack->ShowTemplate<GUIOptions>(GUIOptions::TEMPLATE_PATH, std::move(context));
        };
    }
    return s;
}

// Copies the members as they stand and resolves nothing, so call it on a record that has been
// through Resolved(). GUIStartScreen::Init passes such a record to the button controller.
FeatureButtonServices StartScreenViewServices::FeatureButtons() const {
    FeatureButtonServices s;
    s.FeatureAccess = FeatureAccess;
    s.FeatureGates = FeatureGates;
    s.FeatureUnlockTutorials = FeatureUnlockTutorials;
    s.GameData = GameData;
    s.ServerTime = ServerTime;
    return s;
}

// --- GUIStartScreenAnimator ---

void GUIStartScreenAnimator::Awake() { PlayOutAnimation(true); }

// The card sounds belong to the animated way in; the instant one returns before CardAudio.
void GUIStartScreenAnimator::PlayInAnimation(bool isInstant) {
    Engine::PlayTween* tween = m_menuAnchorController.Get();
    if (tween == nullptr) return;
    if (isInstant) {
        tween->PlayInstantly(false);
        return;
    }
    tween->Play(true);
    CardAudio();
}

void GUIStartScreenAnimator::PlayOutAnimation(bool isInstant) {
    Engine::PlayTween* tween = m_menuAnchorController.Get();
    if (tween == nullptr) return;
    if (isInstant) tween->PlayInstantly(true);
    else tween->Play(false);
}

// Sends one event per card with the card's index, all within this call: three cards give 0, 1 and
// 2. Spacing the sounds out is left to whoever handles the events. An event manager set on the
// animator is preferred to the locator's.
void GUIStartScreenAnimator::CardAudio() {
    std::shared_ptr<GameStates::IEventManager> events =
        m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    for (size_t i = 0; i < m_cards.size(); ++i) events->Send(StartScreenCardAudioEventArgs{static_cast<int32_t>(i)});
}

// This and the three methods below drive the tween directly. They send no card audio, unlike
// PlayInAnimation.
void GUIStartScreenAnimator::InInstant() {
    if (Engine::PlayTween* tween = m_menuAnchorController.Get()) tween->PlayInstantly(true);
}
void GUIStartScreenAnimator::InAni() {
    if (Engine::PlayTween* tween = m_menuAnchorController.Get()) tween->Play(true);
}
void GUIStartScreenAnimator::OutInstant() {
    if (Engine::PlayTween* tween = m_menuAnchorController.Get()) tween->PlayInstantly(false);
}
void GUIStartScreenAnimator::OutAni() {
    if (Engine::PlayTween* tween = m_menuAnchorController.Get()) tween->Play(false);
}

// --- GUIMainScreenButtonLayout ---

void GUIMainScreenButtonLayout::ButtonLayoutData::Place(const std::vector<const ButtonTarget*>& activeButtons) const {
    // Pairs buttons and slots by index and stops at the shorter list: with five active buttons and
    // four slots the fifth keeps its old parent and position.
    for (size_t i = 0; i < m_targets.size() && i < activeButtons.size(); ++i) {
        Engine::Transform* root = activeButtons[i]->Root();
        Engine::Transform* slot = m_targets[i].Get();
        // A missing slot or root skips the pair without shifting the later buttons, so a gap stays
        // where the slot is missing.
        if (root == nullptr || slot == nullptr) continue;
        // Parented without keeping the world position; the three resets that follow then put the
        // button exactly on its slot, whatever offset it had under its former parent.
        root->SetParent(slot, false);
        root->SetLocalPosition({0.0f, 0.0f, 0.0f});
        root->SetLocalRotation(Engine::Quaternion::Identity());
        root->SetLocalScale({1.0f, 1.0f, 1.0f});
        // Must come after the root's scale is reset. Root and size may be the same transform, as
        // they are for the buttons CreateGUIStartScreen adds, and in the other order the reset to
        // 1 would wipe out m_buttonSize.
        if (Engine::Transform* size = activeButtons[i]->ButtonSize())
            size->SetLocalScale({m_buttonSize, m_buttonSize, m_buttonSize});
    }
}

// Run this after button visibility has been decided: it counts what is active in the hierarchy, so
// a hidden button takes no slot.
void GUIMainScreenButtonLayout::SortButtons() {
    // Points into _buttons, which must not change until Place has returned.
    std::vector<const ButtonTarget*> active;
    for (const ButtonTarget& button : _buttons)
        if (button.Root() != nullptr && button.Root()->GameObject()->ActiveInHierarchy()) active.push_back(&button);
    // Picks the layout whose slot count is nearest to the number of active buttons. The comparison
    // is strict, so on a tie the earlier layout stays: with three active buttons and layouts of
    // two and four slots, both at distance 1, the one listed first is used.
    const ButtonLayoutData* chosen = nullptr;
    int32_t best = 0;
    for (const ButtonLayoutData& layout : _layouts) {
        const int32_t distance = std::abs(static_cast<int32_t>(active.size()) - layout.TargetCount());
        if (chosen == nullptr || distance < best) {
            chosen = &layout;
            best = distance;
        }
    }
    // Without any layout the buttons stay where they are.
    if (chosen != nullptr) chosen->Place(active);
}

// --- GUIStartScreenButtonController ---

void GUIStartScreenButtonController::InitOfferButton(std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler,
                                                     std::shared_ptr<UI::UIInteractionLayer> layer) {
    Offers::GUIOfferButton* button = m_offerButton.Get();
    if (button == nullptr) return;
    // The locator hands out the interface while the button takes the concrete controller. A
    // service of another type therefore counts as no service, and the button is hidden.
    auto controller =
        std::dynamic_pointer_cast<Offers::OfferController>(::ServiceLocator<Offers::IOfferController>::Service());
    if (!controller) {
        // Without the offer service there is nothing to show.
        button->GameObject()->SetActive(false);
        return;
    }
    button->Init(std::move(controller), std::move(offerPopupHandler),
                 Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, std::move(layer), true, true);
}

// Sets up the buttons, then their visibility, then the layout. References to buttons may be empty,
// and each is checked before use, so a scene may leave buttons out. The star rank is accepted but
// not used.
void GUIStartScreenButtonController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, GUIStartScreen* startScreen,
                                          std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler, int32_t,
                                          bool playerHaveBeenInARun, const StartScreenViewServices& services) {
    m_services = services;
    // Checked before anything else is touched; the code further down, and GUIStartScreen::Init
    // after this call, use the game data without asking again.
    if (!m_services.GameData) throw Runtime::ArgumentNullException("gameDataProvider");
    m_tweakData = m_services.GameData->TweakData();
    // Falls back to a default configuration, so m_tweakData is set from here on.
    // CheckButtonVisibility is given a reference to it. Before Init it is null, which the clan and
    // arena checks allow for.
    if (!m_tweakData) m_tweakData = std::make_shared<Configuration::TweakDataConfiguration>();
    // Kept for CreateEventButton, which attaches its click handlers to this layer and is reached
    // only through the presenter made further down.
    m_layer = layer;

    if (auto* gachas = m_gachasButton.Get()) gachas->Init(layer);
    if (auto* rezid = m_rezidEdUrereruButton.Get()) rezid->Init(layer);
    if (auto* profile = m_playerProfileButton.Get()) profile->Init(layer, nullptr);
    if (auto* worldMap = m_worldMapButton.Get())
        worldMap->Init(layer, m_services.WorldMapLauncher, m_services.SagaMapInfo);
    if (auto* dailyScore = m_dailyScoreChallengeButton.Get()) {
        // The services go in before Init, here and for the maintenance button.
        dailyScore->SetServices(m_services.FeatureButtons());
        dailyScore->Init(layer, std::make_shared<Competitive::DailyScoreChallengeLauncher>(
                                    Competitive::ScoreTournamentStartScreenType::Lobby));
    }
    if (auto* maintenance = m_upcomingMaintenanceButton.Get()) {
        maintenance->SetServices(m_services.FeatureButtons());
        maintenance->Init(layer);
    }

    // The rows are laid out again whenever an offer button appears or goes; the promoted and
    // multi-offer buttons add their own step to the closing when they are set up.
    auto relayout = [this](UI::GUITimedButton* button) {
        // The callbacks hold a bare pointer to this controller, a member of the screen, so they
        // must not run after the screen is gone.
        if (button == nullptr) return;
        button->OnButtonShown = [this] { UpdateLowerLeftButtonGrids(); };
        button->OnButtonClosed = [this] { UpdateLowerLeftButtonGrids(); };
    };
    // These two get their callbacks before initOfferButton runs. The assignment replaces what was
    // there, so doing it afterwards would drop the closing step their set-up adds.
    relayout(m_promotedOfferButton.Get());
    relayout(m_multiOfferButton.Get());
    auto controller =
        std::dynamic_pointer_cast<Offers::OfferController>(::ServiceLocator<Offers::IOfferController>::Service());
    // Captures the locals by reference, which is fine because it is called within Init and never
    // stored.
    auto initOfferButton = [&](Offers::OfferStartScreenButtonBase* button) {
        if (button == nullptr) return;
        if (!controller) {
            // Without the offer service there is nothing to show.
            button->GameObject()->SetActive(false);
            return;
        }
        button->Init(controller, offerPopupHandler, Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen,
                     layer);
    };
    std::shared_ptr<Offers::OfferDataConfiguration> offerData = m_services.GameData->OfferData();
    // The offer buttons come in two exclusive sets: the multi-offer button alone, or the promoted
    // and the single offer button. The unused set is not initialised and is switched off.
    if (offerData && offerData->UseMultiOfferPopup) {
        initOfferButton(m_multiOfferButton.Get());
        SetActive(m_promotedOfferButton, false);
        SetActive(m_offerButton, false);
    } else {
        initOfferButton(m_promotedOfferButton.Get());
        InitOfferButton(offerPopupHandler, layer);
        SetActive(m_multiOfferButton, false);
    }
    relayout(m_offerButton.Get());
    Reposition(m_lowerButtonsGrid);

    if (auto* news = m_braskNewsButton.Get()) {
        news->Init(layer, News::NewsEntryPoint::MainMenuButton, true);
        news->SetActiveIfPossible(playerHaveBeenInARun);
    }
    if (auto* mailbox = m_mailboxButton.Get()) {
        // An aliasing pointer with an empty owner: it is non-null but owns nothing, so dropping it
        // never deletes the screen. It also does not keep the screen alive; whoever holds it must
        // let go before the screen is destroyed.
        std::shared_ptr<IStartScreenButtonProvider> provider =
            startScreen != nullptr ? std::shared_ptr<IStartScreenButtonProvider>(std::shared_ptr<void>(), startScreen)
                                   : nullptr;
        mailbox->Init(layer, provider);
    }

    // All five services are needed. If one is missing no presenter is made, no event buttons
    // appear and HasAnyEventButtons answers false.
    if (m_services.EventFetcher && m_services.EventNotifications && m_services.ActionHandleEventFactory &&
        m_services.EventButtonControllerFactory && m_services.IconNameProviderFactory) {
        // The presenter holds its view; the screen's button set is a member of a component, so the
        // view it is handed is a non-owning alias.
        std::shared_ptr<UI::IEventButtonListView> view(std::shared_ptr<void>(), this);
        // The presenter must be released before this object dies, because its view pointer does
        // not keep the object alive; Dispose does that.
        m_eventButtonsPresenter = std::make_shared<UI::EventButtonListPresenter>(
            view, m_services.EventFetcher, m_services.EventNotifications, m_services.ActionHandleEventFactory,
            m_services.EventButtonControllerFactory, m_services.IconNameProviderFactory);
        m_eventButtonsPresenter->CreateEventButtons();
    }

    // Order matters: this call switches the gacha button by configuration, so the hat event's
    // hiding has to follow or it would be undone.
    CheckButtonVisibility(*m_tweakData);
    DisableRegularGachaBtnForHatGachaEvent();

    // The layer goes with the delegate so that the operation returned by OpenOptions is waited for
    // there.
    if (auto* options = m_optionsButton.Get()) options->SetClickDelegate(layer, [this] { return OpenOptions(); });
    // The click is wired on ChromeOS and Google Play Games alone; on other platforms the exit
    // button gets no handler here.
    if ((Bootstrap::PlatformHelper::IsChromeOS() || Bootstrap::PlatformHelper::IsGooglePlayGames()) &&
        m_exitButton.Get() != nullptr)
        m_exitButton->SetClickDelegate(layer, [this] { return ExitGame(); });
    CheckForAquilorBootcampNotification();

    // This controller is no component and cannot run coroutines, so the screen runs it. Without a
    // screen the second layout pass is skipped.
    if (startScreen != nullptr) startScreen->StartCoroutine(UpdateButtonGridsOnNextFrame());
}

// Visibility comes first and layout second. The grids and the right-hand layout arrange what is
// active at that moment, so a button switched afterwards needs another pass.
void GUIStartScreenButtonController::CheckButtonVisibility(const Configuration::TweakDataConfiguration& tweakData) {
    EnableAquilorBootcampButton(tweakData.DailyScoreChallengeEnabled);
    SetActive(m_braskNewsButton, !m_disableBraskNews);
    SetActive(m_gachasButton, tweakData.UseGachas);
    SetActive(m_upcomingMaintenanceButton, UpcomingMaintenanceVisibilityStatus());
    Reposition(m_lowerButtonsGrid);
    Reposition(m_lowerLeftButtonsGrid);
    Reposition(m_lowerLeftTopButtonsGrid);
    if (auto* layout = m_rightSideLayout.Get()) layout->SortButtons();
}

// The configuration switch and the player's feature access must both allow it. Without the access
// service the answer is no, so the button is hidden.
void GUIStartScreenButtonController::EnableAquilorBootcampButton(bool useAquilorBootcamp) {
    const bool access =
        m_services.FeatureAccess && m_services.FeatureAccess->HasAccess(Backend::Compliance::AQBFeatureAccess::AQB);
    SetActive(m_dailyScoreChallengeButton, useAquilorBootcamp && access);
}

// This can hide the button but does not show it again when the event ends; CheckButtonVisibility
// is what activates it.
void GUIStartScreenButtonController::DisableRegularGachaBtnForHatGachaEvent() {
    using GameServer::Common::Models::Events::EventType;
    if (m_services.RunningEvents && m_services.RunningEvents->HasRunningEvent(EventType::CostumeChestEvent))
        SetActive(m_gachasButton, false);
}

bool GUIStartScreenButtonController::UpcomingMaintenanceVisibilityStatus() const {
    std::shared_ptr<Player::GameMasterData> master =
        m_services.GameData ? m_services.GameData->GameMasterData() : nullptr;
    // The tests run left to right and guard the dereferences in the call. If the game data, the
    // gateway configuration or the server time is missing, the button counts as not wanted.
    return master && master->ApiGatewayConfiguration && m_services.ServerTime &&
           Platform::GameMaintenanceInfo::HasUpcomingMaintenance(*master->ApiGatewayConfiguration,
                                                                 *m_services.ServerTime);
}

void GUIStartScreenButtonController::CheckForAquilorBootcampNotification() {
    if (auto* dailyScore = m_dailyScoreChallengeButton.Get()) dailyScore->UpdateNotificationStatus();
}

// Null when the scene has no such button. A hidden button is still returned, so callers that need
// it on screen have to test that themselves.
Engine::GameObject* GUIStartScreenButtonController::DailyScoreEventButton() const {
    GUIDailyScoreChallengeButton* button = m_dailyScoreChallengeButton.Get();
    return button != nullptr ? button->GameObject() : nullptr;
}

// False before Init, when neither the access service nor the tweak data is set, and afterwards
// unless both the access and the configuration allow clans.
bool GUIStartScreenButtonController::ShouldShowClanButton() const {
    return m_services.FeatureAccess &&
           m_services.FeatureAccess->HasAccess(Backend::Compliance::ClanFeatureAccess::Clans) && m_tweakData &&
           m_tweakData->UseClans;
}

bool GUIStartScreenButtonController::ShouldShowArenaButton() const {
    return m_services.FeatureAccess && m_services.FeatureAccess->HasAccess(Backend::Compliance::ArenaFeature::Arena) &&
           m_tweakData && m_tweakData->UseArena;
}

// Called when an offer button appears or closes. These two rows are not laid out each frame,
// unlike the lower middle one, so a change to them needs this call.
void GUIStartScreenButtonController::UpdateLowerLeftButtonGrids() {
    Reposition(m_lowerLeftButtonsGrid);
    Reposition(m_lowerLeftTopButtonsGrid);
}

void GUIStartScreenButtonController::UpdateLowerMidButtonGrid() { Reposition(m_lowerButtonsGrid); }

Engine::Routine GUIStartScreenButtonController::UpdateButtonGridsOnNextFrame() {
    // Waits one frame, so that the second pass also takes in buttons that were shown or hidden
    // after Init's own layout in the same frame.
    co_yield nullptr;
    UpdateLowerLeftButtonGrids();
    Reposition(m_lowerButtonsGrid);
}

// News are used only if the ads configuration exists and allows both video ads and video news; a
// missing configuration means no news, not an error.
std::shared_ptr<GUIOptions::InitContext> GUIStartScreenButtonController::GetInitContext() const {
    std::shared_ptr<Player::AdsConfiguration> ads =
        m_services.GameData ? m_services.GameData->AdsConfiguration() : nullptr;
    return std::make_shared<GUIOptions::InitContext>(ads && ads->AllowVideoAds() && ads->AllowVideoNews());
}

// Returns at once with an operation that OptionsOpenFlow finishes. The click is therefore over
// when the options have closed and this screen's button is back, not when the popup appears.
std::shared_ptr<UI::UIOperation> GUIStartScreenButtonController::OpenOptions() {
    auto op = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(OptionsOpenFlow(op));
    return op;
}

// Runs on the shared runner, which outlives the screen: everything of the screen is reached through
// references that read empty once it is gone, and the operation is finished on every way out.
Engine::Routine GUIStartScreenButtonController::OptionsOpenFlow(std::shared_ptr<UI::AsyncOperation> op) {
    // Sits in the coroutine's frame, so its destructor also runs on each early co_return and when
    // the runner discards the routine halfway.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> op;
        ~Finish() { op->MarkAsFinished(); }
    } finish{op};
    // Copies, because this controller may be gone after any yield. Members are used only before
    // the first yield; past it the flow touches these locals alone.
    Engine::Ref<UI::GUI::Button> button = m_optionsButton;
    Engine::Ref<Engine::GameObject> art = m_optionsButtonArt;
    // Shared with the popup's callback, which may run or be kept after this routine has ended; a
    // reference to a plain local would dangle.
    auto open = std::make_shared<bool>(true);

    Engine::Ref<GUIOptions> options;
    try {
        // The services may throw or give null. Both end the flow before the options button is
        // touched, so it stays visible and can be pressed again.
        options = m_services.ShowOptions ? m_services.ShowOptions(GetInitContext()) : nullptr;
    } catch (const Runtime::Exception& e) {
        Engine::Debug::LogError(std::string("[GUIStartScreen]: The options could not be shown: ") + e.Message());
        co_return;
    }
    if (options.Get() == nullptr) co_return;
    options->OnBackStarted = [open] { *open = false; };
    // Reached only when the options are really open; a failed opening saves nothing.
    if (m_services.Storage) m_services.Storage->SaveToLocalStorage();

    // The art goes at once and the button's object after the delay. If the player starts leaving
    // within that delay, the flag is already false and the wait loop below ends on its first test.
    SetActive(art, false);
    co_yield Engine::WaitForSeconds(OPTIONS_HIDE_DELAY);
    SetActive(button, false);
    // A popup destroyed without its back started ends the wait too.
    while (*open && options.Get() != nullptr) co_yield nullptr;
    // Counted from the moment the leaving starts, or the popup is destroyed. If the start screen
    // has gone in the meantime the references are empty and nothing is shown.
    co_yield Engine::WaitForSeconds(OPTIONS_SHOW_DELAY);
    SetActive(art, true);
    SetActive(button, true);
}

// Takes over the operation: it is finished here if no popup could be shown, otherwise when the
// popup reports Exited. Both the exit button and the Android back key come through here.
void GUIStartScreenButtonController::ShowExitPopup(std::shared_ptr<UI::AsyncOperation> op) {
    UI::IFullScreenPopupStack* stack = m_services.UICore ? m_services.UICore->GetFullScreenPopupStack() : nullptr;
    UI::GUIExitApplicationPopup* popup = nullptr;
    try {
        popup = stack != nullptr ? stack->Show<UI::GUIExitApplicationPopup>() : nullptr;
    } catch (const Runtime::Exception& e) {
        Engine::Debug::LogError(std::string("[GUIStartScreen]: The exit popup could not be shown: ") + e.Message());
    }
    // Covers a missing UI core, a missing stack, a failed Show and a null result alike. Without
    // this the layer would wait for a popup that does not exist.
    if (popup == nullptr) {
        op->MarkAsFinished();
        return;
    }
    popup->Exited.Add([op] { op->MarkAsFinished(); });
}

std::shared_ptr<UI::UIOperation> GUIStartScreenButtonController::ExitGame() {
    auto op = std::make_shared<UI::AsyncOperation>();
    ShowExitPopup(op);
    return op;
}

// Called for each event button the presenter wants. It clones the template into the lower row; the
// row's place for the new button comes from the layout done in the screen's Update.
std::shared_ptr<UI::IEventButtonView> GUIStartScreenButtonController::CreateEventButton(
    std::shared_ptr<UI::EventButtonControllerBase> eventButtonController, std::shared_ptr<IEventButtonAction> action,
    std::shared_ptr<Events::StartScreenPorts::IIconNameProvider>) {
    Engine::GameObject* original = m_eventButtonTemplate.Get();
    Engine::Widgets::Grid* grid = m_lowerButtonsGrid.Get();
    // Both are required as soon as there are events to show; unlike the fixed buttons, a missing
    // template or row is an error.
    if (original == nullptr || grid == nullptr)
        throw Runtime::InvalidOperationException("The start screen has no event-button template or row.");
    Engine::GameObject* object = Engine::Object::Instantiate(original, grid->Transform(), false);
    // The copy takes over the template's state, and CreateGUIStartScreen leaves the template
    // inactive, so the clone has to be switched on.
    object->SetActive(true);
    if (auto* button = object->GetComponent<UI::GUI::Button>()) {
        // The handler holds the action and not this controller, so a click needs nothing from the
        // controller's members.
        button->SetClickDelegate(m_layer, [action]() -> std::shared_ptr<UI::UIOperation> {
            auto op = std::make_shared<UI::AsyncOperation>();
            // The click has to return an operation and not a task, so the task is detached and
            // reports its end through op.
            Runtime::Forget(RunEventAction(action, op));
            return op;
        });
    }
    return std::make_shared<EventButtonView>(object, std::move(eventButtonController));
}

bool GUIStartScreenButtonController::HasAnyEventButtons() const {
    return m_eventButtonsPresenter && m_eventButtonsPresenter->HasAnyEventButtons();
}

// Can be called twice: after the first call there is no presenter and HasAnyEventButtons answers
// false.
void GUIStartScreenButtonController::Dispose() {
    if (m_eventButtonsPresenter) m_eventButtonsPresenter->Dispose();
    m_eventButtonsPresenter.reset();
}

// --- GUIStartScreen ---

void GUIStartScreen::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                          std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler, int32_t starRank,
                          bool playerHaveBeenInARun) {
    // Hooks and services set through SetServices are kept, as Resolved works from a copy of this
    // record. Everything below, the button controller included, uses the resolved set.
    m_services = m_services.Resolved();
    if (m_services.Events) {
        // Both handlers capture this screen, so their keys are kept for OnDestroy to remove them.
        m_backKey = m_services.Events->RegisterHandler<UI::AndroidBackPressedOnEmptyPopupStackEventArgs>(
            [this](const UI::AndroidBackPressedOnEmptyPopupStackEventArgs&) { AndroidBackButton_Click(); });
        m_poppedKey = m_services.Events->RegisterHandler<UI::PopupPoppedEventArgs>(
            [this](const UI::PopupPoppedEventArgs& args) { OnPopupPopped(args); });
    }
    // Set before SelectQuestSystem, which hands the layer to the season-pass button.
    m_interactionLayer = layer;
    // Throws when there is no game data, so the code below may use m_services.GameData without a
    // test.
    m_buttonController.Init(layer, this, std::move(offerPopupHandler), starRank, playerHaveBeenInARun, m_services);
    if (auto* flock = m_flock.Get()) {
        flock->Init(layer, m_playerProfile.Get());
        flock->EnableCardInteraction();
    }
    std::shared_ptr<Player::GameMasterData> master = m_services.GameData->GameMasterData();
    // SelectQuestSystem and OnPopupPopped both read this flag, so it has to be set before the
    // former is called. A missing configuration counts as disabled.
    m_isSeasonPassEnabled = master && master->SeasonPassConfiguration && master->SeasonPassConfiguration->IsEnabled;
    SelectQuestSystem();
    if (m_services.Events) m_services.Events->Send(Analytics::ClanEventScreenEnteredEventArgs{});
}

// Shows the season-pass button when the feature is enabled, a season has an end time and quests
// are available; otherwise it is hidden. It can be called again after any of these changes.
void GUIStartScreen::SelectQuestSystem() {
    const bool quests = m_services.SeasonPassCache && m_services.SeasonPassCache->TryGetQuests();
    const bool current = m_isSeasonPassEnabled && m_services.SeasonalBlueprints &&
                         m_services.SeasonalBlueprints->CurrentEndTime().has_value();
    // The old controller goes before a new one is made for the same button, so that two never
    // drive it at once. When the button is hidden there is none at all.
    m_seasonPassButtonController.reset();
    // Looks for the component on the referenced object itself, not on its children;
    // SeasonPassButton below puts it there.
    auto* button = m_seasonPassButton.Get() != nullptr
                       ? m_seasonPassButton->GetComponent<SeasonPass::StartScreen::StartScreenButton>()
                       : nullptr;
    if (!(current && quests) || button == nullptr || !m_services.SeasonPassButtons) {
        SetActive(m_seasonPassButton, false);
        return;
    }
    // Stays an empty function when there is no offline guard, so its user has to test it before
    // calling. Otherwise it holds the guard, which lives as long as the function.
    std::function<Runtime::Task<bool>()> block;
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) block = [guard] { return guard->TryBlock(); };
    std::shared_ptr<UI::UICoordinator> coordinator = m_services.UICore ? m_services.UICore->Coordinator() : nullptr;
    m_seasonPassButtonController =
        m_services.SeasonPassButtons->Create(button, m_interactionLayer, std::move(coordinator), std::move(block));
    m_seasonPassButtonController->Initialize();
}

void GUIStartScreen::ResetMenuButtonsTrasition() {
    if (auto* animator = m_cardAnimator.Get()) animator->PlayOutAnimation(true);
}

void GUIStartScreen::MoveInMainMenuButtons() {
    if (auto* animator = m_cardAnimator.Get()) animator->PlayInAnimation(false);
    // The menu animation above runs in any case; the player info is changed only with a running
    // game and a UI core.
    if (!SingletonComponent<GameStates::Game>::HasExistingInstance() || !m_services.UICore) return;
    if (Profile::IGUIPlayerInfo* info = m_services.UICore->PlayerInfo())
        info->SetInState(Profile::GUIPlayerInfoState::StartScreen);
}

// Reached when back is pressed with no popup open. The same rules as for a tap apply: interaction
// must be on and this screen's layer free, so repeated presses do not stack exit popups.
void GUIStartScreen::AndroidBackButton_Click() {
    if (!m_services.UICore || !m_services.Interaction || !m_interactionLayer ||
        !m_services.Interaction->IsGUIInteractionOn())
        return;
    const std::shared_ptr<UI::UICoordinator>& coordinator = m_services.UICore->Coordinator();
    if (!coordinator || !coordinator->IsInteractionAllowed(m_interactionLayer.get())) return;
    auto op = std::make_shared<UI::AsyncOperation>();
    // Tracked before the popup is shown, because ShowExitPopup may finish the operation within the
    // call when no popup can be made.
    coordinator->TrackOperation(*m_interactionLayer, op);
    m_buttonController.ShowExitPopup(op);
}

void GUIStartScreen::OnPopupPopped(const UI::PopupPoppedEventArgs& args) {
    std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache = m_services.SeasonPassCache;
    if (!cache || !m_isSeasonPassEnabled) return;
    // Closing the offline or the connecting popup starts no refresh. Any other popup does, and so
    // does an event that names no popup.
    if (args.Popup != nullptr && (dynamic_cast<UI::GUIOfflinePopup*>(args.Popup) != nullptr ||
                                  dynamic_cast<UI::GUIConnectingPopup*>(args.Popup) != nullptr))
        return;
    // The member keeps the latest refresh, and a later pop overwrites it. The token ties each
    // refresh to this screen's life.
    m_seasonPassRefresh = RefreshSeasonPassAsync(std::move(cache), DestroyCancellationToken());
    Runtime::Forget(*m_seasonPassRefresh);
}

// Ends quietly when the screen's destruction cancels it; any other failure faults the task, which
// reaches the unhandled-task report.
Runtime::Task<void> GUIStartScreen::RefreshSeasonPassAsync(
    std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache, Runtime::CancellationToken token) {
    try {
        // The cache and the token are parameters held in the coroutine's frame, and nothing of the
        // screen is used, so resuming after the screen's destruction is harmless.
        co_await cache->RefreshAsync(token);
    } catch (const Runtime::OperationCanceledException&) {
    }
}

// Lists the names of the buttons active in the hierarchy, in a fixed order and not by position on
// screen. Empty references and hidden buttons are left out.
std::vector<std::string> GUIStartScreen::ShownButtonNames() const {
    std::vector<std::string> names;
    auto add = [&names](Engine::GameObject* object) {
        if (object != nullptr && object->ActiveInHierarchy()) names.push_back(object->Name());
    };
    const GUIStartScreenButtonController& b = m_buttonController;
    auto objectOf = [](const auto& ref) -> Engine::GameObject* {
        auto* component = ref.Get();
        return component != nullptr ? component->GameObject() : nullptr;
    };
    add(objectOf(b.m_worldMapButton));
    add(objectOf(b.m_playerProfileButton));
    add(objectOf(b.m_gachasButton));
    add(objectOf(b.m_rezidEdUrereruButton));
    add(objectOf(b.m_dailyScoreChallengeButton));
    add(objectOf(b.m_mailboxButton));
    add(objectOf(b.m_braskNewsButton));
    add(objectOf(b.m_upcomingMaintenanceButton));
    add(m_seasonPassButton.Get());
    add(objectOf(b.m_promotedOfferButton));
    add(objectOf(b.m_offerButton));
    add(objectOf(b.m_multiOfferButton));
    // The lower row is filled at run time with event buttons, so its children are walked instead
    // of named references. The template is not among them, as it lies outside the row.
    if (Engine::Widgets::Grid* grid = b.m_lowerButtonsGrid.Get())
        for (int32_t i = 0; i < grid->Transform()->ChildCount(); ++i) add(grid->Transform()->GetChild(i)->GameObject());
    add(objectOf(b.m_optionsButton));
    add(objectOf(b.m_exitButton));
    return names;
}

bool GUIStartScreen::HasAnyEventButtons() { return m_buttonController.HasAnyEventButtons(); }
Engine::GameObject* GUIStartScreen::DailyScoreEventButton() { return m_buttonController.DailyScoreEventButton(); }
UI::ITutorialButton* GUIStartScreen::GachasButton() { return m_buttonController.GachasButton(); }
UI::ITutorialButton* GUIStartScreen::RezidEdUrereruButton() { return m_buttonController.RezidEdUrereruButton(); }
Engine::GameObject* GUIStartScreen::WorldMapButton() {
    Saga::GUIWorldMapButton* button = m_buttonController.WorldMapButton();
    return button != nullptr ? button->GameObject() : nullptr;
}
bool GUIStartScreen::IsClanButtonEnabled() { return m_buttonController.ShouldShowClanButton(); }
bool GUIStartScreen::IsArenaButtonEnabled() { return m_buttonController.ShouldShowArenaButton(); }

// The lower row is laid out every frame, which is how event buttons created or destroyed at any
// time find their places without a callback.
void GUIStartScreen::Update() { m_buttonController.UpdateLowerMidButtonGrid(); }

// The season-pass controller and the presenter go first, while the buttons' components can still
// be reached through the scene references.
void GUIStartScreen::OnDestroy() {
    m_seasonPassButtonController.reset();
    m_buttonController.Dispose();
    if (auto* profile = m_playerProfile.Get()) profile->TearDown();
    if (m_services.Events) {
        // The handlers hold a bare pointer to this screen; one left registered would be called on
        // a destroyed object at the next back press or popped popup.
        if (m_backKey) m_services.Events->RemoveHandler<UI::AndroidBackPressedOnEmptyPopupStackEventArgs>(*m_backKey);
        if (m_poppedKey) m_services.Events->RemoveHandler<UI::PopupPoppedEventArgs>(*m_poppedKey);
    }
    m_backKey.reset();
    m_poppedKey.reset();
    KXBehaviour::OnDestroy();
}

// --- StartScreenController ---

void StartScreenController::CreateBackground(const Engine::GameObject* backgroundTemplate) {
    if (backgroundTemplate == nullptr) throw Runtime::ArgumentNullException("backgroundTemplate");
    Engine::GameObject* background =
        Engine::Object::Instantiate(backgroundTemplate, {0.0f, 0.0f, 0.0f}, Engine::Quaternion::Identity());
    // Null when the template has no such component; the background object is still shown.
    m_background = background->GetComponent<UI::StartScreenBackground>();
    std::shared_ptr<GameStates::IEventManager> events =
        m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    // Sent last, when the background already exists, so there is something behind the splash
    // screen as it goes.
    if (events) events->Send(Splash::DestroySplashScreenEvent{});
}

// --- the least screen ---

namespace {

constexpr float FLOCK_SLOT_SPACING = 130.0f;

// The number of places of the player's deck: the deck-building configuration's, its default
// without game data.
int32_t FlockSlotCount() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData) return BuildYourDeck::MaxDeckSize(nullptr);
    try {
        Player::ConfigurationDataProvider<Flock::BuildYourDeckConfiguration> configuration(gameData);
        // A negative configured size becomes 0, which gives a flock without slots.
        return std::max(0, BuildYourDeck::MaxDeckSize(&configuration));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GUIStartScreen] The deck size cannot be read: ") + error.what());
        // An unreadable configuration gives the same size as missing game data, so building the
        // screen goes on.
        return BuildYourDeck::MaxDeckSize(nullptr);
    }
}

// A 160 x 80 button of the widget toolkit.
Engine::GameObject* ButtonObject(Engine::Transform* parent, const char* name, Engine::Vector3 position) {
    Engine::GameObject* object = Child(parent, name);
    object->Transform()->SetLocalPosition(position);
    object->AddComponent<Engine::Widgets::Widget>()->SetDimensions(160, 80);
    // The same size as the widget, so the area that takes taps matches the button's bounds. A
    // change to one needs the other.
    object->AddComponent<Engine::BoxCollider>()->SetSize({160.0f, 80.0f, 0.0f});
    object->AddComponent<UI::GUI::Button>();
    return object;
}

// For components whose button reference is called m_button. Those that name it differently, such
// as the daily score or the maintenance button, are wired by hand.
template <class T>
T* FeatureButton(Engine::Transform* parent, const char* name, Engine::Vector3 position) {
    Engine::GameObject* object = ButtonObject(parent, name, position);
    T* component = object->AddComponent<T>();
    component->m_button = object->GetComponent<UI::GUI::Button>();
    return component;
}

// The feature button's looks: locked as the bootcamp, or unlocked; the lock icon's: locked or
// open. The trigger "Unlock" opens both.
const std::shared_ptr<const Engine::RuntimeAnimatorController>& FeatureButtonController() {
    // Parsed on first use and then shared by every animator that asks. No transition leads into
    // AquilorLocked: the trigger only opens, so a locked look has to be set by choosing the state
    // directly.
    static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Unlock", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Unlocked",
                    "states": [{"name": "Unlocked"}, {"name": "AquilorLocked"}],
                    "transitions": [{"from": "AquilorLocked", "to": "Unlocked",
                                     "conditions": [{"parameter": "Unlock", "mode": "If"}]}]}]})",
                                                                            "StartScreenFeatureButton");
    return controller;
}

const std::shared_ptr<const Engine::RuntimeAnimatorController>& ButtonLockController() {
    // Has the same shape as the button's controller, but its locked state is called Locked; code
    // that selects a state by name must use the right one for each animator.
    static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "Unlock", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Unlocked",
                    "states": [{"name": "Unlocked"}, {"name": "Locked"}],
                    "transitions": [{"from": "Locked", "to": "Unlocked",
                                     "conditions": [{"parameter": "Unlock", "mode": "If"}]}]}]})",
                                                                            "StartScreenButtonLock");
    return controller;
}

GUIDailyScoreChallengeButton* DailyScoreChallengeButton(Engine::Transform* parent) {
    Engine::GameObject* object = ButtonObject(parent, "DailyScoreChallengeButton", {});
    auto* button = object->AddComponent<GUIDailyScoreChallengeButton>();
    button->m_dailyScoreChallengeButton = object->GetComponent<UI::GUI::Button>();
    button->m_collider = Engine::Ref<Engine::Collider>(object->GetComponent<Engine::BoxCollider>());
    auto* buttonAnimator = object->AddComponent<Engine::Animator>();
    buttonAnimator->SetController(FeatureButtonController());
    // The lock is a child with an animator of its own. GUIButtonLock holds both that one and the
    // button's, since an unlock has to open the two together.
    Engine::GameObject* lockObject = Child(object->Transform(), "Lock");
    auto* lock = lockObject->AddComponent<GUIButtonLock>();
    lock->m_buttonAnimator = buttonAnimator;
    auto* lockAnimator = lockObject->AddComponent<Engine::Animator>();
    lockAnimator->SetController(ButtonLockController());
    lock->m_lockAnimator = lockAnimator;
    lock->m_unlockLabel = Child(lockObject->Transform(), "UnlockGoal")->AddComponent<Engine::Widgets::Label>();
    button->m_buttonLock = lock;
    // Text and other parts are kept in separate lists, so a new child of this button has to be
    // added to the one that fits.
    button->m_labelElements.push_back(Child(object->Transform(), "Label"));
    button->m_nonTextElements.push_back(Child(object->Transform(), "Icon"));
    // What the bootcamp's unlock tutorial drives: the hand points at the button itself.
    object->AddComponent<FeatureUnlocked::FTUE::FeatureUnlockedFtueView>()->Wire(
        {0.0f,
         {1.0f, 1.0f, 1.0f},
         object->Transform(),
         object->GetComponent<UI::GUI::Button>(),
         lock,
         object->AddComponent<UI::SetRenderQueue>()});
    return button;
}

// The season-pass button: its countdown label, two sparkle effects and its badge.
Engine::GameObject* SeasonPassButton(Engine::Transform* parent) {
    Engine::GameObject* object = ButtonObject(parent, "SeasonPassButton", {});
    // On the button's own object, because SelectQuestSystem looks for it there; on a child it
    // would not be found and the button would stay hidden.
    auto* button = object->AddComponent<SeasonPass::StartScreen::StartScreenButton>();
    button->button = object->GetComponent<UI::GUI::Button>();
    Engine::GameObject* countdown = Child(object->Transform(), "Countdown");
    auto* label = countdown->AddComponent<UI::Components::TimeLabelView>();
    label->SetLabel(countdown->AddComponent<Engine::Widgets::Label>());
    button->timeLabelView = label;
    // Creates one child object for each name and hands both to the button as its particle effects.
    for (const char* name : {"Sparkles", "Glow"}) button->particleEffects.push_back(Child(object->Transform(), name));
    Engine::GameObject* badgeObject = Child(object->Transform(), "Badge");
    auto* badge = badgeObject->AddComponent<SeasonPass::Badges::NotificationBadgeWidget>();
    badge->m_badge = Child(badgeObject->Transform(), "Dot");
    button->m_questsBadgeWidget = badge;
    return object;
}

GUIUpcomingMaintenanceButton* UpcomingMaintenanceButton(Engine::Transform* parent) {
    Engine::GameObject* object = ButtonObject(parent, "UpcomingMaintenanceButton", {});
    auto* button = object->AddComponent<GUIUpcomingMaintenanceButton>();
    button->button = object->GetComponent<UI::GUI::Button>();
    auto* stripe = Child(object->Transform(), "Stripe")->AddComponent<Engine::Widgets::Sprite>();
    auto* countdown = Child(object->Transform(), "Countdown")->AddComponent<Engine::Widgets::Label>();
    button->Configure(countdown, stripe, nullptr);
    return button;
}

// The tower button: its event countdown label and its notification badge.
RezidEdUrereru::UI::GUIRezidEdUrereruButton* RezidEdUrereruButton(Engine::Transform* parent) {
    auto* button = FeatureButton<RezidEdUrereru::UI::GUIRezidEdUrereruButton>(parent, "RezidEdUrereruButton", {});
    Engine::Transform* t = button->Transform();
    button->Configure(Child(t, "Countdown")->AddComponent<Engine::Widgets::Label>(), nullptr, nullptr);
    // The field holds a general component reference, hence the explicit wrapping of the badge
    // view.
    button->m_notificationBadge =
        Engine::Ref<Engine::Component>(Child(t, "Badge")->AddComponent<UI::NotificationBadgeView>());
    return button;
}

}  // namespace

// Builds and wires the screen but does not initialise it: the caller still has to call Init with
// the layer. The services are only stored here and are resolved in Init.
GUIStartScreen* CreateGUIStartScreen(Engine::Transform* parent, StartScreenViewServices services) {
    Engine::GameObject* root = Child(parent, "StartScreen");
    // Kept inactive while it is built, so that components wake with their references set. The
    // animator's Awake, for one, plays through m_menuAnchorController, which is assigned after the
    // component is added.
    root->SetActive(false);
    auto* screen = root->AddComponent<GUIStartScreen>();
    screen->SetServices(std::move(services));
    GUIStartScreenButtonController& b = screen->m_buttonController;
    Engine::Transform* t = root->Transform();

    Engine::GameObject* animatorObject = Child(t, "Menu");
    auto* animator = animatorObject->AddComponent<GUIStartScreenAnimator>();
    animator->m_menuAnchorController = animatorObject->AddComponent<Engine::PlayTween>();
    screen->m_cardAnimator = animator;

    Engine::GameObject* mapObject = ButtonObject(t, GUIStartScreen::WORLD_MAP_BUTTON_NAME, {0.0f, -200.0f, 0.0f});
    auto* map = mapObject->AddComponent<Saga::GUIWorldMapButton>();
    map->m_worldMapButton = mapObject->GetComponent<UI::GUI::Button>();
    b.m_worldMapButton = map;

    {
        Engine::GameObject* object = ButtonObject(t, "PlayerProfile", {-400.0f, 300.0f, 0.0f});
        auto* profile = object->AddComponent<Profile::GUIPlayerProfile>();
        profile->m_changeNameButton = object->GetComponent<UI::GUI::Button>();
        screen->m_playerProfile = profile;
    }
    // Both references name the same component: the button controller initialises it, and the
    // screen passes it to the flock and tears it down.
    b.m_playerProfileButton = screen->m_playerProfile;
    {
        Engine::GameObject* flockObject = Child(t, "Flock");
        auto* flock = flockObject->AddComponent<Profile::GUIStartScreenFlock>();
        // One card slot per deck place, in a row.
        const int32_t places = FlockSlotCount();
        for (int32_t i = 0; i < places; ++i) {
            Engine::GameObject* slot = Child(flockObject->Transform(), "BirdCardSlot");
            // Centres the row on the flock: with four places the slots lie at x = -195, -65, 65
            // and 195. A single place lies at 0, and without places the loop makes no slot.
            slot->Transform()->SetLocalPosition(
                {FLOCK_SLOT_SPACING * (static_cast<float>(i) - static_cast<float>(places - 1) / 2.0f), 0.0f, 0.0f});
            flock->m_birdCardTransforms.emplace_back(slot->Transform());
        }
        // Deck order first, then the other birds, cut to the row's slots.
        flock->SetCardIdSource([](int32_t places) -> std::vector<std::string> {
            // Captures nothing and looks the services up at each call, so it follows the deck
            // selected at that time. The parameter is the number asked for in that call, not the
            // slot count worked out above.
            if (places <= 0) return {};
            auto catalogue = ::ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service();
            if (!catalogue || !::ServiceLocator<Player::PlayerDataController>::Service()) {
                Engine::Debug::LogWarning(
                    "[GUIStartScreen] Without the bird catalogue and the player's data the "
                    "flock shows no birds.");
                return {};
            }
            // A failure to read the deck or the catalogue is logged and gives an empty list, so
            // the start screen still opens, without birds.
            try {
                auto birds = std::make_shared<Birds::BirdIdentifierConfigurationAdapter>(std::move(catalogue));
                return ::StartScreen::UI::StartScreenFlockProvider(
                           BuildYourDeck::BuildYourDeckFactory::CreateSelectedDeckRepository(), birds, places)
                    .Get();
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIStartScreen] The flock's birds cannot be read: ") +
                                        error.what());
                return {};
            }
        });
        Profile::StartScreenFlockServices services;
        services.SetDeckIndicatorLocked = [](Engine::GameObject* indicator) {
            if (auto* view = indicator != nullptr ? indicator->GetComponent<::CardDeckView>() : nullptr)
                view->SetLocked();
        };
        flock->SetStartScreenServices(std::move(services));
        screen->m_flock = flock;
    }

    Engine::GameObject* right = Child(t, "RightSide");
    auto* layout = right->AddComponent<GUIMainScreenButtonLayout>();
    b.m_rightSideLayout = layout;
    b.m_gachasButton = FeatureButton<Gacha::UI::GUIGachasPopupButton>(right->Transform(), "GachasButton", {});
    b.m_rezidEdUrereruButton = RezidEdUrereruButton(right->Transform());
    b.m_dailyScoreChallengeButton = DailyScoreChallengeButton(right->Transform());
    b.m_mailboxButton = FeatureButton<Mailbox::GUIMailboxButton>(right->Transform(), "MailboxButton", {});
    // Takes every child of this object as a button, so it must run after the four buttons are made
    // and before the slots are added under the same parent; otherwise the slots would be sorted as
    // buttons.
    for (int32_t i = 0; i < right->Transform()->ChildCount(); ++i) {
        Engine::Transform* button = right->Transform()->GetChild(i);
        // The same transform serves as root and as size, which is why Place sets the size after
        // resetting the root.
        layout->_buttons.push_back({button, button});
    }
    GUIMainScreenButtonLayout::ButtonLayoutData slots;
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject* slot = Child(right->Transform(), "Slot");
        // Four slots, one for each button above, in a column 120 apart: y = 200, 80, -40 and -160.
        // Hidden buttons free their slots from the bottom, as active ones fill them from the top.
        slot->Transform()->SetLocalPosition({750.0f, 200.0f - 120.0f * static_cast<float>(i), 0.0f});
        slots.m_targets.push_back(slot->Transform());
    }
    // With a single layout SortButtons picks it whatever the number of active buttons. A fifth
    // button on this side needs a fifth slot or it is not placed.
    layout->_layouts.push_back(std::move(slots));

    // The lower rows lie below the flock's row and beside the world-map button, so that no button
    // covers another: a tap reaches the button under it.
    Engine::GameObject* lowerLeft = Child(t, "LowerLeftButtons");
    lowerLeft->Transform()->SetLocalPosition({-750.0f, -380.0f, 0.0f});
    b.m_lowerLeftButtonsGrid = lowerLeft->AddComponent<Engine::Widgets::Grid>();
    Engine::GameObject* lowerLeftTop = Child(t, "LowerLeftTopButtons");
    lowerLeftTop->Transform()->SetLocalPosition({-750.0f, -250.0f, 0.0f});
    b.m_lowerLeftTopButtonsGrid = lowerLeftTop->AddComponent<Engine::Widgets::Grid>();
    Engine::GameObject* newsObject = ButtonObject(lowerLeftTop->Transform(), "BraskNewsButton", {});
    b.m_braskNewsButton = newsObject->AddComponent<News::GUIBraskNewsButton>();
    // Refers to the button on the same object, as the component does not get it from
    // FeatureButton.
    b.m_braskNewsButton->m_braskNewsButton = newsObject->GetComponent<UI::GUI::Button>();
    b.m_upcomingMaintenanceButton = UpcomingMaintenanceButton(lowerLeftTop->Transform());
    screen->m_seasonPassButton = SeasonPassButton(lowerLeftTop->Transform());
    b.m_promotedOfferButton =
        FeatureButton<Offers::PromotedOfferButton>(lowerLeft->Transform(), "PromotedOfferButton", {});
    b.m_offerButton = FeatureButton<Offers::GUIOfferButton>(lowerLeft->Transform(), "OfferButton", {});
    b.m_multiOfferButton = FeatureButton<Offers::MultiOfferButton>(lowerLeft->Transform(), "MultiOfferButton", {});

    Engine::GameObject* lower = Child(t, "LowerButtons");
    lower->Transform()->SetLocalPosition({300.0f, -380.0f, 0.0f});
    b.m_lowerButtonsGrid = lower->AddComponent<Engine::Widgets::Grid>();
    // Placed under the screen and not in the row, so that the grid does not reserve a place for
    // it. It stays inactive and serves as the original for CreateEventButton.
    Engine::GameObject* eventTemplate = ButtonObject(t, "EventButton", {});
    eventTemplate->SetActive(false);
    b.m_eventButtonTemplate = eventTemplate;

    Engine::GameObject* options = ButtonObject(t, "OptionsButton", {500.0f, 350.0f, 0.0f});
    b.m_optionsButton = options->GetComponent<UI::GUI::Button>();
    // A separate child, so that OptionsOpenFlow can hide the picture at once and leave the
    // button's own object active until the delay is over.
    b.m_optionsButtonArt = Child(options->Transform(), "Art");
    // Comes last, when every reference above is set; anything added to the tree after this line
    // wakes at once.
    root->SetActive(true);
    return screen;
}

}  // namespace Brask::Tezra::StartScreen
