/*
 * Runs the score challenge's frame: the screen handler swaps screens, the overlay holds the
 * buttons and connection display around them, and the screen base plays enter and exit tweens.
 * Init stores the handler's services and layer, Begin passes them to the overlay, and
 * SetupLobbyAsync opens the first screen. Later switches go through the SwitchScreenDelegate,
 * which leads to Switch and its coroutine. The context object carries the handler's hooks to the
 * new screen. Code that runs after a wait holds an Engine::Ref and tests it, because the frame can
 * be destroyed meanwhile.
 */
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"

#include <limits>
#include <utility>

#include "analytics/consent/PlayerSupport.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"
#include "competitive/bootcamp/DailyScoreChallengeStateInfo.h"
#include "competitive/bootcamp/EagleShopFetch.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "engine/content/Templates.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "flock/ports/social/InfoPopups.h"
#include "engine/ui/widgets/Panel.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Wraps a plain group number as the optional filter that the tween search takes, so just that
// group's tweens are measured.
std::optional<int32_t> FrameTweenGroup(int32_t group) { return group; }

}  // namespace

// ---- screen base ----

void GUIDailyScoreChallengeScreenBase::Init(
    std::shared_ptr<DailyScoreChallengeBaseContext> baseContext, std::shared_ptr<IScoreTournamentController> controller,
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter) {
    m_controller = std::move(controller);
    m_baseContext = std::move(baseContext);
    // A missing context becomes an empty one, so the reads below and in Exit have an object to
    // work on.
    if (!m_baseContext) m_baseContext = std::make_shared<DailyScoreChallengeBaseContext>();
    m_layer = m_baseContext->Layer;
    EagleCoinsBarPresenter = std::move(eagleCoinsBarPresenter);
    // Drops the back target left by the previous screen. It happens before the enter tween and
    // Show, so a target that the new screen sets from there stays.
    if (m_baseContext->OverrideBackButton) m_baseContext->OverrideBackButton(std::nullopt, nullptr);
    // Zero means no override: with a context value of 3 the screen enters with group 3, with 0 it
    // keeps its own. The choice is written to the member because SwitchRoutine reads EnterGroup
    // and ExitGroup afterwards to work out its waits.
    if (m_baseContext->OverrideEnterTweenGroup != 0) EnterGroup = m_baseContext->OverrideEnterTweenGroup;
    if (m_baseContext->OverrideExitTweenGroup != 0) ExitGroup = m_baseContext->OverrideExitTweenGroup;
    UI::GUIHelper::PlayEnterTweenThenShow(*this, m_playTween.Get(), EnterGroup, m_baseContext->InstantEnterTween,
                                          [this] { Show(); });
}

void GUIDailyScoreChallengeScreenBase::Show() { ++m_shown; }

// Starts the exit tween and returns at once. Waiting for it and destroying the screen are up to
// SwitchRoutine.
void GUIDailyScoreChallengeScreenBase::Exit() {
    if (m_baseContext && m_baseContext->SetCustomOverlay)
        m_baseContext->SetCustomOverlay(DailyScoreChallengeAnchor::None);
    if (Engine::PlayTween* tween = m_playTween.Get()) {
        tween->SetTweenGroup(ExitGroup);
        tween->Play(true);
    }
}

// ---- overlay ----

// Forwards the HTTP service's request hooks to the overlay while it lives.
class GUIDailyScoreChallengeOverlayHandler::Listener final : public Online::IHttpServiceListener {
public:
    explicit Listener(GUIDailyScoreChallengeOverlayHandler* overlay) : m_overlay(overlay) {}
    void OnRequestStarted(const std::string& url, Online::HttpRequestHandleFlags flags) override {
        if (GUIDailyScoreChallengeOverlayHandler* overlay = m_overlay.Get()) overlay->OnRequestStarted(url, flags);
    }
    void OnRequestEnded(const std::string& url, const std::optional<Online::DetailedErrorResponse>& error,
                        Online::HttpRequestHandleFlags flags) override {
        if (GUIDailyScoreChallengeOverlayHandler* overlay = m_overlay.Get()) overlay->OnRequestEnded(url, error, flags);
    }

private:
    // A reference and not an owner: a request can end after the overlay is gone, and the hooks
    // then do nothing.
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> m_overlay;
};

GUIDailyScoreChallengeOverlayHandler::Services GUIDailyScoreChallengeOverlayHandler::Services::FromServiceLocator() {
    Services services;
    services.HttpService = ::ServiceLocator<Online::IHttpService>::Service();
    // Stays unset without a support handler, which OnReportPressed takes as the sign to log a
    // warning.
    if (auto support = ::ServiceLocator<Analytics::IPlayerSupportHandler>::Service())
        services.StartSupportSession = [support] { return support->StartSession(); };
    services.AdvisorSay = [](const std::string& key) {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        if (!advisor) return;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization =
            ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without a localization adapter the advisor shows the text key itself.
        advisor->SetText(localization ? localization->Get(key) : key, std::numeric_limits<float>::infinity(),
                         UI::GUIAdvisorCharacter::Side::Left, AdvisorCharacter);
    };
    services.AdvisorHide = [] {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) advisor->ManualHide(true);
    };
    return services;
}

void GUIDailyScoreChallengeOverlayHandler::ResolveServices() {
    const Services located = Services::FromServiceLocator();
    // Keeps services that were set earlier and takes the located ones for the gaps.
    if (!m_services.HttpService) m_services.HttpService = located.HttpService;
    if (!m_services.AdvisorSay) m_services.AdvisorSay = located.AdvisorSay;
    if (!m_services.AdvisorHide) m_services.AdvisorHide = located.AdvisorHide;
    if (!m_services.StartSupportSession) m_services.StartSupportSession = located.StartSupportSession;
}

void GUIDailyScoreChallengeOverlayHandler::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                SwitchScreenDelegate changeScreen) {
    ResolveServices();
    m_layer = std::move(layer);
    m_changeScreen = std::move(changeScreen);
    // The back button gets the same layer and switch delegate as the overlay, so its operations
    // are tracked on the same layer and it switches screens through the same handler.
    if (GUIDailyScoreChallengeBackButton* back = m_backButton.Get()) back->Init(m_layer, m_changeScreen);
    // The shop button sits on the shop panel; its back-key handler follows the back button's.
    if (Engine::Widgets::Panel* panel = m_shopButtonPanel.Get()) {
        if (auto* shop = panel->GameObject()->GetComponentInChildren<GUIDailyScoreChallengeShopButton>(true))
            shop->Init(m_layer, m_changeScreen);
    }
    const Engine::Ref<GUIDailyScoreChallengeOverlayHandler> self(this);
    // Both info buttons share this closure. It ends in InfoCallback, which SwitchRoutine replaces
    // for each new screen, so the buttons need no new click delegates after a switch.
    auto info = [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnInfoPressed();
    };
    if (UI::AnimatedButton* button = m_infoButton.Get()) UI::UIHelper::SetClickDelegate(m_layer, button, info);
    if (UI::AnimatedButton* button = m_infoWithoutReportButton.Get())
        UI::UIHelper::SetClickDelegate(m_layer, button, info);
    if (UI::AnimatedButton* button = m_reportButton.Get()) {
        UI::UIHelper::SetClickDelegate(m_layer, button, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->OnReportPressed();
        });
    }
    SetCustomOverlay(DailyScoreChallengeAnchor::None);
    // The listener doubles as the registered mark: a second Init without an End in between does
    // not add another one.
    if (m_services.HttpService && !m_listener) {
        m_listener = std::make_shared<Listener>(this);
        m_services.HttpService->AddHttpListener(m_listener);
    }
    if (Flock::BuildYourDeckButtonView* deck = m_buildYourDeckButton.Get()) {
        deck->Init(m_layer, ::ServiceLocator<UI::UICoordinator>::Service());
        auto presenter = std::make_shared<Flock::BuildYourDeckButtonPresenter>(deck);
        deck->SetPresenter(presenter);
        presenter->Init();
    }
}

void GUIDailyScoreChallengeOverlayHandler::End() {
    // The service needs the same pointer that was added, so removal comes before the reset. After
    // the reset a later Init can register again.
    if (m_services.HttpService && m_listener) m_services.HttpService->RemoveHttpListener(m_listener);
    m_listener.reset();
}

void GUIDailyScoreChallengeOverlayHandler::SetCustomOverlay(DailyScoreChallengeAnchor anchors) {
    m_currentAnchors = anchors;
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeOverlayHandler::OnInfoPressed() {
    // Empty when the current screen's context brought no callback; the click then just finishes.
    if (InfoCallback) InfoCallback();
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeOverlayHandler::OnReportPressed() {
    if (m_services.StartSupportSession) {
        // A null operation from the support session falls through to the finished one below, so
        // the click gets an operation to track in either case.
        if (std::shared_ptr<UI::UIOperation> operation = m_services.StartSupportSession()) return operation;
    } else {
        Engine::Debug::LogWarning(
            "[GUIDailyScoreChallengeOverlayHandler] No player support: the report opens nothing.");
    }
    return std::make_shared<UI::FinishedOperation>();
}

void GUIDailyScoreChallengeOverlayHandler::ShowConnectionState() {
    if (Engine::PlayTween* tween = m_connectingTween.Get()) tween->Play(true);
}

void GUIDailyScoreChallengeOverlayHandler::HideConnectionState() {
    if (Engine::PlayTween* tween = m_connectingTween.Get()) tween->Play(false);
}

void GUIDailyScoreChallengeOverlayHandler::OnRequestStarted(const std::string&, Online::HttpRequestHandleFlags flags) {
    // Compares against the whole flag value, so other flags set alongside IgnoreUi make no
    // difference. OnRequestEnded applies the same test, so a request that did not show the
    // connection state does not hide it either.
    if ((flags & Online::HttpRequestHandleFlags::IgnoreUi) == Online::HttpRequestHandleFlags::IgnoreUi) return;
    ShowConnectionState();
}

void GUIDailyScoreChallengeOverlayHandler::OnRequestEnded(const std::string&,
                                                          const std::optional<Online::DetailedErrorResponse>&,
                                                          Online::HttpRequestHandleFlags flags) {
    if ((flags & Online::HttpRequestHandleFlags::IgnoreUi) == Online::HttpRequestHandleFlags::IgnoreUi) return;
    HideConnectionState();
}

void GUIDailyScoreChallengeOverlayHandler::Highlight(DailyScoreChallengeAnchor anchor) {
    // The vignette goes on for whichever anchor is passed; the shop anchor additionally gets a
    // fixed render queue for its panel and the advisor's line.
    if (Engine::GameObject* vignette = m_highlightVignette.Get()) vignette->SetActive(true);
    if (anchor != DailyScoreChallengeAnchor::Shop) return;
    if (Engine::Widgets::Panel* panel = m_shopButtonPanel.Get()) {
        panel->SetRenderQueue(Engine::Widgets::RenderQueueMode::Explicit);
        panel->SetStartingRenderQueue(m_highlightRenderQueue);
    }
    if (m_services.AdvisorSay) m_services.AdvisorSay(ShopOpenKey);
}

void GUIDailyScoreChallengeOverlayHandler::CallbackSwitchScreenStarted() {
    Engine::GameObject* vignette = m_highlightVignette.Get();
    // The active vignette is the mark that a highlight is running. Without it the method leaves
    // early, so an advisor text that came from elsewhere is not hidden by a screen switch.
    if (!vignette || !vignette->ActiveSelf()) return;
    vignette->SetActive(false);
    if (m_services.AdvisorHide) m_services.AdvisorHide();
}

// ---- screen handler ----

GUIDailyScoreChallengeScreenHandler::Services GUIDailyScoreChallengeScreenHandler::Services::FromServiceLocator() {
    Services services;
    services.LoadTemplate = [](const std::string& name) -> Engine::GameObject* {
        // A template that does not exist becomes null, which callers answer with a fallback or an
        // error log. Other exceptions pass through.
        try {
            return Engine::Templates::Prototype(TemplateFolder + name);
        } catch (const Runtime::FileNotFoundException&) {
            return nullptr;
        }
    };
    services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // Left unset without a shop, so FetchShopAsync can report it. The closure shares ownership of
    // the shop and keeps it alive.
    if (std::shared_ptr<IEagleShopFetch> shop = ::ServiceLocator<IEagleShopFetch>::Service())
        services.FetchShopProducts = [shop] { return shop->GrantUnclaimedAndFetchAsync(); };
    services.ShowEventInformation = [] {
        std::shared_ptr<Social::IMoreInfoPopups> popups = ::ServiceLocator<Social::IMoreInfoPopups>::Service();
        if (!popups) {
            Engine::Debug::LogError(
                "[GUIDailyScoreChallengeScreenHandler] No info popups: the information is not shown.");
            return;
        }
        Social::MoreInfoPopupRequest request;
        request.Type = Social::InfoPopupType::DailyScoreEvent;
        request.HeaderKey = InfoHeaderKey;
        // The popup's task is not awaited: the info click finishes without waiting for the popup
        // to close.
        Runtime::Forget(popups->ShowAsync(std::move(request)));
    };
    return services;
}

void GUIDailyScoreChallengeScreenHandler::ResolveServices() {
    const Services located = Services::FromServiceLocator();
    if (!m_services.LoadTemplate) m_services.LoadTemplate = located.LoadTemplate;
    if (!m_services.Coordinator) m_services.Coordinator = located.Coordinator;
    if (!m_services.Events) m_services.Events = located.Events;
    if (!m_services.FetchShopProducts) m_services.FetchShopProducts = located.FetchShopProducts;
    if (!m_services.ShowEventInformation) m_services.ShowEventInformation = located.ShowEventInformation;
}

// Prepares the frame without opening a screen. It must run before Begin and SetupLobbyAsync, which
// use the layer and the state info stored here.
void GUIDailyScoreChallengeScreenHandler::Init(
    std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<IScoreTournamentController> controller,
    std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo> stateInfo,
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter,
    std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository> eagleCoinsRepository) {
    ResolveServices();
    m_interactionLayer = std::move(layer);
    m_controller = std::move(controller);
    m_stateInfo = std::move(stateInfo);
    m_eagleCoinsBarPresenter = std::move(eagleCoinsBarPresenter);
    m_eagleCoinsRepository = std::move(eagleCoinsRepository);

    Engine::GameObject* background = m_services.LoadTemplate ? m_services.LoadTemplate(BackgroundTemplate) : nullptr;
    // The prefab's own background stands in when the template is missing. With neither, the
    // container stays as it is.
    if (!background) background = m_defaultBackground.Get();
    if (background) {
        Engine::GameObject* copy = Engine::Object::Instantiate(background, m_backgroundContainer.Get());
        if (copy) {
            // The copy is placed under the container, so its local scale and position are reset to
            // fill the container's own frame of reference and not the offsets stored in the
            // template.
            copy->Transform()->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
            copy->Transform()->SetLocalPosition(Engine::Vector3{});
        }
    }
    if (m_services.Events) m_services.Events->Send(OnCloudTransitionAudioEventArgs{true});
}

// The delegate may be kept by screens and buttons for longer than this handler lives. Once the
// handler is gone it returns an already finished operation, so a caller that tracks the result is
// not left waiting.
SwitchScreenDelegate GUIDailyScoreChallengeScreenHandler::MakeSwitchScreen() {
    Engine::Ref<GUIDailyScoreChallengeScreenHandler> self(this);
    return [self](DailyScoreChallengeScreenType type, std::shared_ptr<DailyScoreChallengeBaseContext> context) {
        if (!self) {
            auto finished = std::make_shared<UI::AsyncOperation>();
            finished->MarkAsFinished();
            return finished;
        }
        return self->Switch(type, std::move(context));
    };
}

// Requires Init, whose layer is passed on to the overlay here.
void GUIDailyScoreChallengeScreenHandler::Begin() {
    if (Engine::PlayTween* tween = m_playTween.Get()) tween->Play(true);
    if (GUIDailyScoreChallengeOverlayHandler* overlay = m_overlayHandler.Get())
        overlay->Init(m_interactionLayer, MakeSwitchScreen());
}

Runtime::Task<void> GUIDailyScoreChallengeScreenHandler::SetupLobbyAsync() {
    // Missing state info counts as a normal lobby start.
    const bool store =
        m_stateInfo && m_stateInfo->ScoreTournamentStartScreen == Competitive::ScoreTournamentStartScreenType::Store;
    if (store) {
        // The store start does not open the lobby first. FetchShopAsync opens the shop itself once
        // the products have been fetched.
        co_await FetchShopAsync();
        co_return;
    }
    auto context = std::make_shared<DailyScoreChallengeLobbyInitContext>();
    // The callback gets a copy of the function, so it does not reach back into this handler when
    // it is pressed later.
    std::function<void()> showInformation = m_services.ShowEventInformation;
    context->InfoCallback = [showInformation] {
        if (showInformation) showInformation();
    };
    Switch(DailyScoreChallengeScreenType::GUIDailyScoreChallengeLobby, std::move(context));
}

Runtime::Task<void> GUIDailyScoreChallengeScreenHandler::FetchShopAsync() {
    if (!m_services.FetchShopProducts) {
        Engine::Debug::LogError("[GUIDailyScoreChallengeScreenHandler] No eagle shop: the shop cannot be opened.");
        co_return;
    }
    // Taken before the await, since the handler can be destroyed while the products load. After
    // the await the switch goes through this reference.
    const Engine::Ref<GUIDailyScoreChallengeScreenHandler> self(this);
    const bool fetched = co_await m_services.FetchShopProducts();
    // A failed fetch or a destroyed handler ends here without a screen change.
    if (!fetched || !self) co_return;
    auto context = std::make_shared<DailyScoreChallengeShopInitContext>();
    context->UseLongerOpening = true;
    // The shop's context carries no info callback: the info buttons do nothing while it shows.
    self->Switch(DailyScoreChallengeScreenType::GUIDailyScoreChallengeShopScreen, std::move(context));
}

void GUIDailyScoreChallengeScreenHandler::End() {
    if (GUIDailyScoreChallengeOverlayHandler* overlay = m_overlayHandler.Get()) overlay->End();
}

// Runs to its end synchronously. Without a presenter or a repository the bar keeps what it shows.
void GUIDailyScoreChallengeScreenHandler::UpdateEagleCoinsBarAsync() {
    if (m_eagleCoinsBarPresenter && m_eagleCoinsRepository)
        m_eagleCoinsBarPresenter->Update(m_eagleCoinsRepository->GetEagleCoins());
}

GUIDailyScoreChallengeScreenBase* GUIDailyScoreChallengeScreenHandler::CreateScreen(
    DailyScoreChallengeScreenType type) {
    // The template is found by the text of the screen type, so the enum's text and the template's
    // name must stay the same.
    const std::string name = ToString(type);
    Engine::GameObject* screenTemplate = m_services.LoadTemplate ? m_services.LoadTemplate(name) : nullptr;
    if (!screenTemplate) {
        Engine::Debug::LogError("[GUIDailyScoreChallengeScreenHandler] No template named " + name + ".");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(screenTemplate, m_screenParent.Get());
    if (!copy) return nullptr;
    Engine::Transform* transform = copy->Transform();
    // Undoes any offset, scale or rotation stored in the template, so the screen sits exactly on
    // its parent.
    transform->SetLocalPosition(Engine::Vector3{});
    transform->SetLocalScale(Engine::Vector3{1.0f, 1.0f, 1.0f});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    // Null when the template has no screen component; SwitchRoutine then skips the screen's Init
    // and still finishes the operation.
    return copy->GetComponent<GUIDailyScoreChallengeScreenBase>();
}

std::shared_ptr<UI::AsyncOperation> GUIDailyScoreChallengeScreenHandler::Switch(
    DailyScoreChallengeScreenType type, std::shared_ptr<DailyScoreChallengeBaseContext> context) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The operation is handed to the coordinator before the coroutine starts, so it is known there
    // before the first step of the switch runs.
    if (m_services.Coordinator && m_interactionLayer)
        m_services.Coordinator->TrackOperation(*m_interactionLayer, operation);
    // The reference to the handler travels as a coroutine argument, which lets the routine test
    // after each pause whether the handler still exists.
    StartCoroutine(
        SwitchRoutine(Engine::Ref<GUIDailyScoreChallengeScreenHandler>(this), type, std::move(context), operation));
    return operation;
}

// Takes the old screen out, creates the new one, fills its context and waits for its enter tween,
// in that order. Every way out marks the operation as finished, as the caller and the coordinator
// hold it until then.
Engine::Routine GUIDailyScoreChallengeScreenHandler::SwitchRoutine(
    Engine::Ref<GUIDailyScoreChallengeScreenHandler> self, DailyScoreChallengeScreenType type,
    std::shared_ptr<DailyScoreChallengeBaseContext> context, std::shared_ptr<UI::AsyncOperation> operation) {
    if (GUIDailyScoreChallengeScreenBase* current = self->m_currentScreen.Get()) {
        // Ends a running highlight before the exit tween, so the vignette and the advisor do not
        // stay over the next screen.
        if (GUIDailyScoreChallengeOverlayHandler* overlay = self->m_overlayHandler.Get())
            overlay->CallbackSwitchScreenStarted();
        current->Exit();
        // The longest tween of the exit group sets the wait: with tweens of 0.2 and 0.5 seconds it
        // is 0.5, so the screen is not destroyed while one is still playing.
        const float exitTime = UI::GUIHelper::FindLongestTweenDurationInChildren(current->GameObject(),
                                                                                 FrameTweenGroup(current->ExitGroup));
        co_yield Engine::WaitForSeconds(exitTime);
        if (!self) {
            operation->MarkAsFinished();
            co_return;
        }
        // Read again after the wait, because the screen may have been destroyed in the meantime
        // and the earlier pointer would then be stale.
        if (GUIDailyScoreChallengeScreenBase* leaving = self->m_currentScreen.Get())
            Engine::Object::Destroy(leaving->GameObject());
        self->m_currentScreen = nullptr;
        // Leaves a frame between destroying the old screen and creating the new one.
        co_yield nullptr;
        if (!self) {
            operation->MarkAsFinished();
            co_return;
        }
    }
    // Recorded before creation, so the type names the requested screen even if no template is
    // found.
    self->m_currentType = type;
    self->m_currentScreen = self->CreateScreen(type);
    // Gives the new copy a frame before its Init is called.
    co_yield nullptr;
    if (!self) {
        operation->MarkAsFinished();
        co_return;
    }
    if (!context) context = std::make_shared<DailyScoreChallengeBaseContext>();
    GUIDailyScoreChallengeOverlayHandler* overlay = self->m_overlayHandler.Get();
    // The hooks are written at every switch, so a context that was stored for going back gets
    // current ones when it is used again.
    context->SwitchScreen = self->MakeSwitchScreen();
    // Assigned even when empty, which clears the callback of the screen before.
    if (overlay) overlay->InfoCallback = context->InfoCallback;
    context->Layer = self->m_interactionLayer;
    // The context can outlive the overlay, so its hooks capture this reference and turn into
    // no-ops once the overlay is gone.
    const Engine::Ref<GUIDailyScoreChallengeOverlayHandler> overlayRef(overlay);
    context->SetCustomOverlay = [overlayRef](DailyScoreChallengeAnchor anchors) {
        if (overlayRef) overlayRef->SetCustomOverlay(anchors);
    };
    context->OverrideBackButton = [overlayRef](std::optional<DailyScoreChallengeScreenType> target,
                                               std::shared_ptr<DailyScoreChallengeBaseContext> backContext) {
        GUIDailyScoreChallengeBackButton* back = overlayRef ? overlayRef->BackButton() : nullptr;
        if (back) back->OverrideBack(target, std::move(backContext));
    };
    context->OverlayHandler = overlayRef;
    // Brings the coin bar up to date before the screen receives its presenter in Init.
    self->UpdateEagleCoinsBarAsync();
    GUIDailyScoreChallengeScreenBase* screen = self->m_currentScreen.Get();
    if (screen) {
        screen->Init(context, self->m_controller, self->m_eagleCoinsBarPresenter);
        // Measured after Init, which may have replaced EnterGroup with the context's override;
        // measured earlier, the wait could belong to the wrong group.
        const float enterTime = UI::GUIHelper::FindLongestTweenDurationInChildren(screen->GameObject(),
                                                                                  FrameTweenGroup(screen->EnterGroup));
        co_yield Engine::WaitForSeconds(enterTime);
    }
    // Also reached when no screen could be created, so a missing template does not leave the
    // operation open.
    operation->MarkAsFinished();
}

Runtime::Task<void> ShowLobbyPlayerProfile(Engine::Ref<GUIDailyScoreChallengeOverlayHandler> overlay,
                                           std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> profiles,
                                           PlayerProfile::PlayerProfilePopupRequest request, std::string logPrefix) {
    // The connection state stays on until the server calls are done, not until the popup closes.
    // The overlay can vanish at any point, so it is tested again at each use.
    if (GUIDailyScoreChallengeOverlayHandler* shown = overlay.Get()) shown->ShowConnectionState();
    if (!profiles) {
        Engine::Debug::LogError(logPrefix + "No profile popup: " + request.PlayerId + " cannot be shown.");
        if (GUIDailyScoreChallengeOverlayHandler* shown = overlay.Get()) shown->HideConnectionState();
        // The launcher that would otherwise finish the operation is never reached on this path, so
        // it is finished here.
        if (request.Operation) request.Operation->MarkAsFinished();
        co_return;
    }
    // Must be set before the request is moved into the call below.
    request.OnServerCallsComplete = [overlay] {
        if (GUIDailyScoreChallengeOverlayHandler* shown = overlay.Get()) shown->HideConnectionState();
    };
    co_await PlayerProfile::ShowPlayerProfilePopupAndFinish(std::move(profiles), std::move(request),
                                                            std::move(logPrefix));
}

}  // namespace Brask::Tezra::ScoreTournament
