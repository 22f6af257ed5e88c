/*
 * Runs the options screen: its toggles, its menu buttons and the news panel shown with them.
 * GUIOptions::Init resolves one set of OptionsServices and shares it with the button controller,
 * while the small toggles resolve theirs again when they need them. Flows that cover the screen
 * send DisableNewsContentEventArgs, and GUIOptions answers by removing the panel or building it
 * anew. Longer presses return an AsyncOperation that their routine finishes later. Work that can
 * outlive its owner copies what it needs and checks a shared alive flag before it touches members.
 */
#include "shell/start_screen/GUIOptions.h"

#include "shell/start_screen/StartScreenWidgetHelpers.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "backend/compliance/Eraser.h"
#include "backend/compliance/Tcf.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/platform/PlatformAvailability.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/platform_screens/NewsPanel.h"
#include "platform/events/MuteEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerDataMetadata.h"
#include "platform_screens/credits/CreditsScreen.h"
#include "player/storage/PlayerDataCloudSynchronizer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "shell/app/NetworkIdentity.h"
#include "store/billing/PromoCodeViews.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::StartScreen {

using namespace WidgetHelpers;

namespace {

void SetSprite(const Engine::Ref<Engine::Widgets::Sprite>& sprite, const std::string& name) {
    if (Engine::Widgets::Sprite* s = sprite.Get()) s->SetSpriteName(name);
}

std::shared_ptr<UI::UIOperation> Finished() { return std::make_shared<UI::FinishedOperation>(); }

// Finishes the operation when the flow that holds it ends, however it ends.
struct FinishOnExit {
    std::shared_ptr<UI::AsyncOperation> op;
    ~FinishOnExit() {
        // A flow that passes the operation on sets `op` to null first, otherwise it would be
        // finished here too early.
        if (op) op->MarkAsFinished();
    }
};

// Takes the event manager as an argument so that routines with their own copy can still send after
// the button set is gone.
void SendNews(const std::shared_ptr<GameStates::IEventManager>& events, bool disabled) {
    if (events) events->Send(DisableNewsContentEventArgs{disabled});
}

}  // namespace

// --- services ---

bool PlayerDataCloudSave::IsSyncInProgress() const {
    return m_controller->CloudSyncStatus() == Player::Storage::CloudSyncStatus::InProgress;
}

void PlayerDataCloudSave::SaveToLocalStorage() { m_controller->SaveToLocalStorage(); }

bool PlayerDataCloudSave::IsLocalSynchronizedWithCloud() const {
    std::shared_ptr<::PlayerData> document = m_controller->GetDocument();
    // A missing document or missing metadata counts as not synchronized, so a press then goes on
    // to synchronize instead of reporting that all is saved.
    return document && document->Metadata && document->Metadata->IsLocalSynchronizedWithCloud();
}

void PlayerDataCloudSave::SynchronizeWithCloud(std::function<void()> onFinished) {
    m_controller->SynchronizeWithCloud(std::move(onFinished));
}

OptionsServices OptionsServices::Resolved() const {
    // Works on a copy, so the object it is called on keeps its gaps and a later call looks them up
    // again. PlayerSupportEnabled, StartPlayerSupport, ShowAchievements and OpenErasurePage get no
    // default here, which is why their callers test them before use.
    OptionsServices s = *this;
    Fill(s.Events);
    Fill(s.UICore);
    Fill(s.OfflineMode);
    Fill(s.News);
    Fill(s.Identity);
    Fill(s.GameData);
    if (!s.CloudSave) {
        // The adapter uses its controller unchecked, so it is built only around one that was
        // found. Otherwise CloudSave stays null and the cloud button reports that there is nothing
        // to save.
        if (auto controller = ::ServiceLocator<Player::PlayerDataController>::Service())
            s.CloudSave = std::make_shared<PlayerDataCloudSave>(std::move(controller));
    }
    Fill(s.AudioState);
    Fill(s.Haptics);
    Fill(s.HapticsConfiguration);
    Fill(s.Tcf);
    Fill(s.Eraser);
    if (!s.ShowPromoCode) s.ShowPromoCode = [] { return PromoCodes::PromoCodeFactory::ShowPopupAsync(); };
    // Has to come after UICore is filled, because the lambda captures that pointer by value at
    // this moment. It returns null when there is no popup stack, and CreditsRoutine then logs a
    // warning.
    if (!s.ShowCredits)
        s.ShowCredits = [core = s.UICore]() -> UI::GUIFullscreenPopup* {
            UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
            if (stack == nullptr) return nullptr;
            using Credits = PlatformScreens::CreditsScreen;
            return stack->ShowTemplate<Credits>(Credits::TEMPLATE, std::make_shared<Credits::InitContext>());
        };
    return s;
}

OptionsServices OptionsServices::Current() {
    // A registered OptionsServices can override single services; without one, a default object is
    // resolved from scratch. The work is done on every call, nothing is cached.
    std::shared_ptr<OptionsServices> base = ::ServiceLocator<OptionsServices>::Service();
    return base ? base->Resolved() : OptionsServices().Resolved();
}

// --- music and sound effects ---

void GUIOptionsMuteToggle::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (auto* button = m_button.Get()) button->SetClickDelegate(std::move(layer), [this] { return OnSoundPressed(); });
}

void GUIOptionsMuteToggle::Start() {
    // The audio state is read only here. Later presses flip the local flag and announce it by
    // event, without asking the audio side again. With no audio state the flag keeps the value it
    // had.
    if (auto audio = OptionsServices::Current().AudioState) m_muted = ReadMuted(*audio);
    UpdateSprite();
}

std::shared_ptr<UI::UIOperation> GUIOptionsMuteToggle::OnSoundPressed() {
    // Flipped before it is sent, so the event carries the new state: from unmuted, a press sends
    // Muted and shows m_spriteOff. The derived buttons supply ReadMuted and SendToggle, the rest
    // is shared.
    m_muted = !m_muted;
    if (auto events = OptionsServices::Current().Events) SendToggle(*events, m_muted);
    UpdateSprite();
    return Finished();
}

void GUIOptionsMuteToggle::UpdateSprite() { SetSprite(m_sprite, m_muted ? m_spriteOff : m_spriteOn); }

bool GUIOptionsMusicButton::ReadMuted(const Audio::IAudioStartupState& audio) const { return audio.MusicMuted(); }

void GUIOptionsMusicButton::SendToggle(GameStates::IEventManager& events, bool muted) const {
    events.Send(Platform::UserMuteMusicToggleEventArgs{muted ? Platform::MusicMuteState::Muted
                                                             : Platform::MusicMuteState::UnMuted});
}

bool GUIOptionsSfxButton::ReadMuted(const Audio::IAudioStartupState& audio) const { return audio.SfxMuted(); }

void GUIOptionsSfxButton::SendToggle(GameStates::IEventManager& events, bool muted) const {
    events.Send(
        Platform::UserMuteSfxToggleEventArgs{muted ? Platform::SfxMuteState::Muted : Platform::SfxMuteState::UnMuted});
}

// --- haptics ---

void GUIOptionsHapticsButton::Awake() {
    auto configuration = OptionsServices::Current().HapticsConfiguration;
    // Only a configuration that says disabled hides the button; with no configuration at all it
    // stays visible.
    if (configuration && !configuration->GetConfiguration().IsEnabled) GameObject()->SetActive(false);
}

void GUIOptionsHapticsButton::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (auto* b = button.Get()) b->SetClickDelegate(std::move(layer), [this] { return OnTogglePressed(); });
}

void GUIOptionsHapticsButton::Start() {
    m_hapticsPlayer = OptionsServices::Current().Haptics;
    if (m_hapticsPlayer) m_hapticsActive = m_hapticsPlayer->IsEnabled();
    UpdateSprite();
}

std::shared_ptr<UI::UIOperation> GUIOptionsHapticsButton::OnTogglePressed() {
    // The player decides the new state and returns it, so the sprite shows what it reports and not
    // an assumed flip. Without a player a press just redraws the same sprite.
    if (m_hapticsPlayer) m_hapticsActive = m_hapticsPlayer->ToggleHaptics();
    UpdateSprite();
    return Finished();
}

// Index 0 is the name for haptics off, index 1 for haptics on.
void GUIOptionsHapticsButton::UpdateSprite() { SetSprite(sprite, m_spriteNames[m_hapticsActive ? 1 : 0]); }

// --- full screen ---

void GUIOptionsFullScreenButton::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (auto* button = m_Button.Get())
        button->SetClickDelegate(std::move(layer), [this] { return OnFullScreenTogglePressed(); });
}

void GUIOptionsFullScreenButton::Start() { UpdateSprite(); }

std::shared_ptr<UI::UIOperation> GUIOptionsFullScreenButton::OnFullScreenTogglePressed() {
    const bool fullScreen = !Engine::Screen::FullScreen();
    Engine::Screen::SetFullScreen(fullScreen);
    // Stored as 1 for full screen and 0 for windowed, next to the change itself, so that the
    // preference follows each press.
    Engine::PlayerPrefs::SetInt(PREFERENCE_KEY, fullScreen ? 1 : 0);
    UpdateSprite();
    return Finished();
}

void GUIOptionsFullScreenButton::UpdateSprite() {
    // The sprite shows the mode that a press leads to, not the current one: in full screen it is
    // the windowed icon.
    SetSprite(m_sprite, Engine::Screen::FullScreen() ? "button_windowed" : "button_fullscreen");
}

// --- cloud save ---

void GUIOptionsCloudSyncButton::Initialize(std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (auto* button = m_button.Get()) button->SetClickDelegate(std::move(layer), [this] { return OnSyncPressed(); });
}

void GUIOptionsCloudSyncButton::Update() {
    Engine::Widgets::Sprite* checkbox = m_checkbox.Get();
    if (checkbox == nullptr) return;
    auto cloud = OptionsServices::Current().CloudSave;
    // The tick needs a cloud service that reports the local data as synchronized, and it stays off
    // while a synchronization started by this button is still running.
    checkbox->SetEnabled(!m_inProgress && cloud && cloud->IsLocalSynchronizedWithCloud());
}

void GUIOptionsCloudSyncButton::Advise(const std::string& key, float period) {
    auto core = OptionsServices::Current().UICore;
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(Engine::Widgets::Localization::Get(key), period, UI::GUIAdvisorCharacter::Side::Right,
                     ADVISOR_CHARACTER);
}

void GUIOptionsCloudSyncButton::SendNewsDisabled(bool disabled) {
    SendNews(OptionsServices::Current().Events, disabled);
}

std::shared_ptr<UI::UIOperation> GUIOptionsCloudSyncButton::OnSyncPressed() {
    auto uiOp = std::make_shared<UI::AsyncOperation>();
    // The news is switched off before any of the branches below. Each of them therefore has to end
    // in ShowNewsAgain, directly or through the waiting routine, or the news would stay away.
    SendNewsDisabled(true);
    auto cloud = OptionsServices::Current().CloudSave;
    if (!cloud) {
        Engine::Debug::LogWarning("[GUIOptions]: No player data to save.");
        // Even with no delay this goes through the routine, which both brings the news back and
        // finishes the operation.
        StartCoroutine(ShowNewsAgain(0.0f, uiOp));
        return uiOp;
    }
    // A synchronization is already running, so no second one is started. The advisor speaks for 2
    // seconds and the news returns after 3, once the text is over.
    if (cloud->IsSyncInProgress()) {
        Advise("Facebook-Progression-Upload", 2.0f);
        StartCoroutine(ShowNewsAgain(3.0f, uiOp));
        return uiOp;
    }
    // Saved before the question below, so that the answer refers to the state just written.
    cloud->SaveToLocalStorage();
    if (cloud->IsLocalSynchronizedWithCloud()) {
        Advise("Facebook-Progression-Already-Saved", 2.0f);
        StartCoroutine(ShowNewsAgain(3.0f, uiOp));
        return uiOp;
    }
    m_inProgress = true;
    // The text gets no time limit because the length of the synchronization is not known; the
    // waiting routine follows it with the result.
    Advise("Facebook-Connecting-Message", std::numeric_limits<float>::infinity());
    // Shared between the callback and the routine, so a callback that arrives after the button is
    // gone still writes to a valid flag.
    auto syncDone = std::make_shared<bool>(false);
    cloud->SynchronizeWithCloud([syncDone] { *syncDone = true; });
    StartCoroutine(WaitForOperationAndShowAdvisorBird(uiOp, syncDone));
    return uiOp;
}

Engine::Routine GUIOptionsCloudSyncButton::WaitForOperationAndShowAdvisorBird(std::shared_ptr<UI::AsyncOperation> uiOp,
                                                                              std::shared_ptr<bool> syncDone) {
    // Ends with the button too: the layer is given back and nothing stays in progress.
    FinishOnExit finish{uiOp};
    // The first second keeps the connecting text up even when the synchronization ends at once.
    // After that the flag is polled every 0.2 seconds: an end at 1.1 seconds is noticed at about
    // 1.2. Only the callback ends the loop, so the cloud service has to call it after a failure
    // too. Real time is used, so a changed time scale does not stretch the wait.
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    while (!*syncDone) co_yield Engine::WaitForSecondsRealtime(0.2f);
    auto cloud = OptionsServices::Current().CloudSave;
    // The flag says only that the attempt is over, so success is judged by asking the service
    // again.
    const bool saved = cloud && cloud->IsLocalSynchronizedWithCloud();
    Advise(saved ? "Facebook-Progression-Saved" : "Facebook-Connect-Fail-Message", 3.0f);
    m_inProgress = false;
    // Hands the operation to ShowNewsAgain. If `finish` kept it, the layer would be given back
    // when this routine ends and not 4 seconds later with the news.
    finish.op = nullptr;
    StartCoroutine(ShowNewsAgain(4.0f, uiOp));
}

Engine::Routine GUIOptionsCloudSyncButton::ShowNewsAgain(float time, std::shared_ptr<UI::AsyncOperation> uiOp) {
    // On the normal way out the news event goes first and the operation is finished after it, when
    // the routine's locals are destroyed. If the routine is dropped during the wait, only the
    // operation is finished.
    FinishOnExit finish{uiOp};
    co_yield Engine::WaitForSeconds(time);
    SendNewsDisabled(false);
}

// --- the button set ---

void GUIOptionsButtonController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, const OptionsServices& services) {
    // Stored first, because the achievements state, the consent setup and the availability checks
    // below all read m_services.
    m_services = services;
    m_layer = layer;
    SetAchievementsButtonState();
    if (m_services.Identity) {
        // The callback uses `this`, so the connection is kept in m_userChanged and Exit drops it
        // when the screen stops listening.
        m_userChanged = std::make_shared<Runtime::Connection>(m_services.Identity->UserChanged().Subscribe(
            [this](const ::NetworkIdentity::INetworkIdentity&) { SetAchievementsButtonState(); }));
    }
    // This setup may have to wait for the connection check, so Init does not wait for it. It lays
    // out the grids itself if it ends up showing the button.
    m_tcfSetUp = CreateAndInitializeTcfOptionButtonBehavior();
    Runtime::Forget(*m_tcfSetUp);

    if (auto* b = m_creditsButton.Get()) b->SetClickDelegate(layer, [this] { return OnCreditsPressed(); });
    if (auto* b = m_gameCenterButton.Get()) b->SetClickDelegate(layer, [this] { return OnShowAchievementsPressed(); });
    if (auto* b = m_playerSupportButton.Get()) b->SetClickDelegate(layer, [this] { return OnPlayerSupportPressed(); });
    if (auto* b = m_termsAndServiceButton.Get())
        b->SetClickDelegate(layer, [this] { return OnTermsAndServicePressed(); });
    if (auto* b = m_promoCodeButton.Get()) b->SetClickDelegate(layer, [this] { return OnPromoCodePressed(); });
    if (auto* b = m_tcfConsentButton.Get()) b->SetClickAsyncDelegate(layer, [this] { return OnTcfConsentPressed(); });
    if (auto* b = m_eraseDataButton.Get())
        b->SetClickAsyncDelegate(layer, [this] { return OnEraseDataButtonPressed(); });
    if (auto* b = m_supportButton.Get()) b->Init(layer);
    if (auto* b = m_ossButton.Get()) b->Init(layer);

    SetActive(m_promoCodeButton, GetPromoCodeAvailability());
    SetActive(m_eraseDataButton, GetEraseDataAvailability());
    SetActive(m_playerSupportButton, GetPlayerSupportAvailability());

    if (auto* b = musicButton.Get()) b->Initialize(layer);
    if (auto* b = sfxButton.Get()) b->Initialize(layer);
    if (auto* b = hapticsButton.Get()) b->Initialize(layer);
    if (auto* b = m_fullScreenToggleButton.Get()) b->Initialize(layer);

    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        m_services.GameData ? m_services.GameData->TweakData() : nullptr;
    // Without tweak data both values are true: the cloud button is shown and the support button is
    // hidden.
    const bool useCloudSync = tweak ? tweak->UseCloudSyncButton : true;
    const bool disableSupport = tweak ? tweak->DisableSupportButton : true;
    if (useCloudSync) {
        if (auto* b = m_cloudSyncButton.Get()) b->Initialize(layer);
    } else {
        SetActive(m_cloudSyncButton, false);
    }
    if (disableSupport) SetActive(m_supportButton, false);
    // Comes last, since the grids can only be laid out correctly once it is settled which buttons
    // are active.
    RepositionGrids();
}

void GUIOptionsButtonController::Exit() { m_userChanged.reset(); }

void GUIOptionsButtonController::RepositionGrids() {
    Reposition(m_grid);
    Reposition(m_rightGrid);
}

void GUIOptionsButtonController::SetAchievementsButtonState() {
    // Without an identity service the button is hidden, just as for a user who is not signed in.
    // This runs at Init, on each user change and after the achievements were shown, so the grid is
    // laid out again each time.
    SetActive(m_gameCenterButton, m_services.Identity && m_services.Identity->IsAuthenticated());
    Reposition(m_grid);
    if (Engine::Widgets::Sprite* sprite = m_gameCenterSprite.Get()) {
        sprite->SetSpriteName(ACHIEVEMENTS_SPRITE);
        sprite->MakePixelPerfect();
    }
}

bool GUIOptionsButtonController::GetPromoCodeAvailability() const {
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        m_services.GameData ? m_services.GameData->TweakData() : nullptr;
    // Without tweak data the list of a default configuration applies. It is copied, so it stays
    // valid after that temporary is gone.
    const std::vector<Bootstrap::PlatformAvailability> availability =
        tweak ? tweak->PromoCodeAvailability : Configuration::TweakDataConfiguration().PromoCodeAvailability;
    // One entry of All or Android is enough; an empty list hides the button.
    return std::any_of(availability.begin(), availability.end(), [](Bootstrap::PlatformAvailability platform) {
        return platform == Bootstrap::PlatformAvailability::All || platform == Bootstrap::PlatformAvailability::Android;
    });
}

bool GUIOptionsButtonController::GetPlayerSupportAvailability() const {
    // Needs a callback that is set and answers true, so support stays hidden when nobody provides
    // it.
    return m_services.PlayerSupportEnabled && m_services.PlayerSupportEnabled();
}

void GUIOptionsButtonController::SendNewsDisabled(bool disabled) { SendNews(m_services.Events, disabled); }

Runtime::Task<void> GUIOptionsButtonController::CreateAndInitializeTcfOptionButtonBehavior() {
    // The flag and the services are copied before the first wait, because the button set may be
    // destroyed during it. After each wait the flag is checked before any member is used.
    std::shared_ptr<bool> alive = m_alive.flag;
    // Hidden until the setup succeeds, so offline, without a consent service or after a failure
    // the button does not appear.
    SetActive(m_tcfConsentButton, false);
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offline = m_services.OfflineMode;
    std::shared_ptr<Backend::Compliance::ITcfService> tcf = m_services.Tcf;
    if (offline) {
        const bool isOffline = co_await offline->IsOfflineModeOrInternetNotReachableAsync();
        if (isOffline || !*alive) co_return;
    }
    if (!tcf) co_return;
    auto behaviour = std::make_shared<Backend::Compliance::TcfOptionButtonBehavior>(tcf);
    co_await behaviour->InitializeAsync();
    if (!*alive) co_return;
    // Published only after its initialization has ended, so a press finds either a ready behaviour
    // or null.
    m_tcfOptionButtonBehavior = behaviour;
    SetActive(m_tcfConsentButton, behaviour->IsEnabled());
    RepositionGrids();
}

Runtime::Task<void> GUIOptionsButtonController::OnTcfConsentPressed() {
    // The local pointer keeps the behaviour alive while its dialog is open, even if the button set
    // goes away meanwhile.
    std::shared_ptr<Backend::Compliance::TcfOptionButtonBehavior> behaviour = m_tcfOptionButtonBehavior;
    if (behaviour) co_await behaviour->ShowDialogAsync();
}

Runtime::Task<void> GUIOptionsButtonController::OnEraseDataButtonPressed() {
    // A page opener that was provided takes precedence, and the session and locale are then not
    // needed. This is an ordinary function and no coroutine, so each way out returns a completed
    // task.
    if (m_services.OpenErasurePage) {
        m_services.OpenErasurePage();
        return Runtime::CompletedTask();
    }
    auto session = ::ServiceLocator<Commons::Vantor::ISessionProvider>::Service();
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (!session || !locale) {
        Engine::Debug::LogWarning("[GUIOptions]: The privacy page cannot open without a session and a locale.");
        return Runtime::CompletedTask();
    }
    Commons::Vantor::DataEraserWebViewProvider(session, locale, std::make_shared<Commons::Vantor::PrivacyWebAdapter>())
        .Open();
    return Runtime::CompletedTask();
}

std::shared_ptr<UI::UIOperation> GUIOptionsButtonController::OnTermsAndServicePressed() {
    if (m_services.Eraser) m_services.Eraser->OpenPrivacyWeb();
    return Finished();
}

std::shared_ptr<UI::UIOperation> GUIOptionsButtonController::OnPlayerSupportPressed() {
    std::shared_ptr<UI::UIOperation> op = m_services.StartPlayerSupport ? m_services.StartPlayerSupport() : nullptr;
    // A missing callback and one that returns null both become a finished operation, so the button
    // always gets one to follow.
    return op ? op : Finished();
}

// While the credits are on show a further press does nothing, which prevents a second copy of the
// screen.
std::shared_ptr<UI::UIOperation> GUIOptionsButtonController::OnCreditsPressed() {
    if (UI::GUIFullscreenPopup* credits = m_creditsScreen.Get(); credits && credits->GameObject()->ActiveSelf())
        return Finished();
    auto op = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(CreditsRoutine(op));
    return op;
}

// Runs on the shared runner, which outlives the screen: `alive` says whether the button set is
// still there before anything of it is touched.
Engine::Routine GUIOptionsButtonController::CreditsRoutine(std::shared_ptr<UI::AsyncOperation> op) {
    // Everything the routine needs later is copied before its first wait, so m_services is not
    // read again after it.
    std::shared_ptr<bool> alive = m_alive.flag;
    std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
    std::shared_ptr<UI::IUICore> core = m_services.UICore;
    std::function<UI::GUIFullscreenPopup*()> showCredits = m_services.ShowCredits;
    // Until the credits take the operation over: every other way out gives the layer and the news back.
    struct Fallback {
        std::shared_ptr<UI::AsyncOperation> op;
        std::shared_ptr<GameStates::IEventManager> events;
        ~Fallback() {
            // A null `op` means that the credits have taken over, and their exit handler then does
            // both steps.
            if (!op) return;
            op->MarkAsFinished();
            SendNews(events, false);
        }
    } fallback{op, events};

    SendNews(events, true);
    co_yield Engine::WaitForSeconds(0.5f);
    // Set by the loading screen's callback. The credits are created only after that, so their
    // creation is covered. Without a core there is no loading screen and the routine goes straight
    // on.
    auto shown = std::make_shared<bool>(false);
    if (core) {
        core->ShowLoadingScreen(
            nullptr, [shown] { *shown = true; }, false, true);
        while (!*shown) co_yield nullptr;
    }
    // From here on the loading screen, which holds the user input, is hidden on every way out.
    UI::GUIFullscreenPopup* credits = nullptr;
    bool failed = false;
    if (*alive && showCredits) {
        try {
            credits = showCredits();
        } catch (const Runtime::Exception& e) {
            // Remembered so that the failure is logged once, without the warning about missing
            // credits. Catching it here also lets the routine go on to hide the loading screen.
            failed = true;
            Engine::Debug::LogError(std::string("[GUIOptions]: The credits could not be shown: ") + e.Message());
        }
    }
    if (credits != nullptr) {
        m_creditsScreen = credits;
        // From here the exit handler owns the operation. It stays open, and the news stays off,
        // for as long as the credits are shown.
        fallback.op = nullptr;
        Engine::Ref<UI::GUIFullscreenPopup> creditsRef(credits);
        // The handler can run after the options are gone: only m_creditsScreen depends on `alive`,
        // while the operation and the news are given back in any case. The Ref skips the
        // destruction if the credits object no longer exists.
        credits->Exited.Add([this, alive, creditsRef, op, events] {
            if (UI::GUIFullscreenPopup* screen = creditsRef.Get()) Engine::Object::Destroy(screen->GameObject());
            if (*alive) m_creditsScreen = nullptr;
            op->MarkAsFinished();
            SendNews(events, false);
        });
    } else if (*alive && !failed) {
        Engine::Debug::LogWarning("[GUIOptions]: There are no credits to show.");
    }
    // The loading screen stays for five more frames, also when no credits came up.
    for (int32_t frame = 0; frame < 5; ++frame) co_yield nullptr;
    // With no core the cast gives null and nothing is hidden, which fits, as nothing was shown
    // either.
    if (auto* concrete = dynamic_cast<UI::UICore*>(core.get())) concrete->HideLoadingScreen();
}

std::shared_ptr<UI::UIOperation> GUIOptionsButtonController::OnShowAchievementsPressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(AchievementsRoutine(op));
    return op;
}

Engine::Routine GUIOptionsButtonController::AchievementsRoutine(std::shared_ptr<UI::AsyncOperation> op) {
    FinishOnExit finish{op};
    std::shared_ptr<bool> alive = m_alive.flag;
    // Read from the members without a check because no wait has happened yet; after the wait below
    // `alive` decides.
    if (m_services.ShowAchievements) m_services.ShowAchievements();
    co_yield Engine::WaitForSeconds(0.5f);
    if (*alive) SetAchievementsButtonState();
}

std::shared_ptr<UI::UIOperation> GUIOptionsButtonController::OnPromoCodePressed() {
    auto op = std::make_shared<UI::AsyncOperation>();
    RoutineHelper::RunRoutine(PromoCodeRoutine(op));
    return op;
}

Engine::Routine GUIOptionsButtonController::PromoCodeRoutine(std::shared_ptr<UI::AsyncOperation> op) {
    std::shared_ptr<GameStates::IEventManager> events = m_services.Events;
    std::function<Runtime::Task<void>()> showPromoCode = m_services.ShowPromoCode;
    // Unlike the credits, nothing takes this operation over, so both steps happen on every exit,
    // including a routine dropped while it waits.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> op;
        std::shared_ptr<GameStates::IEventManager> events;
        ~Finish() {
            op->MarkAsFinished();
            SendNews(events, false);
        }
    } finish{op, events};
    SendNews(events, true);
    co_yield Engine::WaitForSeconds(0.5f);
    if (!showPromoCode) co_return;
    Runtime::Task<void> shown = showPromoCode();
    while (!shown.IsCompleted()) co_yield nullptr;
    // A failed popup is not rethrown here: the faulted task goes to Forget, and the layer and the
    // news come back as after a normal close.
    if (shown.IsFaulted()) Runtime::Forget(shown);
}

// --- the screen ---

void GUIOptions::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    m_services = OptionsServices::Current();
    auto* options = dynamic_cast<InitContext*>(context.get());
    // A null context or one of another type means no news for the whole life of the screen.
    m_useNews = options != nullptr && options->UseNews;
    m_buttonController.Init(GetInteractionLayer(), m_services);
    StartNews();
    if (m_services.Events) {
        m_services.Events->Send(GUIOptionsScreenEventArgs{true});
        m_newsHandler = m_services.Events->RegisterHandler<DisableNewsContentEventArgs>(
            [this](const DisableNewsContentEventArgs& args) { OnSubMenuActive(args); });
    }
}

void GUIOptions::StartNews() {
    // Runs at Init and again whenever a submenu gives the news back. CreateNews returns early if a
    // panel is already there, so repeated calls do not stack panels.
    m_newsSetUp = CreateNews();
    Runtime::Forget(*m_newsSetUp);
}

Runtime::Task<void> GUIOptions::CreateNews() {
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offline = m_services.OfflineMode;
    if (offline) {
        const bool isOffline = co_await offline->IsOfflineModeOrInternetNotReachableAsync();
        if (isOffline) co_return;
    }
    // `alive` has to be tested first, as the other conditions read members. They are tested after
    // the wait because the screen may have started to leave, or another call may have made the
    // panel, in the meantime.
    if (!*alive || !m_useNews || m_newsContent || m_leaving || !m_services.News) co_return;
    // The panel is attached to the screen's parent, beside the screen and not under it, so it has
    // to be removed explicitly when the screen goes.
    Engine::Transform* parent = Transform()->Parent();
    Engine::Ref<GUIOptions> self(this);
    m_newsContent =
        m_services.News->Create(parent, Platform::News::NewsEntryPoint::Options, GetInteractionLayer(), [self] {
            if (GUIOptions* options = self.Get()) options->BackAfterTween();
        });
}

void GUIOptions::OnSubMenuActive(const DisableNewsContentEventArgs& args) {
    if (args.NewsContentShouldBeDisabled) {
        RemoveNews(true);
    } else {
        StartNews();
    }
}

void GUIOptions::RemoveNews(bool animate) {
    // The member is emptied before Remove runs, so a panel is removed once, and a call that finds
    // none does nothing.
    if (std::shared_ptr<Platform::News::INewsPanel> news = std::exchange(m_newsContent, nullptr)) news->Remove(animate);
}

void GUIOptions::LeaveStarted() {
    // Both Back and BackAfterTween come through here, and the flag lets only the first of them
    // announce the leave. It is set before the callback runs, so a callback that goes back itself
    // does not repeat these steps.
    if (m_leaving) return;
    m_leaving = true;
    // Taken out of the member before the call, so it runs at most once.
    if (auto callback = std::exchange(OnBackStarted, nullptr)) callback();
    RemoveNews(true);
    if (m_services.Events) m_services.Events->Send(GUIOptionsScreenEventArgs{false});
}

void GUIOptions::Back() {
    LeaveStarted();
    GUIFullscreenPopup::Back();
}

std::shared_ptr<UI::UIOperation> GUIOptions::BackAfterTween() {
    LeaveStarted();
    return GUIFullscreenPopup::BackAfterTween();
}

void GUIOptions::StopListening() {
    *m_alive = false;
    // TearDown and OnDestroy may both come here, so each step has to bear a repeat: the handler is
    // emptied as it is removed, and the panel and the connection are already null the second time.
    if (m_newsHandler && m_services.Events)
        m_services.Events->RemoveHandler<DisableNewsContentEventArgs>(*std::exchange(m_newsHandler, std::nullopt));
    // Without animation, since the screen itself is going away now.
    RemoveNews(false);
    m_buttonController.Exit();
}

void GUIOptions::TearDown() {
    // Listening ends before the base class tears down, so no news event reaches a half-dismantled
    // screen.
    StopListening();
    GUIFullscreenPopup::TearDown();
}

// A screen destroyed without its back leaves nothing behind that could call it.
void GUIOptions::OnDestroy() {
    StopListening();
    GUIFullscreenPopup::OnDestroy();
}

void RegisterOptionsSceneComponents() {
    using Engine::ComponentRegistry;
    // The string is the key under which each component is found, so it has to stay the same even
    // if the class is renamed.
    ComponentRegistry::Register<GUIOptions>("GUIOptions");
    (void)UI::TypeRef::Of<GUIOptions>();
    ComponentRegistry::Register<GUIOptionsMusicButton>("GUIOptionsMusicButton");
    ComponentRegistry::Register<GUIOptionsSfxButton>("GUIOptionsSfxButton");
    ComponentRegistry::Register<GUIOptionsHapticsButton>("GUIOptionsHapticsButton");
    ComponentRegistry::Register<GUIOptionsFullScreenButton>("GUIOptionsFullScreenButton");
    ComponentRegistry::Register<GUIOptionsCloudSyncButton>("GUIOptionsCloudSyncButton");
}

}  // namespace Brask::Tezra::StartScreen
