/*
 * Splits each access button into a view interface, a scene widget that implements it and a
 * presenter that sees the interface alone. State goes down through the view's setters, and clicks
 * come back up as an event or, for the gacha, through a single handler. Each presenter's
 * Dependencies tuple lists the same types as its constructor parameters, in the same order, so the
 * two have to change together. The daily bonus and arena widgets share one lock visual, told apart
 * by the animator layer they name.
 */
#pragma once
// The home window and its game-mode access buttons: saga (the map), the daily bonus event, the
// arena and the gacha. Each widget raises an open request on a click; its presenter, bound to
// the widget's view interface by the window framework, sets the widget up once the widget is
// initialised and answers the request.
//
// Main thread only. A presenter holds its view without owning it and uses it while it lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Label.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Event.h"
#include "runtime/TypeRegistry.h"
#include "runtime/time/DateTime.h"
#include "saga/ports/progression/InfiniteHeartIcon.h"
#include "social/home/TimedButtonWidgetBase.h"
#include "ui/windows/IView.h"
#include "ui/windows/StagebindWindowBase.h"

namespace Brask::Tezra::Saga {
// Forward declarations are enough for the shared pointers held below; the source file includes the
// full types where it calls them.
class IFeatureGateLocator;
class IFeatureUnlockTutorialController;
class ISagaMapInfoProvider;
class IWorldMapLauncher;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeConfigurationProvider;
}
namespace Brask::Tezra::UI {
class OfflineAccessBlock;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Social::PlatformScreens {
class IGachaPopupLauncher;
}

namespace Brask::Tezra::Social::Home {

class IHomeSettingsDataProvider;

// The values serve as indices into SagaAccessWidget::levelPods, and the map provider's level type
// is cast straight to this enum. Reordering them would light the wrong pod.
enum class LevelType : int32_t { Normal = 0, ScoreLevel = 1, BossLevel = 2, GateLevel = 3, HardLevel = 4 };

// ---- the window

class IHomeWindow : public virtual UI::Windows::IView, public virtual UI::Windows::IWindow {};

// Adds no behaviour of its own; it joins the framework's window base to the interface that
// HomePresenter is bound to.
class HomeWindow final : public UI::Windows::StagebindWindowBase, public IHomeWindow {};

class HomePresenter final {
public:
    using Dependencies = std::tuple<std::shared_ptr<IHomeWindow>>;
    explicit HomePresenter(std::shared_ptr<IHomeWindow> window) : m_window(std::move(window)) {}
    static void DescribeType(Runtime::TypeDescription<HomePresenter>& type);

private:
    std::shared_ptr<IHomeWindow> m_window;
};

// ---- the feature lock

class IFeatureAccessLockVisual {
public:
    virtual ~IFeatureAccessLockVisual() = default;
    // Has to run before the other two methods, as it records the state name and layer that a
    // relock plays. The goal is written to the lock's label even when the feature is unlocked.
    virtual void InitializeLock(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState,
                                std::string featureLayerName) = 0;
    // Puts the lock back at once, without a transition, and can be called again on a lock that is
    // already shown.
    virtual void ManualAnimationLock() = 0;
    // Marks the feature unlocked straight away; the flag does not wait for the animation to
    // finish.
    virtual void Unlock() = 0;
};

// Works with any of its three references unset: each one is tested on its own, so a lock animator
// can run without a button animator and the other way round.
class FeatureAccessLockVisual final : public Engine::Behaviour, public IFeatureAccessLockVisual {
public:
    // The feature's layer of the button animator gets weight 1, every other layer 0.
    void InitializeLock(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState,
                        std::string featureLayerName) override;
    void ManualAnimationLock() override;
    void Unlock() override;
    // Tells what the visual was last told to show, not what the feature gate says: the daily bonus
    // reports false here while its unlock tutorial is still queued.
    bool IsUnlocked() const noexcept { return _isStatusUnlocked; }

    // Hands each scene reference to a visitor together with its name. As both the visitor and the
    // object type are template parameters, one list serves visitors that read and visitors that
    // write. A new reference has to be added here as well as to the members, or visitors will not
    // see it.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("buttonAnimator", s.buttonAnimator);
        v("lockAnimator", s.lockAnimator);
        v("unlockLabel", s.unlockLabel);
    }

    Engine::Ref<Engine::Animator> buttonAnimator;
    Engine::Ref<Engine::Animator> lockAnimator;
    Engine::Ref<Engine::Widgets::Label> unlockLabel;

private:
    std::string _buttonLockedState;
    bool _isStatusUnlocked = false;
    // Stays at -1 until InitializeLock finds a button animator to look the layer up in.
    int32_t _featureLayerIndex = -1;
};

// ---- views

class ISagaAccessView : public UI::Windows::IWidgetView {
public:
    // Returns the widget's own event by reference, so a subscriber reaches it through the view
    // without knowing the widget.
    virtual Runtime::EventSource<>& OpenSagaRequested() = 0;
    virtual void ShowLabel(bool value) = 0;
    // Also decides whether the pickup container is shown, so it goes before the end-of-map and
    // pickup calls.
    virtual void SetSagaButtonType(bool hideSagaMap) = 0;
    virtual void SetAsEndOfTheWorldMap() = 0;
    // The alternative to SetAsEndOfTheWorldMap: it restores the number and pod and hides the
    // coming-soon object, but does not bring back a pickup container hidden by that call.
    virtual void UpdateLevelInfo(int32_t lastUnlockedLevelNumber, LevelType podType) = 0;
    // With hasValidPickup false the other two arguments are ignored. With it true the icon and
    // text are set, but the container is not switched on here.
    virtual void SetupPickupVisuals(bool hasValidPickup, bool isBirdKeyPickup, const std::string& pickupText) = 0;
    // The infinite-hearts icon's object; null when the button has none.
    virtual Engine::GameObject* InfiniteHeartIconView() const = 0;
};

// The presenter also starts the timer and toggles the label through this view; those calls come
// from the bases. ITimedButton is a virtual base, so a widget that inherits it virtually by
// another route as well still holds a single copy.
class IDailyBonusEventAccessView : public UI::Windows::IWidgetView, public virtual ITimedButton {
public:
    virtual Runtime::EventSource<>& OpenBonusEventRequested() = 0;
    // Both state names refer to the button animator and are played on the feature's layer; which
    // of them is played depends on isUnlocked.
    virtual void SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState) = 0;
    virtual void SetupTitleVersion(bool showButtonLabel) = 0;
    // The texture may be null, as happens when no asset provider was given; it is passed on to the
    // image as it is.
    virtual void SetBirdSprite(std::shared_ptr<Engine::Texture2D> sprite) = 0;
    // The infinite-hearts icon's object; null when the button has none.
    virtual Engine::GameObject* InfiniteHeartIconView() const = 0;
};

class IArenaAccessView : public UI::Windows::IWidgetView {
public:
    virtual Runtime::EventSource<>& OpenArenaRequested() = 0;
    // Same contract as the daily bonus lock, but no image is hidden along with it.
    virtual void SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState) = 0;
    virtual void SetupTitleVersion(bool showButtonLabel) = 0;
    virtual void UpdateBadgeStatus(bool isBoostTimeActiveLocally) = 0;
};

// Holds one replaceable handler instead of an event: setting a second one drops the first, and
// null turns clicks into no-ops.
class IGachaAccessView : public UI::Windows::IWidgetView {
public:
    // Raised on a click only while a handler is set.
    virtual void SetOpenGachaRequested(std::function<void()> handler) = 0;
};

// ---- widgets

class SagaAccessWidget final : public UI::Windows::StagebindWidgetBase, public ISagaAccessView {
public:
    Runtime::EventSource<>& OpenSagaRequested() override { return m_openSagaRequested; }
    void ShowLabel(bool value) override;
    void SetSagaButtonType(bool hideSagaMap) override;
    void SetAsEndOfTheWorldMap() override;
    void UpdateLevelInfo(int32_t lastUnlockedLevelNumber, LevelType podType) override;
    void SetupPickupVisuals(bool hasValidPickup, bool isBirdKeyPickup, const std::string& pickupText) override;
    // Gives a click on the announcement the same effect as one on the button, since both raise the
    // one event the presenter listens to.
    void HandleSagaAnnouncementClick() { m_openSagaRequested.Raise(); }
    Engine::GameObject* InfiniteHeartIconView() const override { return infiniteHeartIcon.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
        v("levelPods", s.levelPods);
        v("levelLabel", s.levelLabel);
        v("comingSoonObject", s.comingSoonObject);
        v("pickupContainer", s.pickupContainer);
        v("pickupIconKey", s.pickupIconKey);
        v("pickupIconChest", s.pickupIconChest);
        v("hideSagaMapContainer", s.hideSagaMapContainer);
        v("pickupText", s.pickupText);
        v("labelButton", s.labelButton);
        v("infiniteHeartIcon", s.infiniteHeartIcon);
    }

    Engine::Ref<Engine::UI::Button> button;
    // Ordered by LevelType, with the Normal pod at index 0 and the HardLevel pod at index 4.
    // Missing entries at the end mean that such levels show no pod.
    std::vector<Engine::Ref<Engine::GameObject>> levelPods;
    Engine::Ref<Engine::Widgets::Label> levelLabel;
    Engine::Ref<Engine::GameObject> comingSoonObject;
    // Switched by three setters, so their order matters; the presenter decides on the button type
    // first and on the pickup last.
    Engine::Ref<Engine::GameObject> pickupContainer;
    // Shares its place with the chest icon: a valid pickup shows exactly one of the two, the key
    // for cards and guest bird keys and the chest for all other types.
    Engine::Ref<Engine::GameObject> pickupIconKey;
    Engine::Ref<Engine::GameObject> pickupIconChest;
    Engine::Ref<Engine::GameObject> hideSagaMapContainer;
    Engine::Ref<Engine::Widgets::Label> pickupText;
    Engine::Ref<Engine::GameObject> labelButton;
    // May be unset, in which case InfiniteHeartIconView gives null.
    Engine::Ref<Engine::GameObject> infiniteHeartIcon;

protected:
    void Awake() override;

private:
    Runtime::Event<> m_openSagaRequested;
    Runtime::Connection m_click;
};

class DailyBonusEventAccessWidget final : public TimedButtonWidgetBase, public IDailyBonusEventAccessView {
public:
    Runtime::EventSource<>& OpenBonusEventRequested() override { return m_openRequested; }
    void SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState) override;
    void SetupTitleVersion(bool showButtonLabel) override;
    void SetBirdSprite(std::shared_ptr<Engine::Texture2D> sprite) override;
    Engine::GameObject* InfiniteHeartIconView() const override { return infiniteHeartIcon.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The base's fields have to be visited explicitly, because this static function hides the
        // one of the same name in the base.
        TimedButtonWidgetBase::SceneFields(v, s);
        v("button", s.button);
        v("birdImage", s.birdImage);
        v("buttonTitleLabel", s.buttonTitleLabel);
        v("featureAccessLock", s.featureAccessLock);
        v("infiniteHeartIcon", s.infiniteHeartIcon);
    }

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::RawImage> birdImage;
    Engine::Ref<Engine::GameObject> buttonTitleLabel;
    // Optional: when it is unset, SetLockButton still shows or hides the bird image.
    Engine::Ref<FeatureAccessLockVisual> featureAccessLock;
    Engine::Ref<Engine::GameObject> infiniteHeartIcon;

protected:
    void Awake() override;

private:
    Runtime::Event<> m_openRequested;
    Runtime::Connection m_click;
};

class ArenaAccessWidget final : public UI::Windows::StagebindWidgetBase, public IArenaAccessView {
public:
    Runtime::EventSource<>& OpenArenaRequested() override { return m_openRequested; }
    void SetLockButton(bool isUnlocked, int32_t unlockGoal, std::string lockState, std::string unlockState) override;
    void SetupTitleVersion(bool showButtonLabel) override;
    void UpdateBadgeStatus(bool isBoostTimeActiveLocally) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("arenaButton", s.arenaButton);
        v("buttonTitleLabel", s.buttonTitleLabel);
        v("arenaCoinBoostBadge", s.arenaCoinBoostBadge);
        v("featureAccessLock", s.featureAccessLock);
    }

    Engine::Ref<Engine::UI::Button> arenaButton;
    Engine::Ref<Engine::GameObject> buttonTitleLabel;
    Engine::Ref<Engine::GameObject> arenaCoinBoostBadge;
    Engine::Ref<FeatureAccessLockVisual> featureAccessLock;

protected:
    void Awake() override;

private:
    Runtime::Event<> m_openRequested;
    Runtime::Connection m_click;
};

// Keeps the click subscription and the handler apart: Awake connects the button once, while the
// presenter may set or clear the handler at any time.
class GachaAccessWidget final : public UI::Windows::StagebindWidgetBase, public IGachaAccessView {
public:
    void SetOpenGachaRequested(std::function<void()> handler) override { m_openRequested = std::move(handler); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
    }

    Engine::Ref<Engine::UI::Button> button;

protected:
    void Awake() override;
    // Overridden to drop the handler as well, so that a destroyed widget keeps no callback into
    // its presenter.
    void OnDestroy() override;

private:
    std::function<void()> m_openRequested;
    Runtime::Connection m_click;
};

// ---- presenters

class SagaAccessPresenter final {
public:
    // Used without a number when the next pickup lies on the last unlocked level itself; the key
    // below takes the pickup's level number as its argument.
    static constexpr const char* PickupOnLastLevelKey = "Reward-Level-Placement1";
    static constexpr const char* PickupAheadKey = "Reward-Level-Placement2";

    using Dependencies =
        std::tuple<std::shared_ptr<ISagaAccessView>, std::shared_ptr<Saga::IWorldMapLauncher>,
                   std::shared_ptr<Saga::ISagaMapInfoProvider>, std::shared_ptr<Progression::IInfiniteHeartIconFactory>,
                   std::shared_ptr<IHomeSettingsDataProvider>,
                   std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;
    // Without an icon factory the infinite-hearts icon stays as the scene left it.
    SagaAccessPresenter(std::shared_ptr<ISagaAccessView> view,
                        std::shared_ptr<Saga::IWorldMapLauncher> worldMapLauncher,
                        std::shared_ptr<Saga::ISagaMapInfoProvider> mapInfoProvider,
                        std::shared_ptr<Progression::IInfiniteHeartIconFactory> infiniteHeartFactory,
                        std::shared_ptr<IHomeSettingsDataProvider> homeSettingsDataProvider,
                        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter);
    static void DescribeType(Runtime::TypeDescription<SagaAccessPresenter>& type);

private:
    // Reads the map info once and pushes it to the view; later changes in progress are not
    // followed from here. The map info, settings and localization must not be null, whereas the
    // launcher and icon factory may be.
    void OnInitialized();

    std::shared_ptr<ISagaAccessView> m_view;
    std::shared_ptr<Saga::IWorldMapLauncher> m_worldMapLauncher;
    std::shared_ptr<Saga::ISagaMapInfoProvider> m_mapInfoProvider;
    std::shared_ptr<Progression::IInfiniteHeartIconFactory> m_infiniteHeartFactory;
    std::shared_ptr<IHomeSettingsDataProvider> m_homeSettings;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    // Kept as a member so that the icon's presenter lives on after the setup that created it.
    std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> m_infiniteHeartIcon;
    Runtime::Connection m_open;
};

class DailyBonusEventAccessPresenter final {
public:
    // Handed to the timer setup when the challenge is completed; otherwise an empty string takes
    // its place. EventButtonFactory declares a key with the same text.
    static constexpr const char* CompletedKey = "Daily-Challenge-Completed-Text";

    using Dependencies = std::tuple<
        std::shared_ptr<IDailyBonusEventAccessView>, std::shared_ptr<Saga::IFeatureGateLocator>,
        std::shared_ptr<Saga::IFeatureUnlockTutorialController>,
        std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider>, std::shared_ptr<UI::OfflineAccessBlock>,
        std::shared_ptr<Progression::IInfiniteHeartIconFactory>, std::shared_ptr<Commons::ServerTime::IServerTime>,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>, std::shared_ptr<IHomeSettingsDataProvider>>;
    // The gate locator, tutorials, offline configuration, access block and heart factory may each
    // be null and are tested before use. The view, server time and home settings are used
    // unchecked. The localization adapter is not stored but passed on to the time label provider.
    DailyBonusEventAccessPresenter(
        std::shared_ptr<IDailyBonusEventAccessView> view, std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
        std::shared_ptr<Saga::IFeatureUnlockTutorialController> featureUnlockTutorialController,
        std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineModeConfig,
        std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock,
        std::shared_ptr<Progression::IInfiniteHeartIconFactory> infiniteHeartFactory,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
        std::shared_ptr<IHomeSettingsDataProvider> homeSettingsDataProvider);
    static void DescribeType(Runtime::TypeDescription<DailyBonusEventAccessPresenter>& type);

    // `assetProvider` gives the texture of a name (null when missing).
    void InitializeButton(Runtime::DateTime endDate,
                          std::function<std::shared_ptr<Engine::Texture2D>(const std::string&)> assetProvider,
                          const std::string& buttonTextureAssetName, bool completed);
    void SetupDailyChallengeButton(bool) {}
    void OnDailyChallengeButtonTimerElapsed() {}

private:
    // Started from a click and not awaited there, so no caller sees its result.
    Runtime::Task<void> OpenAsync();

    std::shared_ptr<IDailyBonusEventAccessView> m_view;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    std::shared_ptr<Saga::IFeatureUnlockTutorialController> m_tutorials;
    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> m_offlineModeConfig;
    std::shared_ptr<UI::OfflineAccessBlock> m_offlineAccessBlock;
    std::shared_ptr<Progression::IInfiniteHeartIconFactory> m_infiniteHeartFactory;
    std::shared_ptr<Rewards::UI::InfiniteHeartIconPresenter> m_infiniteHeartIcon;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IHomeSettingsDataProvider> m_homeSettings;
    // Built once in the constructor and shared with the view's timer on each InitializeButton
    // call.
    std::shared_ptr<ITimeLabelTextProvider> m_timeLabelTextProvider;
    Runtime::Connection m_open;
};

class ArenaAccessPresenter final {
public:
    using Dependencies = std::tuple<std::shared_ptr<IArenaAccessView>>;
    explicit ArenaAccessPresenter(std::shared_ptr<IArenaAccessView> view) : m_view(std::move(view)) {}
    static void DescribeType(Runtime::TypeDescription<ArenaAccessPresenter>& type);

private:
    std::shared_ptr<IArenaAccessView> m_view;
};

class GachaAccessPresenter final {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<IGachaAccessView>, std::shared_ptr<PlatformScreens::IGachaPopupLauncher>>;
    // The launcher may be null; that shows up as a logged error on a click, not at construction.
    GachaAccessPresenter(std::shared_ptr<IGachaAccessView> view,
                         std::shared_ptr<PlatformScreens::IGachaPopupLauncher> popupLauncher);
    static void DescribeType(Runtime::TypeDescription<GachaAccessPresenter>& type);

private:
    // Runs detached from the click that started it, so the click handler returns without waiting
    // for the popup.
    Runtime::Task<void> OpenAsync();

    std::shared_ptr<IGachaAccessView> m_view;
    std::shared_ptr<PlatformScreens::IGachaPopupLauncher> m_popupLauncher;
};

}  // namespace Brask::Tezra::Social::Home
