/*
 * Builds and drives two season pass popups, a daily reminder and a pass purchase offer. For each,
 * a factory has the popup stack create the view, wraps it in an adapter and gives that adapter to
 * a new presenter. Calls on the adapter go on to the view, or do nothing when its view reference
 * is empty; its InitializeAsync reaches the view's Open, which binds the buttons, fills the
 * widgets and shows the popup last. Initialize must have stored the popup view before Open runs,
 * because without it no button is bound and nothing is shown. If setup fails after the view
 * exists, the factory backs the popup out before the exception leaves.
 */
#include "season_pass/screens/ReminderPopupViews.h"

#include <optional>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/config/PaymentControllerAdapter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/FormattingUtility.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "flock/avatars/Avatars.h"
#include "flock/ports/social/InfoPopups.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/di/IObjectResolver.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonPassProductIdProvider.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/grace/GracePeriodRewards.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/services/BackButtonHandler.h"
#include "server/client/status/IConnectionChecker.h"
#include "store/billing/IAPDisable.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/VipPassPurchaseController.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "store/ports/season_pass/SeasonPassPurchase.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

// An empty reference is skipped, so a template that leaves a widget unset doesn't stop the rest of
// the popup from being filled.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) held->SetActive(active);
}

// Switches the whole game object that holds the component, so hiding a button also hides whatever
// is placed under it.
template <class T>
void SetComponentActive(const Engine::Ref<T>& component, bool active) {
    if (T* held = component.Get())
        if (Engine::GameObject* object = held->GameObject()) object->SetActive(active);
}

void SetSprite(const Engine::Ref<Engine::Widgets::Sprite>& sprite, const std::string& name) {
    if (Engine::Widgets::Sprite* held = sprite.Get()) held->SetSpriteName(name);
}

// -1 hides the avatar's parent and shows the replacement.
void ShowAvatar(int32_t avatarId, Engine::GameObject* avatarParent, Engine::GameObject* replacement,
                Flock::Avatars::AvatarWidgetBase* widget) {
    // Every id other than -1 counts as an avatar. With 7, the parent is switched on, the
    // replacement off, and the widget gets the configuration found for 7.
    const bool none = avatarId == -1;
    if (avatarParent != nullptr) avatarParent->SetActive(!none);
    if (replacement != nullptr) replacement->SetActive(none);
    if (none || widget == nullptr) return;
    // Visibility is already settled here. If there is no provider, or it has no configuration for
    // the id, the parent stays visible and the widget keeps what it had.
    auto avatars = ::ServiceLocator<Flock::Avatars::IAvatarAssetConfigurationProvider>::Service();
    if (!avatars) return;
    if (std::optional<Flock::Avatars::AvatarConfiguration> configuration = avatars->Get(avatarId))
        widget->SetConfiguration(*configuration);
}

// Finds the object to hide along with the avatar. A widget at the root has no parent, so its own
// object is used and hiding still works.
Engine::GameObject* ParentObject(Flock::Avatars::AvatarWidgetBase* widget) {
    if (widget == nullptr) return nullptr;
    Engine::Transform* parent = widget->Transform()->Parent();
    return parent != nullptr ? parent->GameObject() : widget->GameObject();
}

// The tweened way back is taken only while the object is active in the hierarchy. An inactive
// popup goes back at once and the caller gets a finished task, so awaiting the result works in
// both cases. Without a popup view there is nothing to close.
Runtime::Task<void> BackOf(Engine::GameObject* object, UI::IPopupView* popupView) {
    if (popupView == nullptr) return Runtime::CompletedTask();
    if (object != nullptr && object->ActiveInHierarchy()) return popupView->BackAfterTweenAsync();
    popupView->Back();
    return Runtime::CompletedTask();
}

// Drops the bool that ShowAsync yields so that Open can return a plain task; an exception from
// showing still reaches whoever awaits. The task is taken by value because the coroutine frame
// must own it: a reference to the caller's temporary would dangle after the first suspension.
Runtime::Task<void> Shown(Runtime::Task<bool> show) { co_await show; }

// The locator is asked only when the given pointer is empty, and at the moment of this call, so a
// service registered late can still be found.
template <class T>
std::shared_ptr<T> GivenOrLocated(const std::shared_ptr<T>& given) {
    return given ? given : ::ServiceLocator<T>::Service();
}

// Tries the container first, then the locator, both right now. TryResolve's outcome is read from
// the pointer itself, and the result is null when neither source has the service.
template <class T>
std::shared_ptr<T> FromContainerOrLocator(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    if (!service) service = ::ServiceLocator<T>::Service();
    return service;
}

// Turns a missing service into an exception that names it, such as "[SeasonPass] No service for
// ILocale.", instead of a null pointer that fails later in some other place.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::InvalidOperationException(std::string("[SeasonPass] No service for ") + name + ".");
    return service;
}

}  // namespace

// --- daily reminder ---

void DailyReminderView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

// The back action and the check mark share the close delegate, so both leave the popup the same
// way. The returned task follows ShowAsync; without a popup view the labels are still set and the
// task is already finished.
Runtime::Task<void> DailyReminderView::Open(bool isSeasonOver, UI::ClickAsyncDelegate close,
                                            UI::ClickAsyncDelegate go) {
    m_isSeasonOver = isSeasonOver;
    if (m_popupView != nullptr) {
        m_popupView->SetBackClickAsyncDelegate(close);
        // Binding a button needs the popup's interaction layer and coordinator, which is why it
        // sits inside the popup view check.
        if (UI::GUI::Button* checkMark = m_checkMarkButton.Get())
            checkMark->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), close,
                                             m_popupView->GetUICoordinator());
        if (UI::GUI::Button* goButton = m_goButton.Get())
            goButton->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), go, m_popupView->GetUICoordinator());
    }
    // The two label groups are opposites, so one season state is shown at a time. When the season
    // is over, the in-progress labels, the bottom label and the go button are off and the
    // season-over labels are on.
    for (const auto& label : m_inProgressSeasonLabels) SetActive(label, !isSeasonOver);
    for (const auto& label : m_seasonOverLabels) SetActive(label, isSeasonOver);
    SetActive(m_bottomLabel, !isSeasonOver);
    SetComponentActive(m_goButton, !isSeasonOver);
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return Shown(m_popupView->ShowAsync());
}

// Open binds the check mark button but never changes its visibility; this call is what switches it
// on.
void DailyReminderView::ApplyRewardClaimed() { SetComponentActive(m_checkMarkButton, true); }

// Only the go button changes. The labels keep the state that Open chose from its isSeasonOver
// argument.
void DailyReminderView::ApplySeasonTimerExpired() { SetComponentActive(m_goButton, false); }

void DailyReminderView::SetSeasonTitleLabel(const std::string& text) {
    if (Engine::Widgets::Label* label = m_titleLabel.Get()) label->SetText(text);
}

void DailyReminderView::SetDecorationsAndBackground(const SeasonalSprites& sprites) {
    SetSprite(m_seasonalLeftDecoration, sprites.LeftDecoration);
    SetSprite(m_seasonalRightDecoration, sprites.RightDecoration);
    SetSprite(m_seasonalBackground, sprites.Background);
}

// The object to hide is worked out from the widget's parent, whereas PassPurchaseView hands over a
// reference of its own.
void DailyReminderView::SetAvatarWidget(int32_t avatarId) {
    Flock::Avatars::AvatarWidgetBase* widget = m_avatarWidget.Get();
    ShowAvatar(avatarId, ParentObject(widget), m_avatarReplacement.Get(), widget);
}

void DailyReminderView::SetSparklePackIcon(const std::string& sprite) { SetSprite(m_sparklePackIcon, sprite); }

Runtime::Task<void> DailyReminderView::BackAfterTweenAsync() { return BackOf(GameObject(), m_popupView); }

// Looks the view up again on each call instead of keeping a raw pointer, so a call that finds no
// view does nothing.
void DailyReminderViewAdapter::ApplyRewardClaimed() {
    if (DailyReminderView* view = m_view.Get()) view->ApplyRewardClaimed();
}

void DailyReminderViewAdapter::ApplySeasonTimerExpired() {
    if (DailyReminderView* view = m_view.Get()) view->ApplySeasonTimerExpired();
}

// The adapter supplies the close and go delegates from its own members, so the caller passes only
// the season state. With no view the task is already complete, and an awaiting caller doesn't
// hang.
Runtime::Task<void> DailyReminderViewAdapter::InitializeAsync(bool isSeasonOver) {
    DailyReminderView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    return view->Open(isSeasonOver, m_close.Bind(), m_go.Bind());
}

void DailyReminderViewAdapter::SetSeasonTitleLabel(const std::string& text) {
    if (DailyReminderView* view = m_view.Get()) view->SetSeasonTitleLabel(text);
}

void DailyReminderViewAdapter::SetDecorationsAndBackground(const SeasonalSprites& sprites) {
    if (DailyReminderView* view = m_view.Get()) view->SetDecorationsAndBackground(sprites);
}

void DailyReminderViewAdapter::SetAvatarWidget(int32_t avatarId) {
    if (DailyReminderView* view = m_view.Get()) view->SetAvatarWidget(avatarId);
}

void DailyReminderViewAdapter::SetSparklePackIcon(const std::string& sprite) {
    if (DailyReminderView* view = m_view.Get()) view->SetSparklePackIcon(sprite);
}

Runtime::Task<void> DailyReminderViewAdapter::BackAfterTweenAsync() {
    DailyReminderView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    return view->BackAfterTweenAsync();
}

// TimeLabels is not checked here because Create makes a default when it is empty.
DailyReminderPopupFactory::DailyReminderPopupFactory(Services services) : m_services(std::move(services)) {
    if (!m_services.PopupStack) throw Runtime::ArgumentNullException("popupStack");
    if (!m_services.PresenterServices) throw Runtime::ArgumentNullException("presenterServices");
}

// The five services looked up first are fixed for the life of the factory. A service found in
// neither place is passed on as null, since this path doesn't use Required.
std::shared_ptr<DailyReminderPopupFactory> DailyReminderPopupFactory::FromContainer(
    Runtime::DI::IObjectResolver& resolver) {
    auto grace = FromContainerOrLocator<Grace::GracePeriodRewardsController>(resolver);
    auto blueprints = FromContainerOrLocator<Blueprints::SeasonalBlueprintProvider>(resolver);
    auto assets = FromContainerOrLocator<Assets::SeasonPassAssetProvider>(resolver);
    auto localizationKeys = FromContainerOrLocator<Quests::SeasonPassLocalizationProvider>(resolver);
    auto backButton = FromContainerOrLocator<SeasonPass::Services::IBackButtonHandler>(resolver);

    Services services;
    services.PopupStack = std::make_shared<UI::LazyPopupStackAdapter>();
    // The lambda holds copies of the shared pointers and doesn't touch the resolver, so it can run
    // after the resolver is gone. Its body runs on each Create, so each popup gets its own
    // analytics and launcher, and the locator lookups see what is registered at that time.
    services.PresenterServices = [=]() {
        auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
        DailyReminderPresenter::Services presenter;
        presenter.AssetProvider = assets;
        presenter.GracePeriodRewardsController = grace;
        presenter.SeasonalBlueprintProvider = blueprints;
        presenter.LocalizationKeyProvider = localizationKeys;
        presenter.Analytics = std::make_shared<Reporting::SeasonPassDailyPopupAnalytics>(
            ::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
            ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
            ::ServiceLocator<Analytics::ISessionAnalytics>::Service());
        presenter.Logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
        // Without an advisory bird factory the launcher is given a null presenter in its first
        // argument.
        presenter.Launcher = std::make_shared<DailyReminderSeasonPassLauncher>(
            advisors ? advisors->Create() : nullptr, ::ServiceLocator<Online::IConnectionChecker>::Service(),
            ::ServiceLocator<GameStates::IGameStateMachine>::Service(),
            ::ServiceLocator<GameStates::IEventManager>::Service(), backButton);
        return presenter;
    };
    return std::make_shared<DailyReminderPopupFactory>(std::move(services));
}

// Returns the presenter together with the adapter that the presenter also holds as its View, so
// both work on the same popup.
std::pair<std::shared_ptr<DailyReminderPresenter>, std::shared_ptr<DailyReminderViewAdapter>>
DailyReminderPopupFactory::Create() {
    // Gathered before the popup is made: if this throws, there is no popup on the stack to take
    // back.
    DailyReminderPresenter::Services services = m_services.PresenterServices();
    DailyReminderView* view = m_services.PopupStack->CreateAndInit<DailyReminderView>();
    if (view == nullptr)
        throw Runtime::InvalidOperationException("[SeasonPass] The daily reminder popup was not made.");
    // The time label is required. This check comes before the try block, so it has to back the
    // popup out itself before throwing.
    UI::Components::TimeLabelView* timeLabel = view->TimeLabel();
    if (timeLabel == nullptr) {
        if (UI::IPopupView* popup = view->GameObject()->GetComponent<UI::IPopupView>()) popup->Back();
        throw Runtime::InvalidOperationException("[SeasonPass] The daily reminder popup has no time label.");
    }
    auto adapter = std::make_shared<DailyReminderViewAdapter>(Engine::Ref<DailyReminderView>(view));
    try {
        // The fallback stays in a local variable and m_services is left as it was, so without a
        // configured factory each Create builds a new one.
        std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabels = m_services.TimeLabels;
        if (!timeLabels) {
            timeLabels = std::make_shared<UI::Components::TimeLabelPresenterFactory>(
                ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
                std::make_shared<Frameworks::Localization::LocalizationAdapter>());
        }
        // View and TimeLabelPresenter belong to this one popup and must be set before the services
        // are moved into the presenter.
        services.View = adapter;
        services.TimeLabelPresenter = timeLabels->Create(*timeLabel);
        return {std::make_shared<DailyReminderPresenter>(std::move(services)), adapter};
    } catch (...) {
        // Nothing stays behind hidden on the stack.
        if (UI::IPopupView* popup = view->GameObject()->GetComponent<UI::IPopupView>()) popup->Back();
        // A bare throw passes on the original exception with its type intact, after the popup has
        // been removed.
        throw;
    }
}

// --- pass purchase ---

void PassPurchaseView::Initialize(UI::IPopupView& popupView) { m_popupView = &popupView; }

// This is not a coroutine, and content lives only for the call, not until showing ends. Whatever
// the popup needs later must therefore be handed to the widgets here. Filling them before
// ShowAsync also keeps template texts from appearing first.
Runtime::Task<void> PassPurchaseView::Open(Content content, Handlers handlers) {
    if (m_popupView != nullptr) {
        m_popupView->SetBackClickAsyncDelegate(handlers.Close);
        if (UI::GUI::Button* button = m_purchaseButton.Get())
            button->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), handlers.Purchase,
                                          m_popupView->GetUICoordinator());
        if (UI::GUI::Button* button = m_infoButton.Get())
            button->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), handlers.Info,
                                          m_popupView->GetUICoordinator());
    }
    if (Engine::Widgets::Label* label = m_headerLabel.Get()) label->SetText(content.Texts.HeaderLabelText);
    if (Engine::Widgets::Label* label = m_subHeaderLabel.Get()) label->SetText(content.Texts.SubHeaderLabelText);
    if (Engine::Widgets::Label* label = m_priceLabel.Get()) label->SetText(content.Offer.PriceLabelText);
    if (Engine::Widgets::Label* label = m_offerValueLabel.Get()) label->SetText(content.Offer.OfferValueLabelText);
    SetAvatarWidget(content.SeasonalAvatarId);
    SetSprite(m_sparklePackIcon, content.SparklePackIcon);
    // Costumes are looked for in the whole list, so a costume beyond the last slot still selects
    // the hat layout. The raw locale pointers are borrowed from content and must not be kept by
    // SetRewards.
    SetRewards(content.HighlightedRewards, HasCostumes(content.HighlightedRewards), content.Locale.get(),
               content.Localization.get());
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return Shown(m_popupView->ShowAsync());
}

void PassPurchaseView::SetAvatarWidget(int32_t avatarId) {
    ShowAvatar(avatarId, m_avatartParent.Get(), m_avatarReplacement.Get(), m_avatarWidget.Get());
}

// A null entry is harmless here, because dynamic_cast on a null pointer gives null and the loop
// moves on.
bool PassPurchaseView::HasCostumes(const Tezra::Rewards::RewardList& rewards) {
    for (const Tezra::Rewards::RewardPtr& reward : rewards)
        if (dynamic_cast<const Tezra::Rewards::ICostumeReward*>(reward.get()) != nullptr) return true;
    return false;
}

// Slots and rewards are matched by index. With four slots and two rewards, slots 0 and 1 are on
// and 2 and 3 off; with six rewards the last two are not shown. A null reward hides its own slot
// and the later ones don't move up.
void PassPurchaseView::SetRewards(const Tezra::Rewards::RewardList& rewards, bool hasCostumes,
                                  Frameworks::Localization::ILocale* locale,
                                  Frameworks::Localization::ILocalizationAdapter* localization) {
    SetActive(m_highlightWithHat, hasCostumes);
    SetActive(m_highlightWithoutHat, !hasCostumes);
    for (size_t i = 0; i < m_rewardComponents.size(); ++i) {
        const RewardComponent& slot = m_rewardComponents[i];
        // The index test must come first, since it keeps rewards[i] from being read past the end.
        const bool shown = i < rewards.size() && rewards[i] != nullptr;
        SetActive(slot.iconObject, shown);
        if (!shown) continue;
        Engine::Widgets::Label* label = slot.amountLabel.Get();
        if (label == nullptr) continue;
        const int32_t amount = rewards[i]->Amount();
        // The short number format needs both the locale and the localization. If either is
        // missing, the plain digits are used, so 1500 reads "1500".
        label->SetText(
            locale != nullptr && localization != nullptr
                ? Frameworks::Localization::FormattingUtility::ConvertNumberToKiloFormat(amount, *locale, *localization)
                : std::to_string(amount));
    }
}

// Each call adds another copy of the trail, so calling twice leaves two. Without a dedicated
// parent the copy is placed under the view itself.
void PassPurchaseView::SetSparkleTrailFX(Engine::GameObject* trailTemplate) {
    if (trailTemplate == nullptr) return;
    Engine::Object::Instantiate(trailTemplate,
                                m_sparklesFxParent.Get() != nullptr ? m_sparklesFxParent.Get() : Transform());
}

Runtime::Task<void> PassPurchaseView::BackAfterTweenAsync() { return BackOf(GameObject(), m_popupView); }

Runtime::Task<void> PassPurchaseViewAdapter::InitializeAsync(
    SeasonalLocalizationKeys texts, PassPurchaseOfferText offer, int32_t seasonalAvatarId, std::string sparklePackIcon,
    Tezra::Rewards::RewardList highlightedRewards, std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
    PassPurchaseView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    // The braces fill Content by position, so this order must follow the order of its fields. The
    // arguments are moved from here and are empty or unspecified afterwards.
    PassPurchaseView::Content content{std::move(texts),
                                      std::move(offer),
                                      seasonalAvatarId,
                                      std::move(sparklePackIcon),
                                      std::move(highlightedRewards),
                                      std::move(locale),
                                      std::move(localization)};
    // Handlers is also filled by position: purchase, close, info. Changing the order would attach
    // actions to the wrong buttons.
    return view->Open(std::move(content), {m_purchase.Bind(), m_close.Bind(), m_info.Bind()});
}

Runtime::Task<void> PassPurchaseViewAdapter::BackAfterTweenAsync() {
    PassPurchaseView* view = m_view.Get();
    if (view == nullptr) return Runtime::CompletedTask();
    return view->BackAfterTweenAsync();
}

void PassPurchaseViewAdapter::SetSparkleTrailFX(Engine::GameObject* trailTemplate) {
    if (PassPurchaseView* view = m_view.Get()) view->SetSparkleTrailFX(trailTemplate);
}

// Only the stack is checked here; a factory built through MakerFromContainer has had its required
// presenter services checked there.
PassPurchasePopupFactory::PassPurchasePopupFactory(Services services) : m_services(std::move(services)) {
    if (!m_services.PopupStack) throw Runtime::ArgumentNullException("popupStack");
}

// The returned function builds a new factory on each call, and throws from that call, not from
// this one, when a required service is missing.
std::function<std::shared_ptr<PassPurchasePopupFactory>()> PassPurchasePopupFactory::MakerFromContainer(
    Runtime::DI::IObjectResolver& resolver) {
    // What the container holds is taken now; the rest, and the checks, when the factory is made.
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprints;
    std::shared_ptr<Assets::SeasonPassAssetProvider> assets;
    std::shared_ptr<Tezra::Rewards::IRewardFactory> rewardFactory;
    std::shared_ptr<Tezra::Rewards::IRewardSystem> rewardSystem;
    std::shared_ptr<Tezra::Rewards::Mapping::RewardMapper> rewardMapper;
    std::shared_ptr<Configuration::SeasonPassProductIdProvider> productIds;
    std::shared_ptr<Payment::IAPDisable> iapDisable;
    std::shared_ptr<Offers::IShopScreenHelper> storeCheck;
    // The outcome of these calls is not tested. A pointer left empty means that the maker below
    // asks the locator instead.
    resolver.TryResolve(blueprints);
    resolver.TryResolve(assets);
    resolver.TryResolve(rewardFactory);
    resolver.TryResolve(rewardSystem);
    resolver.TryResolve(rewardMapper);
    resolver.TryResolve(productIds);
    resolver.TryResolve(iapDisable);
    resolver.TryResolve(storeCheck);
    // Copying the shared pointers keeps the services alive for as long as the function exists, and
    // the resolver itself is not needed again.
    return [=]() {
        Services services;
        services.PopupStack = std::make_shared<UI::LazyPopupStackAdapter>();
        // A reference into services, so everything must be written through it before services is
        // moved into the factory at the end.
        PassPurchasePresenter::Services& p = services.Presenter;
        p.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
        p.Locale = Required(::ServiceLocator<Frameworks::Localization::ILocale>::Service(), "ILocale");
        p.SeasonalBlueprintProvider = Required(GivenOrLocated(blueprints), "SeasonalBlueprintProvider");
        p.AssetProvider = Required(GivenOrLocated(assets), "SeasonPassAssetProvider");
        p.RewardFactory = Required(GivenOrLocated(rewardFactory), "IRewardFactory");
        // Kept apart from the presenter's services because only the purchase controller below uses
        // it.
        std::shared_ptr<Tezra::Rewards::IRewardSystem> system = Required(GivenOrLocated(rewardSystem), "IRewardSystem");
        p.RewardMapper = Required(GivenOrLocated(rewardMapper), "RewardMapper");
        p.ProductIdProvider = Required(GivenOrLocated(productIds), "SeasonPassProductIdProvider");
        p.IapDisable = Required(GivenOrLocated(iapDisable), "IAPDisable");
        // The one looked-up service not wrapped in Required, so the presenter can receive null
        // here.
        p.ShopScreenHelper = GivenOrLocated(storeCheck);
        p.EventManager = Required(::ServiceLocator<GameStates::IEventManager>::Service(), "IEventManager");
        p.InfoPopupLauncher =
            Required(::ServiceLocator<Social::ISimpleInfoPopupLauncher>::Service(), "ISimpleInfoPopupLauncher");
        p.PopupAnalytics = std::make_shared<Analytics::PopupAnalytics>(
            Required(::ServiceLocator<Analytics::IAnalyticsLogger>::Service(), "IAnalyticsLogger"),
            Required(::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(), "IPlayerStateAnalytics"),
            Required(::ServiceLocator<Analytics::ISessionAnalytics>::Service(), "ISessionAnalytics"));

        Payment::VipPassPurchaseController::Services purchase;
        purchase.PaymentAdapter = std::make_shared<Commons::Vantor::PaymentControllerAdapter>();
        purchase.PurchaseFlow = Payment::PurchaseFlowFactory::Create();
        // The purchase controller and the presenter share the same reward factory instance.
        purchase.RewardFactory = p.RewardFactory;
        purchase.RewardSystem = system;
        // Despite the shared field name, this is a different service from the presenter's
        // ProductIdProvider: it is an ISeasonPassPurchase and comes from the locator alone.
        purchase.ProductIdProvider =
            Required(::ServiceLocator<Store::SeasonPass::ISeasonPassPurchase>::Service(), "ISeasonPassPurchase");
        purchase.PurchaseLedger = Required(
            ::ServiceLocator<::Core::BillingSystem::DelayedPurchase::PurchaseLedger>::Service(), "PurchaseLedger");
        purchase.Advisor = Required(::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service(),
                                    "IAdvisoryBirdPresenterFactory");
        p.PurchaseController = std::make_shared<Payment::VipPassPurchaseController>(std::move(purchase));
        return std::make_shared<PassPurchasePopupFactory>(std::move(services));
    };
}

// The presenter services are copied so that the View set for this popup doesn't end up in the
// factory's stored set. The copy shares its pointers, so the popups made by one factory use the
// same purchase controller and analytics, unlike the daily reminder, which gets new analytics each
// time.
std::shared_ptr<PassPurchasePresenter> PassPurchasePopupFactory::Create(const std::string& entryPoint) {
    PassPurchaseView* view = m_services.PopupStack->CreateAndInit<PassPurchaseView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("[SeasonPass] The pass purchase popup was not made.");
    PassPurchasePresenter::Services services = m_services.Presenter;
    services.View = std::make_shared<PassPurchaseViewAdapter>(Engine::Ref<PassPurchaseView>(view));
    try {
        return std::make_shared<PassPurchasePresenter>(std::move(services), entryPoint);
    } catch (...) {
        // Nothing stays behind hidden on the stack.
        if (UI::IPopupView* popup = view->GameObject()->GetComponent<UI::IPopupView>()) popup->Back();
        // The caller still sees the original failure, but with the popup already taken off the
        // stack.
        throw;
    }
}

// The strings are the registry's names for these types, so they can stay the same when a class is
// renamed. The TypeRef::Of results are discarded; those calls are made only for what they do while
// running.
void RegisterReminderPopupSceneComponents() {
    // The popups' avatar; no other template holds one yet.
    Engine::ComponentRegistry::Register<Flock::Avatars::AvatarWidget>("Flock.AvatarWidget");
    Engine::ComponentRegistry::Register<DailyReminderView>("SeasonPass.DailyReminderView");
    Engine::ComponentRegistry::Register<PassPurchaseView>("SeasonPass.PassPurchaseView");
    (void)UI::TypeRef::Of<DailyReminderView>();
    (void)UI::TypeRef::Of<PassPurchaseView>();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
