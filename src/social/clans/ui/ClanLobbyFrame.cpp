/*
 * Runs the frame around the clan screens: shared enter and exit steps, an overlay with buttons and
 * a connection indicator, and a handler that swaps one screen for the next. A switch leaves and
 * destroys the current screen, creates the next from a template, fills its context with callbacks
 * into the handler and overlay, and then initialises it. The overlay hears HTTP requests from Init
 * until End and opens the chest shop by click or by a stored date. Call the handler's Init before
 * Begin and SetupLobby, which use what it stores. Long steps are coroutines that finish an
 * operation the caller can wait on.
 */
#include "social/clans/ui/ClanLobbyFrame.h"

#include <charconv>
#include <exception>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanLauncher.h"
#include "social/clans/DetailedErrorResponseHandler.h"
#include "social/clans/ui/ClanPopups.h"
#include "store/billing/IAPDisable.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Social {

namespace {

// Wraps a plain group number in the optional that the duration search is given. The result holds a
// value even for group 0, so 0 is not turned into "no group".
std::optional<int32_t> TweenGroup(int32_t group) { return group; }

// True when all bits of flag are set in flags: with flags 0b110, asking for 0b010 gives true and
// asking for 0b011 gives false.
bool Has(Online::HttpRequestHandleFlags flags, Online::HttpRequestHandleFlags flag) { return (flags & flag) == flag; }

// Logs the failed step and then the exception itself. The fault is not rethrown, so the calling
// routine goes on and still reaches the point where it finishes its operation.
void LogFault(const std::string& what, const std::exception_ptr& fault) {
    Engine::Debug::LogError("[GUIClanOverlayHandler] " + what + " failed:");
    Engine::Debug::LogException(fault);
}

}  // namespace

// ---- screen base ----

void GUIClanScreenBase::Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) {
    m_coordinator = std::move(coordinator);
    // A null context becomes an empty one, so the lines below and derived screens can read
    // m_baseContext after this without a null check.
    m_baseContext = context ? std::move(context) : std::make_shared<ClanBaseContext>();
    m_layer = m_baseContext->Layer;
    if (m_baseContext->OverrideBackButton) m_baseContext->OverrideBackButton(std::nullopt, nullptr);
    // Zero means "keep the screen's own group", so a context cannot ask for group 0. The chosen
    // groups are stored because the switch routine reads them later to know how long to wait.
    if (m_baseContext->OverrideEnterTweenGroup != 0) EnterGroup = m_baseContext->OverrideEnterTweenGroup;
    if (m_baseContext->OverrideExitTweenGroup != 0) ExitGroup = m_baseContext->OverrideExitTweenGroup;
    UI::GUIHelper::PlayEnterTweenThenShow(*this, m_playTween.Get(), EnterGroup, m_baseContext->InstantEnterTween,
                                          [this] { Show(); });
}

// Drops the custom overlay and starts the exit tween, without waiting for it or destroying
// anything; SwitchRoutine does both afterwards. The context is tested because it is null until
// Init has run.
void GUIClanScreenBase::Exit() {
    if (m_baseContext && m_baseContext->SetCustomOverlay) m_baseContext->SetCustomOverlay(ClanAnchor::None);
    if (Engine::PlayTween* tween = m_playTween.Get()) {
        tween->SetTweenGroup(ExitGroup);
        tween->Play(true);
    }
}

// The default for a screen without sorting: a finished operation, so the sort button still gets
// something it can wait on.
std::shared_ptr<UI::UIOperation> GUIClanScreenBase::HandleSort() { return std::make_shared<UI::FinishedOperation>(); }

// ---- overlay ----

// Forwards the HTTP service's request hooks to the overlay while it lives.
class GUIClanOverlayHandler::Listener final : public Online::IHttpServiceListener {
public:
    // Keeps a Ref instead of the raw pointer, and both hooks test it at the call, because the HTTP
    // service shares ownership of the listener and may call it after the overlay has gone.
    explicit Listener(GUIClanOverlayHandler* overlay) : m_overlay(overlay) {}
    void OnRequestStarted(const std::string& url, Online::HttpRequestHandleFlags flags) override {
        if (GUIClanOverlayHandler* overlay = m_overlay.Get()) overlay->OnRequestStarted(url, flags);
    }
    void OnRequestEnded(const std::string& url, const std::optional<Online::DetailedErrorResponse>& error,
                        Online::HttpRequestHandleFlags flags) override {
        if (GUIClanOverlayHandler* overlay = m_overlay.Get()) overlay->OnRequestEnded(url, error, flags);
    }

private:
    Engine::Ref<GUIClanOverlayHandler> m_overlay;
};

// Returns the stored number only when the whole text is one decimal int64. "1200" gives 1200; an
// empty text, " 12", "12x" and a number too large for int64 give 0, which the caller reads as "no
// date stored".
int64_t ReadAutoPopupDate(const std::string& stored) {
    int64_t value = 0;
    const char* first = stored.data();
    const char* last = first + stored.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The error code covers texts without a number and overflow; the end test covers trailing
    // characters, since "12x" parses as 12 without an error.
    if (error != std::errc() || end != last) return 0;
    return value;
}

// Builds the entries from the registered services. Where a service is missing, its entry stays
// empty, and the code that uses it tests for that and picks its own fallback.
GUIClanOverlayHandler::Services GUIClanOverlayHandler::Services::FromServiceLocator() {
    Services services;
    services.HttpService = ::ServiceLocator<Online::IHttpService>::Service();
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    if (auto consent = ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service())
        services.HasChatConsent = [consent] {
            return consent->HasAccess(Backend::Compliance::ClanFeatureAccess::Chat);
        };
    // Looks the configuration up at each call instead of capturing it, so the automatic popup
    // works with the values of that moment and not those of Init. Without a configuration the
    // defaults of Switches apply.
    services.Tuning = [] {
        Switches switches;
        auto tweaks = ::ServiceLocator<
            Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
        if (!tweaks) return switches;
        const Configuration::TweakDataConfiguration tuning = tweaks->GetConfiguration();
        switches.ClanChestsEnabled = tuning.ClanChestsEnabled;
        switches.ClanChestsPurchaseEnabled = tuning.ClanChestsPurchaseEnabled;
        switches.ClanChestAutoPopupShopEnabled = tuning.ClanChestAutoPopupShopEnabled;
        switches.ClanChestAutoPopupShopIntervalMinutes = tuning.ClanChestAutoPopupShopIntervalMinutes;
        return switches;
    };
    services.HandleError = [](const Online::DetailedErrorResponse& error) {
        DetailedErrorResponseHandler().ShowError(error, nullptr, true);
    };
    if (auto block = ::ServiceLocator<Payment::IAPDisable>::Service())
        services.TryBlockIap = [block] { return block->TryBlockIap(); };
    if (auto helper = ::ServiceLocator<Offers::IShopScreenHelper>::Service())
        services.CheckInternetAndPayments = [helper] { return helper->CheckInternetAndPaymentsAsync(false); };
    if (auto chests = ::ServiceLocator<ClanChestController>::Service()) {
        // The coroutine reads chests from this closure while it is suspended, so the std::function
        // must outlive the request. RunChestShop holds its own copy of the services for that
        // reason.
        services.CountClanChestProducts = [chests]() -> Runtime::Task<std::optional<size_t>> {
            auto answer = co_await ::BraskTaskExtensions::ToTask(chests->GetClanChestProducts());
            // No value means the request failed, while 0 means it succeeded with an empty list.
            // RunChestShop treats both as "cannot open", as neither is the expected count.
            if (!answer.IsSuccessful()) co_return std::nullopt;
            co_return answer.Response.size();
        };
    }
    // Returns the popup's object so that the shop routine can watch it until it closes; null when
    // nothing could be shown.
    services.ShowClanChestShop = []() -> Engine::GameObject* {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        if (!stack) {
            Engine::Debug::LogError("[GUIClanOverlayHandler] No popup stack: the clan chest shop cannot open.");
            return nullptr;
        }
        GUIClanChestShopPopup* popup = stack->ShowTemplate<GUIClanChestShopPopup>(GUIClanChestShopPopup::TemplatePath);
        return popup ? popup->GameObject() : nullptr;
    };
    services.ShowMaintenanceAdvisor = [] { ClanMaintenancePopupHelper::UpdateAdvisorWithClanServerMaintenance(); };
    if (auto clans = ::ServiceLocator<ClanController>::Service())
        services.HasClan = [clans] { return clans->Clan().has_value(); };
    if (auto prefs = ::ServiceLocator<Commons::Stagebind::IPlayerPrefs>::Service()) {
        // A missing key reads as an empty text, which ReadAutoPopupDate turns into 0.
        services.GetPreference = [prefs](const std::string& key) {
            return prefs->HasKey(key) ? prefs->GetString(key) : std::string();
        };
        services.SetPreference = [prefs](const std::string& key, const std::string& value) {
            prefs->SetString(key, value);
            prefs->Save();
        };
    }
    if (auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service())
        services.ServerNow = [clock] { return clock->Now(); };
    return services;
}

// Fills only the entries that are still empty, so services set beforehand win and a repeated Init
// keeps those found earlier.
void GUIClanOverlayHandler::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Generic, because shared pointers and std::function both test false when empty and can both
    // be moved.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.HttpService, located.HttpService);
    fill(m_services.Coordinator, located.Coordinator);
    fill(m_services.HasChatConsent, located.HasChatConsent);
    fill(m_services.Tuning, located.Tuning);
    fill(m_services.PlayerSupportEnabled, located.PlayerSupportEnabled);
    fill(m_services.StartSupportSession, located.StartSupportSession);
    fill(m_services.HandleError, located.HandleError);
    fill(m_services.TryBlockIap, located.TryBlockIap);
    fill(m_services.CheckInternetAndPayments, located.CheckInternetAndPayments);
    fill(m_services.CountClanChestProducts, located.CountClanChestProducts);
    fill(m_services.ShowClanChestShop, located.ShowClanChestShop);
    fill(m_services.ShowMaintenanceAdvisor, located.ShowMaintenanceAdvisor);
    fill(m_services.HasClan, located.HasClan);
    fill(m_services.GetPreference, located.GetPreference);
    fill(m_services.SetPreference, located.SetPreference);
    fill(m_services.ServerNow, located.ServerNow);
}

// Services are resolved first because consent, tuning and the HTTP service are read below, and the
// layer is stored before the buttons are bound because each click delegate is registered with it.
void GUIClanOverlayHandler::Init(std::shared_ptr<UI::UIInteractionLayer> layer, ClanSwitchScreen changeScreen,
                                 bool animateButtons) {
    ResolveServices();
    m_layer = std::move(layer);
    m_changeScreen = std::move(changeScreen);
    // Without a consent service chat counts as not allowed.
    m_clanChatEnabled = m_services.HasChatConsent && m_services.HasChatConsent();
    m_animateButtons = animateButtons;

    // The click delegates hold this Ref and test it when pressed, so a press that arrives after
    // the overlay has gone gets a finished operation instead of a call on a dead object.
    const Engine::Ref<GUIClanOverlayHandler> self(this);
    // Binds a button to a member function. A button that is not set is skipped, so a layout may
    // leave any of them out.
    auto bind = [&](UI::AnimatedButton* button, std::shared_ptr<UI::UIOperation> (GUIClanOverlayHandler::*handler)()) {
        if (!button) return;
        UI::UIHelper::SetClickDelegate(m_layer, button, [self, handler]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return (self.Get()->*handler)();
        });
    };
    bind(m_infoButton.Get(), &GUIClanOverlayHandler::OnInfoPressed);
    bind(m_infoWithoutReportButton.Get(), &GUIClanOverlayHandler::OnInfoPressed);
    bind(m_reportButton.Get(), &GUIClanOverlayHandler::OnReportPressed);
    bind(m_clanChestShopButton.Get(), &GUIClanOverlayHandler::OnClanChestShopPressed);
    bind(m_sortButton.Get(), &GUIClanOverlayHandler::OnSortPressed);
    // Bound apart from the others because its handler returns a task and not an operation.
    if (UI::AnimatedButton* refresh = m_refreshButton.Get()) {
        UI::UIHelper::SetClickAsyncDelegate(m_layer, refresh, [self]() -> Runtime::Task<void> {
            if (!self) return Runtime::CompletedTask();
            return self.Get()->OnRefreshPressed();
        });
    }
    const Switches tuning = m_services.Tuning ? m_services.Tuning() : Switches{};
    // Both switches must be on: chests enabled with purchase disabled still hides the button.
    if (UI::AnimatedButton* shop = m_clanChestShopButton.Get())
        shop->GameObject()->SetActive(tuning.ClanChestsEnabled && tuning.ClanChestsPurchaseEnabled);
    const bool support = m_services.PlayerSupportEnabled && m_services.PlayerSupportEnabled();
    m_currentAnchors = support ? StartAnchorsWithSupport : StartAnchorsWithoutSupport;
    // The listener test keeps a second Init from registering again, which would report each
    // request twice. End clears the listener, so an Init after End registers a new one.
    if (m_services.HttpService && !m_listener) {
        m_listener = std::make_shared<Listener>(this);
        m_services.HttpService->AddHttpListener(m_listener);
    }
}

// Removes the same listener object that Init added. After that it is null, so a second End does
// nothing.
void GUIClanOverlayHandler::End() {
    if (m_services.HttpService && m_listener) m_services.HttpService->RemoveHttpListener(m_listener);
    m_listener.reset();
}

void GUIClanOverlayHandler::ShowConnectionState() {
    if (Engine::PlayTween* tween = m_connectingTween.Get()) tween->Play(true);
}

void GUIClanOverlayHandler::HideConnectionState() {
    if (Engine::PlayTween* tween = m_connectingTween.Get()) tween->Play(false);
}

// The collider and the grey sprite are set to opposite states, so the button looks disabled
// exactly when it takes no touches. Each part is optional.
void GUIClanOverlayHandler::SetRefreshButtonEnabled(bool enabled) {
    if (UI::AnimatedButton* refresh = m_refreshButton.Get()) {
        if (Engine::Collider* collider = refresh->Collider()) collider->SetEnabled(enabled);
    }
    if (Engine::GameObject* sprite = m_refreshDisabledSprite.Get()) sprite->SetActive(!enabled);
}

// The callback belongs to the current screen: SwitchRoutine replaces it at each switch, and an
// empty one makes the press do nothing.
std::shared_ptr<UI::UIOperation> GUIClanOverlayHandler::OnInfoPressed() {
    if (InfoCallback) InfoCallback();
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIClanOverlayHandler::OnReportPressed() {
    if (m_services.StartSupportSession) {
        // A session that yields no operation falls through to the finished one below, so the
        // caller does not receive null.
        if (std::shared_ptr<UI::UIOperation> operation = m_services.StartSupportSession()) return operation;
    } else {
        Engine::Debug::LogWarning("[GUIClanOverlayHandler] No player support: the report opens nothing.");
    }
    return std::make_shared<UI::FinishedOperation>();
}

// SortHandler is the screen on show; SwitchRoutine sets it for the new screen and clears it before
// the old one is destroyed.
std::shared_ptr<UI::UIOperation> GUIClanOverlayHandler::OnSortPressed() {
    if (!SortHandler) return std::make_shared<UI::FinishedOperation>();
    return SortHandler->HandleSort();
}

// Returns at once with an unfinished operation; the routine marks it finished when the shop has
// closed or could not open.
std::shared_ptr<UI::UIOperation> GUIClanOverlayHandler::OnClanChestShopPressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    StartCoroutine(ClanChestShop(op));
    return op;
}

Runtime::Task<void> GUIClanOverlayHandler::OnRefreshPressed() {
    if (!RefreshCallback) co_return;
    // Works on a copy held in the coroutine's frame, because a screen switch during the refresh
    // can replace RefreshCallback and destroy the closure that is still running.
    std::function<Runtime::Task<void>()> refresh = RefreshCallback;
    co_await refresh();
}

void GUIClanOverlayHandler::OnRequestStarted(const std::string&, Online::HttpRequestHandleFlags flags) {
    // Tests the same flag as OnRequestEnded, so a request that did not show the indicator does not
    // hide it either.
    if (Has(flags, Online::HttpRequestHandleFlags::IgnoreUi)) return;
    ShowConnectionState();
}

// The two flags act independently: IgnoreUi alone still reports an error, and IgnoreError alone
// still hides the indicator. Hiding comes first, so it happens for failed requests too.
void GUIClanOverlayHandler::OnRequestEnded(const std::string&,
                                           const std::optional<Online::DetailedErrorResponse>& error,
                                           Online::HttpRequestHandleFlags flags) {
    if (!Has(flags, Online::HttpRequestHandleFlags::IgnoreUi)) HideConnectionState();
    if (!error || Has(flags, Online::HttpRequestHandleFlags::IgnoreError)) return;
    if (m_services.HandleError) m_services.HandleError(*error);
}

Engine::Routine GUIClanOverlayHandler::ClanChestShop(std::shared_ptr<UI::AsyncOperation> op) {
    return RunChestShop(Engine::Ref<GUIClanOverlayHandler>(this), m_services, std::move(op));
}

// Runs the purchase block, the internet and payment check, the product count and then the popup or
// the maintenance advisor. Each way out marks the operation finished, since whoever tracks it
// would otherwise keep waiting. Services are taken by value so that their closures stay alive
// across the yields.
Engine::Routine GUIClanOverlayHandler::RunChestShop(Engine::Ref<GUIClanOverlayHandler>, Services services,
                                                    std::shared_ptr<UI::AsyncOperation> op) {
    if (services.TryBlockIap && services.TryBlockIap()) {
        op->MarkAsFinished();
        co_return;
    }
    if (services.CheckInternetAndPayments) {
        Runtime::Task<bool> check = services.CheckInternetAndPayments();
        while (!check.IsCompleted()) co_yield nullptr;
        bool reachable = false;
        // Result rethrows a fault from the check. It is logged and leaves reachable false, so a
        // failed check stops the shop like a negative answer. With no check service the step is
        // skipped.
        try {
            reachable = check.Result();
        } catch (...) {
            LogFault("The shop's internet and payment check", std::current_exception());
        }
        if (!reachable) {
            op->MarkAsFinished();
            co_return;
        }
    }
    // Stays empty when there is no controller, the request throws or the answer is unsuccessful;
    // all three end at the maintenance advisor below.
    std::optional<size_t> products;
    if (services.CountClanChestProducts) {
        Runtime::Task<std::optional<size_t>> request = services.CountClanChestProducts();
        while (!request.IsCompleted()) co_yield nullptr;
        try {
            products = request.Result();
        } catch (...) {
            LogFault("The clan chest products request", std::current_exception());
        }
    } else {
        Engine::Debug::LogError("[GUIClanOverlayHandler] No clan chest controller: the chest shop cannot open.");
    }
    // The count must match exactly: an incomplete list, or a longer one, leads to the advisor and
    // not to the shop.
    if (products && *products == ClanChestProductCount) {
        Engine::GameObject* popup = services.ShowClanChestShop ? services.ShowClanChestShop() : nullptr;
        // The Ref lets the wait end when the popup is either hidden or destroyed. If no popup was
        // shown the Ref is empty, the wait is skipped and the operation finishes at once.
        const Engine::Ref<Engine::GameObject> shown(popup);
        while (shown && shown->ActiveInHierarchy()) co_yield nullptr;
        op->MarkAsFinished();
        co_return;
    }
    if (services.ShowMaintenanceAdvisor) services.ShowMaintenanceAdvisor();
    op->MarkAsFinished();
}

// Opens the chest shop by itself at most once per interval, for a player with a clan and with both
// switches on. The date of the next opening is kept in the preferences, so it holds between lobby
// visits.
Engine::Routine GUIClanOverlayHandler::AutoPopupClanChestShop() {
    const Services services = m_services;
    if (!services.HasClan || !services.HasClan()) co_return;
    const Switches tuning = services.Tuning ? services.Tuning() : Switches{};
    if (!tuning.ClanChestsEnabled || !tuning.ClanChestAutoPopupShopEnabled) co_return;
    if (!services.ServerNow) {
        Engine::Debug::LogError("[GUIClanOverlayHandler] No server clock: the chest shop does not pop up.");
        co_return;
    }
    const int64_t stored = ReadAutoPopupDate(services.GetPreference ? services.GetPreference(AutoPopupDateKey) : "");
    const Runtime::DateTime now = services.ServerNow();
    std::optional<Runtime::DateTime> due;
    if (stored != 0) {
        // A number can parse and still be no valid date. The exception leaves due empty, and the
        // shop then opens as if no date had been stored.
        try {
            due = Runtime::DateTime::FromBinary(stored);
        } catch (...) {
            Engine::Debug::LogWarning(
                "[GUIClanOverlayHandler] The stored chest shop date is out of range: read as none.");
        }
    }
    // The stored date is the earliest next opening. With a 60 minute interval and an opening at
    // 12:00, 13:00 is stored: a call at 12:30 or exactly 13:00 returns, and one just after 13:00
    // goes on.
    if (due && !(now > *due)) co_return;
    const Runtime::DateTime next = now.AddMinutes(tuning.ClanChestAutoPopupShopIntervalMinutes);
    // Stored before the shop is tried, so an attempt that is blocked or finds no products also
    // uses up the interval and is not repeated at the next visit.
    if (services.SetPreference) services.SetPreference(AutoPopupDateKey, std::to_string(next.ToBinary()));
    auto op = std::make_shared<UI::AsyncOperation>();
    if (services.Coordinator && m_layer) services.Coordinator->TrackOperation(*m_layer, op);
    // Yields the shop routine itself, so this routine ends after the shop's does.
    co_yield RunChestShop(Engine::Ref<GUIClanOverlayHandler>(this), services, op);
}

// ---- screen handler ----

GUIClanScreenHandler::Services GUIClanScreenHandler::Services::FromServiceLocator() {
    Services services;
    // The template's path is the folder followed by the name that CreateScreen takes from the
    // screen type.
    services.LoadTemplate = [](const std::string& name) {
        return Engine::Templates::Prototype(std::string(TemplateFolder) + name);
    };
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    return services;
}

void GUIClanScreenHandler::ResolveServices() {
    const Services located = Services::FromServiceLocator();
    if (!m_services.LoadTemplate) m_services.LoadTemplate = located.LoadTemplate;
    if (!m_services.Coordinator) m_services.Coordinator = located.Coordinator;
    if (!m_services.Events) m_services.Events = located.Events;
}

// Only stores what the later calls need: Begin hands the layer to the overlay, and SetupLobby
// reads the clan flag and the state info.
void GUIClanScreenHandler::Init(std::shared_ptr<UI::UIInteractionLayer> layer, bool hasClan,
                                std::shared_ptr<const ClansStateInfo> stateInfo) {
    ResolveServices();
    m_interactionLayer = std::move(layer);
    m_hasClan = hasClan;
    m_stateInfo = std::move(stateInfo);
}

void GUIClanScreenHandler::Begin(bool animateButtons) {
    if (Engine::PlayTween* tween = m_playTween.Get()) tween->Play(true);
    GUIClanOverlayHandler* overlay = m_overlayHandler.Get();
    if (!overlay) return;
    const Engine::Ref<GUIClanScreenHandler> self(this);
    overlay->Init(
        m_interactionLayer,
        [self](ClanScreenType type, std::shared_ptr<ClanBaseContext> context) -> std::shared_ptr<UI::AsyncOperation> {
            // The overlay can keep this callback longer than the handler lives; it then gets a
            // finished operation, so nothing waits on a switch that will not happen.
            if (!self) {
                auto done = std::make_shared<UI::AsyncOperation>();
                done->MarkAsFinished();
                return done;
            }
            return self.Get()->SwitchScreen(type, std::move(context));
        },
        animateButtons);
}

// Picks the first screen only for a player without a clan: the browser when the entry action asks
// for it, otherwise join-or-create, also when there is no state info. The visible event is sent in
// both cases and is matched by the one in End.
void GUIClanScreenHandler::SetupLobby() {
    if (!m_hasClan) {
        const bool findClan = m_stateInfo && m_stateInfo->EntryAction == StartClanActions::Action::FindClan;
        SwitchScreen(findClan ? ClanScreenType::GUIClanBrowser : ClanScreenType::GUIClanJoinAndCreateScreen, nullptr);
    }
    Send(true);
}

void GUIClanScreenHandler::End() {
    if (GUIClanOverlayHandler* overlay = m_overlayHandler.Get()) overlay->End();
    Send(false);
}

void GUIClanScreenHandler::Send(bool visible) {
    if (m_services.Events) m_services.Events->Send(ClanLobbyVisibilityChangedAudioEventArgs{visible});
}

Engine::Routine GUIClanScreenHandler::SwitchScreenStreakEvent() {
    return ConnectingFrame(Engine::Ref<GUIClanScreenHandler>(this));
}

Engine::Routine GUIClanScreenHandler::SwitchScreenBattleEvent() {
    return ConnectingFrame(Engine::Ref<GUIClanScreenHandler>(this));
}

// Shows the connection indicator for one frame. The overlay has its own Ref because the handler
// may be gone after the yield, and the indicator must still be hidden if the overlay remains.
Engine::Routine GUIClanScreenHandler::ConnectingFrame(Engine::Ref<GUIClanScreenHandler> self) {
    Engine::Ref<GUIClanOverlayHandler> overlay(self ? self->m_overlayHandler.Get() : nullptr);
    if (overlay) {
        overlay->ShowConnectionState();
        overlay->SetButtonUpdateStatus(true);
    }
    co_yield nullptr;
    if (overlay) overlay->HideConnectionState();
}

GUIClanScreenBase* GUIClanScreenHandler::CreateScreen(ClanScreenType type) {
    // The type's text is also the template's name, so a new screen type needs a template named
    // exactly like its text.
    const std::string name = ToString(type);
    Engine::GameObject* screenTemplate = m_services.LoadTemplate ? m_services.LoadTemplate(name) : nullptr;
    if (!screenTemplate) {
        Engine::Debug::LogError("[GUIClanScreenHandler] No template named " + name + ": the screen is not shown.");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(screenTemplate, m_screenParent.Get());
    if (!copy) return nullptr;
    Engine::Transform* transform = copy->Transform();
    // Clears the placement stored in the template, so the parent alone decides where the screen
    // sits.
    transform->SetLocalPosition(Engine::Vector3{});
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    // Looks for the base class, so any screen derived from it is found. A copy without one is
    // destroyed, and the null returned makes the switch end without a screen.
    GUIClanScreenBase* screen = copy->GetComponent<GUIClanScreenBase>();
    if (!screen) {
        Engine::Debug::LogError("[GUIClanScreenHandler] The template " + name + " holds no clan screen.");
        Engine::Object::Destroy(copy);
    }
    return screen;
}

std::shared_ptr<UI::AsyncOperation> GUIClanScreenHandler::SwitchScreen(ClanScreenType type,
                                                                       std::shared_ptr<ClanBaseContext> context) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // Tracked before the routine starts, so the coordinator knows the operation from the beginning
    // of the switch.
    if (m_services.Coordinator && m_interactionLayer)
        m_services.Coordinator->TrackOperation(*m_interactionLayer, operation);
    StartCoroutine(SwitchRoutine(Engine::Ref<GUIClanScreenHandler>(this), type, std::move(context), operation));
    return operation;
}

// Static, with a Ref to the handler, because the handler can be destroyed during any yield. After
// each yield on the way to Init self is tested again, and a lost handler finishes the operation
// before leaving.
Engine::Routine GUIClanScreenHandler::SwitchRoutine(Engine::Ref<GUIClanScreenHandler> self, ClanScreenType type,
                                                    std::shared_ptr<ClanBaseContext> context,
                                                    std::shared_ptr<UI::AsyncOperation> operation) {
    if (GUIClanScreenBase* current = self->m_currentScreen.Get()) {
        current->Exit();
        if (self->m_services.Events && self->m_currentType)
            self->m_services.Events->Send(OnPanelTransitionAudioEventArgs{false, ToString(*self->m_currentType)});
        // Exit has only started the tweens, so the routine waits for the longest one in the exit
        // group: with tweens of 0.2 and 0.5 seconds it waits 0.5. Destroying earlier would cut the
        // animation short.
        const float exitTime =
            UI::GUIHelper::FindLongestTweenDurationInChildren(current->GameObject(), TweenGroup(current->ExitGroup));
        co_yield Engine::WaitForSeconds(exitTime);
        if (!self) {
            operation->MarkAsFinished();
            co_return;
        }
        // Read again after the wait, as the screen may have been destroyed in the meantime.
        if (GUIClanScreenBase* leaving = self->m_currentScreen.Get()) {
            GUIClanOverlayHandler* overlay = self->m_overlayHandler.Get();
            // Cleared before the screen is destroyed, so a sort press in the following frames
            // cannot reach it. A handler that already points elsewhere is left alone.
            if (overlay && overlay->SortHandler == leaving) overlay->SortHandler = nullptr;
            Engine::Object::Destroy(leaving->GameObject());
        }
        self->m_currentScreen = nullptr;
        co_yield nullptr;
        if (!self) {
            operation->MarkAsFinished();
            co_return;
        }
    }
    // The order matters: the old type is saved before it is overwritten. Going from the browser to
    // another screen leaves the browser as the last type; at the first switch the last type is
    // empty.
    self->m_lastType = self->m_currentType;
    self->m_currentType = type;
    self->m_currentScreen = self->CreateScreen(type);
    co_yield nullptr;
    if (!self) {
        operation->MarkAsFinished();
        co_return;
    }
    GUIClanScreenBase* screen = self->m_currentScreen.Get();
    if (!screen) {
        operation->MarkAsFinished();
        co_return;
    }
    // SetupLobby passes no context, yet the screen needs one for the callbacks set below.
    if (!context) context = std::make_shared<ClanBaseContext>();
    context->SwitchScreen = [self](ClanScreenType next, std::shared_ptr<ClanBaseContext> nextContext) {
        if (!self) {
            auto done = std::make_shared<UI::AsyncOperation>();
            done->MarkAsFinished();
            return done;
        }
        return self.Get()->SwitchScreen(next, std::move(nextContext));
    };
    if (self->m_services.Events) self->m_services.Events->Send(OnPanelTransitionAudioEventArgs{true, ToString(type)});
    // Captured by value in the context's callbacks, which the screen may keep, so they test the
    // overlay at the call instead of relying on this routine.
    const Engine::Ref<GUIClanOverlayHandler> overlay(self->m_overlayHandler.Get());
    if (overlay) {
        overlay->SortHandler = screen;
        // Assigned even when empty, so the info button does not keep calling the previous screen's
        // callback.
        overlay->InfoCallback = context->InfoCallback;
    }
    context->Layer = self->m_interactionLayer;
    context->SetCustomOverlay = [overlay](ClanAnchor anchors) {
        if (overlay) overlay->SetCustomOverlay(anchors);
    };
    // Read before Init, because the new screen can change the anchors from there through
    // SetCustomOverlay.
    context->LastScreenAchors = overlay ? overlay->CurrentAnchors() : ClanAnchor::None;
    context->LastType = self->m_lastType;
    context->ShowClanRequest = [overlay](bool show) {
        if (overlay) overlay->UpdateRequest(show);
    };
    context->ClanOverlayHandler = overlay;
    // A screen that throws in Init must not leave the operation open, so the fault is kept,
    // logged, and the operation finished. The screen stays the current one, and the next switch
    // removes it.
    std::exception_ptr fault;
    try {
        screen->Init(context, self->m_services.Coordinator);
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        Engine::Debug::LogError("[GUIClanScreenHandler] The screen " + ToString(type) + " failed to start:");
        Engine::Debug::LogException(fault);
        operation->MarkAsFinished();
        co_return;
    }
    // Measured after Init, which may have replaced EnterGroup with the context's override; an
    // earlier reading could time the wrong tweens.
    const float enterTime =
        UI::GUIHelper::FindLongestTweenDurationInChildren(screen->GameObject(), TweenGroup(screen->EnterGroup));
    co_yield Engine::WaitForSeconds(enterTime);
    // Finished only after the enter tweens' time has passed, so whoever waits on the switch
    // continues once the new screen is in place.
    operation->MarkAsFinished();
}

}  // namespace Brask::Tezra::Social
