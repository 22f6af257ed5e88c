/*
 * Builds the UI root and the long-lived pieces under it, then serves as the access point to the
 * loading screen, player info, shared popups and the switch for user input. Initialize must come
 * first: it creates the popup stack and the input handler, which several methods use without a
 * check. Scene objects are held in handles that are tested through Get() where they may have gone.
 * Showing and hiding the loading screen are routines that wait for a flag set by the screen's
 * animation events.
 */
#include "ui/core/UICore.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocale.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/EventSystem.h"
#include "engine/ui/widgets/Root.h"
#include "runtime/Exception.h"
#include "ui/core/FontController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/InputActivation.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUILoadingScreen.h"
#include "ui/popups/GUISplashOverlay.h"
#include "bootstrap/commons/async/RoutineHelper.h"

namespace Brask::Tezra::UI {

namespace {

// The first touch, or the left mouse button.
bool PrimaryPointerHeld() {
    if (Engine::Input::TouchCount() > 0) return true;
    return Engine::Input::GetMouseButton(0);
}

// The touch test looks at touch 0 alone, so a second finger set down while the first one rests
// does not satisfy it.
bool PrimaryPointerWentDown() {
    if (Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began) return true;
    return Engine::Input::GetMouseButtonDown(0);
}

}  // namespace

UICore::UICore(std::shared_ptr<UICoordinator> uiCoordinator, std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_locale(std::move(locale)), m_coordinator(std::move(uiCoordinator)) {
    // The member is tested because the parameter has already been moved from. A null locale is
    // accepted; Initialize then sets no font language.
    if (!m_coordinator) throw Runtime::ArgumentNullException("uiCoordinator");
}

// The stack is shared with the input handler, so releasing this reference need not destroy it; its
// handlers are therefore removed explicitly.
UICore::~UICore() {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->RemoveHandlers();
}

void UICore::Initialize() {
    // Marked only once everything is built: a failed set-up is not taken for a working core (and
    // may be tried again).
    if (m_initialized) return;

    Engine::Widgets::Root* root = UI::Create<Engine::Widgets::Root>();
    if (root == nullptr) throw Runtime::InvalidOperationException("The UI root destroyed itself while it was built.");
    Engine::Object::DontDestroyOnLoad(root->GameObject());
    // Must be set before the first UIRoot() call below, which would otherwise return null and put
    // the new pieces at the scene root instead of under it.
    m_root = root->GameObject();

    // The stack gets a function rather than a pointer, so it asks for the root when it needs it.
    // The function captures this core and must not be called after the core is gone.
    m_fullScreenPopupStack = std::make_shared<FullScreenPopupStack>([this] { return UIRoot(); }, m_coordinator);

    m_eventSystem = root->GetComponentInChildren<Engine::Widgets::EventSystem>(true);
    m_camera = root->GetComponentInChildren<Engine::Camera>(true);
    m_inputActivationContextHandler =
        std::make_shared<InputActivationContextHandler>(m_eventSystem.Get(), m_fullScreenPopupStack);

    GUILoadingScreen* loadingScreen = UI::Create<GUILoadingScreen>(UIRoot());
    // May be null when the screen destroyed itself while waking. Set-up still succeeds, and a
    // later animated show, or a hide, throws InvalidOperationException.
    m_loadingScreen = loadingScreen;
    if (loadingScreen != nullptr) loadingScreen->Initialize();

    m_fontController = root->GetComponent<FontController>();
    // Comes after the font controller is stored, because SetLanguage works through that handle and
    // does nothing without it.
    if (m_locale) SetLanguage(m_locale->GetLanguage());

    m_advisor = UI::Create<GUIAdvisorCharacter>(UIRoot());
    m_initialized = true;
}

ISplashOverlay* UICore::CreateSplashOverlay() {
    if (!m_initialized) return nullptr;
    return CreateInUiRoot<GUISplashOverlay>();
}

GUIAdvisorCharacter* UICore::Advisor() const { return m_advisor.Get(); }

// The plain interface pointer cannot tell that its object was destroyed. The component handle
// stored beside it can, so the pointer is given out only while the handle is alive.
Profile::IGUIPlayerInfo* UICore::PlayerInfo() const {
    return m_playerInfoComponent.Get() != nullptr ? m_playerInfo : nullptr;
}

GUILoadingScreen* UICore::LoadingScreen() const { return m_loadingScreen.Get(); }

namespace {

// The parameters are taken by value because the routine outlives the call that started it. `core`
// is a plain pointer, so the core must outlive the routine.
Engine::Routine ShowLoadingScreenRoutine(UICore* core, Engine::Ref<GUILoadingScreen> screen,
                                         std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                         std::function<void()> callback, bool isArena, bool animateProgress) {
    // Without animation just the callback runs: the screen is not shown and user input stays as it
    // was.
    if (!animateProgress) {
        if (callback) callback();
        co_return;
    }
    GUILoadingScreen* loading = screen.Get();
    if (loading == nullptr) throw Runtime::InvalidOperationException("The UI core has no loading screen.");
    core->EnableUserInput(false);
    // The flag is shared because the listener is not removed here and may outlive the routine; a
    // reference to a local would then dangle. It is added before Show so that a completion raised
    // inside Show is not missed.
    auto entered = std::make_shared<bool>(false);
    loading->EnterAnimationComplete.push_back([entered] { *entered = true; });
    loading->Show(std::move(chapterDefinition), isArena);
    // Yields at least once, so the callback does not run in the same step as Show even if the
    // animation completes at once.
    do {
        co_yield nullptr;
    } while (!*entered);
    // User input is still off at this point. HideLoadingScreenRoutine turns it back on, so an
    // animated show needs a matching hide.
    if (callback) callback();
}

Engine::Routine HideLoadingScreenRoutine(UICore* core, Engine::Ref<GUILoadingScreen> screen,
                                         std::function<void()> callback) {
    GUILoadingScreen* loading = screen.Get();
    if (loading == nullptr) throw Runtime::InvalidOperationException("The UI core has no loading screen.");
    // The bar is sent to its full 1.0 and Hide follows immediately, without waiting for the bar to
    // arrive.
    if (IAnimatedProgressBar* bar = loading->ProgressBar()) bar->SetAmountOverDuration(1.0f, 0.2f, 0.0f);
    auto exited = std::make_shared<bool>(false);
    loading->ExitAnimationComplete.push_back([exited] { *exited = true; });
    loading->Hide();
    do {
        co_yield nullptr;
    } while (!*exited);
    // Input is enabled before the callback, so a callback that disables it again has the last
    // word.
    core->EnableUserInput(true);
    if (callback) callback();
}

}  // namespace

void UICore::ShowLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                               std::function<void()> animationCompleteCallback, bool isArena, bool animateProgress) {
    RoutineHelper::RunRoutine(ShowLoadingScreenRoutine(this, m_loadingScreen, std::move(chapterDefinition),
                                                       std::move(animationCompleteCallback), isArena, animateProgress));
}

// Runs the animated form with an empty callback, as awaiting the task takes its place. The routine
// is held by this coroutine until it has ended.
Runtime::Task<void> UICore::ShowLoadingScreenAsync(std::shared_ptr<const Saga::ChapterDefinition> chapterDefinition,
                                                   bool isArena) {
    auto routine = std::make_shared<Engine::Routine>(
        ShowLoadingScreenRoutine(this, m_loadingScreen, std::move(chapterDefinition), {}, isArena, true));
    co_await RoutineHelper::RunRoutineAsTask(routine);
}

void UICore::HideLoadingScreen(std::function<void()> animationCompleteCallback) {
    RoutineHelper::RunRoutine(HideLoadingScreenRoutine(this, m_loadingScreen, std::move(animationCompleteCallback)));
}

bool UICore::IsLoadingScreenShowing() const {
    GUILoadingScreen* loading = m_loadingScreen.Get();
    return loading != nullptr && loading->IsShown();
}

// Without a factory, or when it returns null, both members end up null. An implementation that is
// not an Engine::Component leaves the handle null, and PlayerInfo() then returns null as well. An
// existing player info is not destroyed here, so call DestroyPlayerInfo first.
void UICore::CreatePlayerInfo(Profile::GUIPlayerInfoState state, std::shared_ptr<UIInteractionLayer> layer) {
    Profile::IGUIPlayerInfo* info = m_playerInfoFactory ? m_playerInfoFactory(UIRoot()) : nullptr;
    m_playerInfoComponent = dynamic_cast<Engine::Component*>(info);
    m_playerInfo = info;
    if (info != nullptr) info->Init(state, std::move(layer));
}

void UICore::DestroyPlayerInfo() {
    if (Engine::Component* info = m_playerInfoComponent.Get()) Engine::Object::Destroy(info->GameObject());
    m_playerInfoComponent = nullptr;
    m_playerInfo = nullptr;
}

// The energy views are read once, now. Call this after CreatePlayerInfo, or the popup is
// initialised with nulls and is not updated from here when the player info appears later.
void UICore::CreatePreLevelPopup() {
    Profile::IGUIPlayerInfo* info = PlayerInfo();
    auto context = std::make_shared<Saga::GUIPreLevelPopupBase::InitContext>(
        info != nullptr ? info->EnergyBar() : nullptr, info != nullptr ? info->SagaEnergyBarView() : nullptr);
    m_preLevelPopup = m_fullScreenPopupStack->CreateAndInitButDontShow<Saga::GUIPreLevelPopupBase>(context);
}

void UICore::DestroyPreLevelPopup() {
    if (Saga::GUIPreLevelPopupBase* popup = m_preLevelPopup.Get()) Engine::Object::Destroy(popup->GameObject());
    m_preLevelPopup = nullptr;
}

Saga::GUIPreLevelPopupBase* UICore::PreLevelPopup() const { return m_preLevelPopup.Get(); }

Profile::PlayerProfilePopupBase* UICore::GetPlayerProfilePopup() const { return m_playerProfilePopup.Get(); }

void UICore::CreateSharedPopups() {
    // Tests the handle, so repeated calls do not create a second popup, while one that was
    // destroyed is created anew.
    if (m_playerProfilePopup.Get() == nullptr)
        m_playerProfilePopup = m_fullScreenPopupStack->CreateAndInitButDontShow<Profile::PlayerProfilePopupBase>();
    CreateRewardVisualizationScreen();
}

void UICore::CreateRewardVisualizationScreen() {
    // Dead handles go first; a list holding nothing else would not be empty, and no new screen
    // would be created.
    std::erase_if(m_rewardVisualizationScreens, [](const auto& screen) { return screen.Get() == nullptr; });
    if (m_rewardVisualizationScreens.empty()) {
        if (auto* screen = m_fullScreenPopupStack->CreateAndInitButDontShow<Rewards::GUIRewardVisualizationScreen>())
            m_rewardVisualizationScreens.emplace_back(screen);
    }
}

// Reuses the first pooled screen that is not open and adds one when all are open: with two open
// screens, a third is created and stays in the pool. The returned screen is not marked as taken,
// so until it is opened another call returns the same one. Null is possible when creation yields
// nothing.
Rewards::IGUIRewardVisualizationScreen* UICore::GetOrSpawnRewardVisualizationScreen() {
    // The handout needs only its own screen, not the other shared popups.
    CreateRewardVisualizationScreen();
    for (const auto& pooled : m_rewardVisualizationScreens) {
        if (Rewards::GUIRewardVisualizationScreen* screen = pooled.Get(); screen != nullptr && !screen->IsOpen())
            return screen;
    }
    auto* screen = m_fullScreenPopupStack->CreateAndInitButDontShow<Rewards::GUIRewardVisualizationScreen>();
    if (screen != nullptr) m_rewardVisualizationScreens.emplace_back(screen);
    return screen;
}

Engine::Transform* UICore::UIRoot() const {
    Engine::GameObject* root = m_root.Get();
    return root ? root->Transform() : nullptr;
}

IFullScreenPopupStack* UICore::GetFullScreenPopupStack() const { return m_fullScreenPopupStack.get(); }

Engine::Widgets::EventSystem* UICore::PanewareEventSystem() const { return m_eventSystem.Get(); }

Engine::Camera* UICore::PanewareCamera() const { return m_camera.Get(); }

bool UICore::IsGUIInteractionOn() const {
    Engine::Widgets::EventSystem* system = m_eventSystem.Get();
    return system != nullptr && system->Enabled();
}

// The popup stack gets the opposite value: it is told to handle input events while user input is
// off. The event system is set directly only when there is no handler; otherwise the wish goes
// through the handler.
void UICore::EnableUserInput(bool enable) {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->SetShouldHandleInputEvents(!enable);
    if (m_inputActivationContextHandler) {
        m_inputActivationContextHandler->SetInputWanted(enable);
    } else if (Engine::Widgets::EventSystem* system = m_eventSystem.Get()) {
        system->SetEnabled(enable);
    }
}

// The caller owns the context and gives it to RestoreUserInput to end it. It is created first, so
// its creation runs against the input state from before this call.
std::unique_ptr<InputActivationContext> UICore::DisableUserInput() {
    if (!m_initialized) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    std::unique_ptr<InputActivationContext> context = m_inputActivationContextHandler->CreateContext();
    m_fullScreenPopupStack->SetShouldHandleInputEvents(true);
    m_inputActivationContextHandler->SetInputWanted(false);
    if (EventSystemExtensions::Interaction()) EventSystemExtensions::SetInteraction(false);
    return context;
}

std::unique_ptr<UserInputHold> UICore::HoldUserInput() {
    if (!m_initialized) throw Runtime::InvalidOperationException("The UI core is not initialized.");
    return m_inputActivationContextHandler->CreateHold();
}

void UICore::RestoreUserInput(InputActivationContext& context) { context.Dispose(); }

Engine::GameObject* UICore::CreateInUiRoot(const std::string& resourcePath) {
    Engine::GameObject* created = Engine::Templates::Instantiate(resourcePath, UIRoot());
    if (created != nullptr) UI::ResetLocalPose(created->Transform());
    return created;
}

Runtime::Task<bool> UICore::WaitForTapAsync(float secondsTimeout, float minWaitTime,
                                            Runtime::CancellationToken cancellationToken) {
    float timer = 0.0f;
    // Captures the timer by reference, which holds because each call is awaited before this
    // coroutine, the timer's owner, goes on.
    auto nextFrame = [&timer]() -> Runtime::Task<void> {
        co_await Commons::Async::Awaitable::NextFrameAsync();
        timer += Engine::Time::UnscaledDeltaTime();
    };
    // Without this wait, a press that began just before the call could be taken for the tap. If it
    // is held until the timeout, the next loop is not entered and the result is false.
    while (PrimaryPointerHeld() && timer < secondsTimeout && !cancellationToken.IsCancellationRequested())
        co_await nextFrame();
    bool tapped = false;
    while (timer < secondsTimeout && !cancellationToken.IsCancellationRequested()) {
        if (PrimaryPointerWentDown()) {
            tapped = true;
            break;
        }
        co_await nextFrame();
    }
    while (minWaitTime > timer && !cancellationToken.IsCancellationRequested()) co_await nextFrame();
    co_return tapped;
}

void UICore::RemoveHandlers() {
    if (m_fullScreenPopupStack) m_fullScreenPopupStack->RemoveHandlers();
}

// A language set before Initialize is not remembered, since there is no font controller yet;
// Initialize takes it from the locale.
void UICore::SetLanguage(Frameworks::Localization::SupportedLanguage language) {
    if (FontController* fonts = m_fontController.Get()) fonts->SetLanguage(language);
}

}  // namespace Brask::Tezra::UI
