/*
 * Drives the home screen's mode buttons from game state and turns their clicks into requests. The
 * saga, daily bonus and gacha presenters touch their view's click side no earlier than its
 * Initialized event. The saga presenter then pushes the whole look of its button from the map
 * info, while the daily bonus button gets its look from a separate InitializeButton call that
 * brings the end date and texture. Widgets test each scene reference before use, so an unset one
 * drops its part of the look and the rest still works.
 */
#include "social/home/HomeAccess.h"

#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "player/ports/saga/FeatureGates.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/map/WorldMapLauncher.h"
#include "server/client/http/OfflineModeConfiguration.h"
#include "social/home/HomeSettings.h"
#include "social/ports/platform_screens/GachaPopupLauncher.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/windows/BindToViewAttribute.h"

namespace Brask::Tezra::Social::Home {

namespace {

// Accepts null, so callers can pass the result of Get() on a scene reference that was left unset.
void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Runs `action` when the view reports Initialized.
void OnViewInitialized(UI::Windows::IWidgetLifecycle& view, std::function<void()> action) {
    // The handler owns the moved action; the widget and event arguments are dropped because no
    // action here needs them.
    view.AddHandler(
        UI::Windows::WidgetEvent::Initialized,
        [action = std::move(action)](UI::Windows::IWidget&, UI::Windows::DeferrableEventArgs&) { action(); });
}

}  // namespace

void HomePresenter::DescribeType(Runtime::TypeDescription<HomePresenter>& type) {
    // The binding names the interface and not HomeWindow, so the presenter stays independent of
    // the concrete window. The other DescribeType methods follow the same pattern.
    UI::Windows::BindToView<IHomeWindow>(type);
}

// ---- the feature lock

void FeatureAccessLockVisual::InitializeLock(bool isUnlocked, int32_t unlockGoal, std::string lockState,
                                             std::string unlockState, std::string featureLayerName) {
    // Stored before the branch below, because ManualAnimationLock plays this state both from here
    // and on a later relock.
    _buttonLockedState = std::move(lockState);
    if (auto* label = unlockLabel.Get()) label->SetText(std::to_string(unlockGoal));
    if (auto* animator = buttonAnimator.Get()) {
        // Leaves one layer visible: with three layers and index 2 the weights become 0, 0 and 1.
        // If the index matches no layer, every weight ends at 0. The index is kept because the
        // later Play calls on the button animator need it.
        _featureLayerIndex = animator->GetLayerIndex(featureLayerName);
        for (int32_t layer = 0; layer < animator->LayerCount(); ++layer)
            animator->SetLayerWeight(layer, layer == _featureLayerIndex ? 1.0f : 0.0f);
    }
    _isStatusUnlocked = isUnlocked;
    // The locked case goes through ManualAnimationLock, so a first lock and a later relock look
    // alike. It must follow the layer lookup, whose index that method reads.
    if (!isUnlocked) {
        ManualAnimationLock();
        return;
    }
    if (auto* animator = buttonAnimator.Get()) animator->Play(unlockState, _featureLayerIndex);
    if (auto* animator = lockAnimator.Get()) animator->Play("Unlocked", 0);
}

// Relies on the state name and layer index left by InitializeLock; before that call the name is
// empty and the index is -1.
void FeatureAccessLockVisual::ManualAnimationLock() {
    _isStatusUnlocked = false;
    if (auto* animator = buttonAnimator.Get()) animator->Play(_buttonLockedState, _featureLayerIndex);
    if (auto* animator = lockAnimator.Get()) animator->Play("Locked", 0);
}

// Sets a trigger on both animators and leaves the change to their transitions, whereas
// InitializeLock plays the unlocked states directly for a feature that is already open.
void FeatureAccessLockVisual::Unlock() {
    _isStatusUnlocked = true;
    if (auto* animator = buttonAnimator.Get()) animator->SetTrigger("Unlock");
    if (auto* animator = lockAnimator.Get()) animator->SetTrigger("Unlock");
}

// ---- widgets

void SagaAccessWidget::Awake() {
    // With no button in the scene nothing is subscribed, which leaves HandleSagaAnnouncementClick
    // to raise the request.
    if (auto* clicked = button.Get()) m_click = clicked->OnClick().Subscribe([this] { m_openSagaRequested.Raise(); });
}

void SagaAccessWidget::ShowLabel(bool value) { SetActive(labelButton.Get(), value); }

// Within this class no other method switches the pickup container on; SetAsEndOfTheWorldMap and
// SetupPickupVisuals can hide it but not show it. Calling this after them would bring a hidden
// pickup back.
void SagaAccessWidget::SetSagaButtonType(bool hideSagaMap) {
    SetActive(hideSagaMapContainer.Get(), hideSagaMap);
    SetActive(pickupContainer.Get(), hideSagaMap);
}

// No level number or type applies here, so the label is emptied and all pods go dark, including
// one lit by an earlier UpdateLevelInfo.
void SagaAccessWidget::SetAsEndOfTheWorldMap() {
    if (auto* label = levelLabel.Get()) label->SetText("");
    SetActive(comingSoonObject.Get(), true);
    for (auto& pod : levelPods) SetActive(pod.Get(), false);
    SetActive(pickupContainer.Get(), false);
}

// The level type is used as an index into the pods: BossLevel is 2, so levelPods[2] is shown and
// the others are hidden. If the list is too short for the type, no pod is shown.
void SagaAccessWidget::UpdateLevelInfo(int32_t lastUnlockedLevelNumber, LevelType podType) {
    if (auto* label = levelLabel.Get()) label->SetText(std::to_string(lastUnlockedLevelNumber));
    for (size_t i = 0; i < levelPods.size(); ++i)
        SetActive(levelPods[i].Get(), static_cast<int32_t>(i) == static_cast<int32_t>(podType));
    // Undoes the coming-soon state, so the button can return from the end of the map when new
    // levels appear.
    SetActive(comingSoonObject.Get(), false);
}

void SagaAccessWidget::SetupPickupVisuals(bool hasValidPickup, bool isBirdKeyPickup, const std::string& text) {
    // The early return leaves icons and text at their former values, which is harmless to the look
    // as their container is hidden.
    if (!hasValidPickup) {
        SetActive(pickupContainer.Get(), false);
        return;
    }
    SetActive(pickupIconKey.Get(), isBirdKeyPickup);
    SetActive(pickupIconChest.Get(), !isBirdKeyPickup);
    if (auto* label = pickupText.Get()) label->SetText(text);
}

void DailyBonusEventAccessWidget::Awake() {
    if (auto* clicked = button.Get()) m_click = clicked->OnClick().Subscribe([this] { m_openRequested.Raise(); });
}

void DailyBonusEventAccessWidget::SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState,
                                                std::string unlockState) {
    // The last argument names the animator layer of this feature; the arena passes its own name to
    // the same lock class.
    if (auto* lock = featureAccessLock.Get())
        lock->InitializeLock(isUnlocked, unlockGoal, std::move(lockState), std::move(unlockState), "DailyChallenge");
    // Done outside the lock check, so the bird is still hidden for a locked feature when the scene
    // has no lock visual.
    if (auto* image = birdImage.Get()) image->GameObject()->SetActive(isUnlocked);
}

void DailyBonusEventAccessWidget::SetupTitleVersion(bool showButtonLabel) {
    SetActive(buttonTitleLabel.Get(), showButtonLabel);
}

void DailyBonusEventAccessWidget::SetBirdSprite(std::shared_ptr<Engine::Texture2D> sprite) {
    if (auto* image = birdImage.Get()) image->SetTexture(std::move(sprite));
}

void ArenaAccessWidget::Awake() {
    if (auto* clicked = arenaButton.Get()) m_click = clicked->OnClick().Subscribe([this] { m_openRequested.Raise(); });
}

void ArenaAccessWidget::SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState,
                                      std::string unlockState) {
    if (auto* lock = featureAccessLock.Get())
        lock->InitializeLock(isUnlocked, unlockGoal, std::move(lockState), std::move(unlockState), "Arena");
}

void ArenaAccessWidget::SetupTitleVersion(bool showButtonLabel) { SetActive(buttonTitleLabel.Get(), showButtonLabel); }

void ArenaAccessWidget::UpdateBadgeStatus(bool isBoostTimeActiveLocally) {
    SetActive(arenaCoinBoostBadge.Get(), isBoostTimeActiveLocally);
}

void GachaAccessWidget::Awake() {
    // The handler is looked up at click time, not captured, so one that is set, replaced or
    // cleared after Awake takes effect on the next click.
    if (auto* clicked = button.Get())
        m_click = clicked->OnClick().Subscribe([this] {
            if (m_openRequested) m_openRequested();
        });
}

void GachaAccessWidget::OnDestroy() {
    // Lets go of the click connection and the presenter's callback before the base class tears the
    // widget down.
    m_click = Runtime::Connection();
    m_openRequested = nullptr;
    StagebindWidgetBase::OnDestroy();
}

// ---- presenters

SagaAccessPresenter::SagaAccessPresenter(std::shared_ptr<ISagaAccessView> view,
                                         std::shared_ptr<Saga::IWorldMapLauncher> worldMapLauncher,
                                         std::shared_ptr<Saga::ISagaMapInfoProvider> mapInfoProvider,
                                         std::shared_ptr<Progression::IInfiniteHeartIconFactory> infiniteHeartFactory,
                                         std::shared_ptr<IHomeSettingsDataProvider> homeSettingsDataProvider,
                                         std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(std::move(view)),
      m_worldMapLauncher(std::move(worldMapLauncher)),
      m_mapInfoProvider(std::move(mapInfoProvider)),
      m_infiniteHeartFactory(std::move(infiniteHeartFactory)),
      m_homeSettings(std::move(homeSettingsDataProvider)),
      m_localization(std::move(localization)) {
    // Nothing is pushed to the view here; the setup waits until the widget reports that it is
    // initialised.
    OnViewInitialized(*m_view, [this] { OnInitialized(); });
}

void SagaAccessPresenter::DescribeType(Runtime::TypeDescription<SagaAccessPresenter>& type) {
    UI::Windows::BindToView<ISagaAccessView>(type);
}

void SagaAccessPresenter::OnInitialized() {
    // Captures the launcher itself rather than the presenter. Without a launcher a click does
    // nothing.
    m_open = m_view->OpenSagaRequested().Subscribe([launcher = m_worldMapLauncher] {
        if (launcher) launcher->Launch();
    });
    auto& map = *m_mapInfoProvider;
    // Comes first because the level numbers and pickup read below depend on the provider's level
    // info.
    if (map.HideSagaMap()) map.RefreshLevelInfo();
    m_view->ShowLabel(m_homeSettings->GetData()->ShowLabelsOnStartScreenButtons);
    // Must precede the end-of-map call: this one can show the pickup container, which
    // SetAsEndOfTheWorldMap then hides.
    m_view->SetSagaButtonType(map.HideSagaMap());
    if (map.IsAtEndOfWorldMap()) m_view->SetAsEndOfTheWorldMap();
    else m_view->UpdateLevelInfo(map.LastUnlockedLevelNumber(), static_cast<LevelType>(map.LastUnlockedLevelType()));
    // Example: a pickup on level 30, with level 30 the last playable and 28 the last unlocked, is
    // valid and gets the ahead text with 30. Were 30 also the last unlocked level, the last-level
    // text would be used, which takes no number.
    bool valid = false;
    bool birdKey = false;
    std::string text;
    if (auto pickup = map.TryGetNextPickup()) {
        using Levels::LevelPickupType;
        birdKey = pickup->Pickup.Type == LevelPickupType::Card || pickup->Pickup.Type == LevelPickupType::GuestBirdKey;
        // A pickup beyond the last playable level counts as invalid, so its container is hidden
        // although its text has been built.
        valid = map.LastPlayableLevel() >= pickup->LevelNumber;
        text = pickup->LevelNumber == map.LastUnlockedLevelNumber()
                   ? m_localization->Get(PickupOnLastLevelKey)
                   : m_localization->Format(PickupAheadKey, {Runtime::FormatArg(pickup->LevelNumber)});
    } else {
        // With no pickup ahead, valid stays false and SetupPickupVisuals returns before it would
        // show this text.
        text = m_localization->Format(PickupAheadKey, {Runtime::FormatArg(0)});
    }
    m_view->SetupPickupVisuals(valid, birdKey, text);
    if (m_infiniteHeartFactory) {
        m_infiniteHeartIcon = m_infiniteHeartFactory->CreatePresenter(m_view->InfiniteHeartIconView());
        if (m_infiniteHeartIcon) m_infiniteHeartIcon->Initialize();
    }
}

DailyBonusEventAccessPresenter::DailyBonusEventAccessPresenter(
    std::shared_ptr<IDailyBonusEventAccessView> view, std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
    std::shared_ptr<Saga::IFeatureUnlockTutorialController> featureUnlockTutorialController,
    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineModeConfig,
    std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock,
    std::shared_ptr<Progression::IInfiniteHeartIconFactory> infiniteHeartFactory,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<IHomeSettingsDataProvider> homeSettingsDataProvider)
    : m_view(std::move(view)),
      m_featureGateLocator(std::move(featureGateLocator)),
      m_tutorials(std::move(featureUnlockTutorialController)),
      m_offlineModeConfig(std::move(offlineModeConfig)),
      m_offlineAccessBlock(std::move(offlineAccessBlock)),
      m_infiniteHeartFactory(std::move(infiniteHeartFactory)),
      m_serverTime(std::move(serverTime)),
      m_homeSettings(std::move(homeSettingsDataProvider)),
      m_timeLabelTextProvider(std::make_shared<TimeLabelTextProvider>(std::move(localizationAdapter))) {
    // The click subscription alone waits for the view; InitializeButton is left to the caller that
    // knows the running challenge.
    OnViewInitialized(*m_view, [this] {
        m_open = m_view->OpenBonusEventRequested().Subscribe([this] { Runtime::Forget(OpenAsync()); });
    });
}

void DailyBonusEventAccessPresenter::DescribeType(Runtime::TypeDescription<DailyBonusEventAccessPresenter>& type) {
    UI::Windows::BindToView<IDailyBonusEventAccessView>(type);
}

void DailyBonusEventAccessPresenter::InitializeButton(
    Runtime::DateTime endDate, std::function<std::shared_ptr<Engine::Texture2D>(const std::string&)> assetProvider,
    const std::string& buttonTextureAssetName, bool completed) {
    const auto feature = FeatureUnlock::FeatureUnlock::DailyChallenge;
    auto gate = m_featureGateLocator ? m_featureGateLocator->GetGate(feature) : nullptr;
    // Without a gate for the feature, a default-constructed result stands in for the answer.
    const Saga::FeatureAccessResult access = gate ? gate->RequestAccess() : Saga::FeatureAccessResult{};
    const bool tutorialQueued = m_tutorials && m_tutorials->IsTutorialQueuedForFeature(feature);
    // A queued unlock tutorial keeps the lock on screen although access is already granted. The
    // label below follows access alone, so in that case the view gets a locked button with an
    // active label.
    m_view->SetLockButton(access.IsUnlocked && !tutorialQueued, access.UnlockGoal, "DailyChallenge_Locked",
                          "DailyChallenge_Unlocked");
    m_view->SetLabelActive(access.IsUnlocked);
    m_view->SetupTitleVersion(m_homeSettings->GetData()->ShowLabelsOnStartScreenButtons);
    // Without a provider the view is handed a null texture.
    m_view->SetBirdSprite(assetProvider ? assetProvider(buttonTextureAssetName) : nullptr);

    std::function<void()> onComplete;
    if (endDate - m_serverTime->Now() != Runtime::TimeSpan::Zero()) {
        onComplete = [view = m_view] { view->SetLabelActive(false); };
    }
    m_view->InitializeTimer(m_timeLabelTextProvider, m_serverTime, endDate, false, completed ? CompletedKey : "",
                            std::move(onComplete), !completed, true);
    // With the daily challenge's own energy the lives' infinite hearts do not apply here.
    if (m_infiniteHeartFactory) {
        // The previous icon presenter, if this method ran before, is released once the new one is
        // assigned.
        m_infiniteHeartIcon = m_infiniteHeartFactory->CreatePresenter(m_view->InfiniteHeartIconView());
        if (m_infiniteHeartIcon) {
            m_infiniteHeartIcon->Initialize();
            m_infiniteHeartIcon->EnableIcon(!m_homeSettings->GetData()->UseDailyChallengeEnergy);
        }
    }
}

Runtime::Task<void> DailyBonusEventAccessPresenter::OpenAsync() {
    // A missing configuration counts as offline play not being allowed, so the access block is
    // consulted.
    const bool offlineAllowed = m_offlineModeConfig && m_offlineModeConfig->Get().OfflineDailyChallenge;
    if (!offlineAllowed && m_offlineAccessBlock) co_await m_offlineAccessBlock->TryBlock();
}

void ArenaAccessPresenter::DescribeType(Runtime::TypeDescription<ArenaAccessPresenter>& type) {
    UI::Windows::BindToView<IArenaAccessView>(type);
}

GachaAccessPresenter::GachaAccessPresenter(std::shared_ptr<IGachaAccessView> view,
                                           std::shared_ptr<PlatformScreens::IGachaPopupLauncher> popupLauncher)
    : m_view(std::move(view)), m_popupLauncher(std::move(popupLauncher)) {
    OnViewInitialized(*m_view, [this] { m_view->SetOpenGachaRequested([this] { Runtime::Forget(OpenAsync()); }); });
    // The handler set above captures this presenter, so it is taken back from the view when the
    // view is destroyed.
    m_view->AddHandler(
        UI::Windows::WidgetEvent::Destroyed,
        [this](UI::Windows::IWidget&, UI::Windows::DeferrableEventArgs&) { m_view->SetOpenGachaRequested(nullptr); });
}

void GachaAccessPresenter::DescribeType(Runtime::TypeDescription<GachaAccessPresenter>& type) {
    UI::Windows::BindToView<IGachaAccessView>(type);
}

Runtime::Task<void> GachaAccessPresenter::OpenAsync() {
    // A missing launcher is reported at the click and ends the coroutine, since the presenter can
    // be built without one.
    if (!m_popupLauncher) {
        Engine::Debug::LogError("[Home] No gacha popup launcher to open the gacha with.");
        co_return;
    }
    co_await m_popupLauncher->ShowPopupAsync(false);
}

}  // namespace Brask::Tezra::Social::Home
