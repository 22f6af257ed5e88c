/*
 * Builds, shows and tears down the screen for a failed run. The factory creates the popup view,
 * gives its content component the presenter's services and puts a presenter over a handle that
 * tolerates the view being gone. Showing runs from the presenter, which fills in layout, power and
 * callbacks, to the view, which opens the popup, and then to the content, which wires the buttons.
 * Button presses travel back through action pointers that the presenter binds into the content.
 * Either side may die first, so presenter and view both unbind on destruction, and a destroyed
 * view releases whoever still waits for the screen to close.
 */
#include "game/screens/run_end/RunFailedFlockPower.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "flock/ports/social/InfoPopups.h"
#include "flock/power/FlockPowerInfo.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/saga/LevelUpButtonAnalytics.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/ports/shell/StateServices.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunPackHandler.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::RunScreens {

namespace {

// Gives null both when no run info is registered and when no run is current, so callers have to
// check the result.
Run::IRun* RunFailedFlockPowerCurrentRun() {
    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// The presenter's hold on a view that the scene owns: every call reaches it while it exists.
class RunFailedFlockPowerViewHandle final : public IRunFailedScreenView {
public:
    // Engine::Ref yields null once the scene has destroyed the view. From then on the void calls
    // do nothing, the getters return null and the async calls return a finished task, so a
    // presenter that outlasts its view needs no checks of its own.
    explicit RunFailedFlockPowerViewHandle(RunFailedScreenView* view) : m_view(view) {}
    void SetLayout(const std::string& name) override {
        if (auto* view = m_view.Get()) view->SetLayout(name);
    }
    void SetFlockPower(int32_t power, bool low) override {
        if (auto* view = m_view.Get()) view->SetFlockPower(power, low);
    }
    void SetLevelUpButtonCallback(UI::ClickAsyncDelegate onClick) override {
        if (auto* view = m_view.Get()) view->SetLevelUpButtonCallback(std::move(onClick));
    }
    void SetFlockPowerInfoCallback(UI::ClickAsyncDelegate onClick) override {
        if (auto* view = m_view.Get()) view->SetFlockPowerInfoCallback(std::move(onClick));
    }
    Runtime::Task<void> ShowAsync(bool showLifeBar, bool showReplayButton) override {
        if (auto* view = m_view.Get()) return view->ShowAsync(showLifeBar, showReplayButton);
        // A finished task rather than an empty one: the presenter awaits this result and has to be
        // able to carry on when the view is gone.
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        if (auto* view = m_view.Get()) return view->BackAfterTweenAsync();
        return Runtime::CompletedTask();
    }
    void SetFTUEState(bool enabled) override {
        if (auto* view = m_view.Get()) view->SetFTUEState(enabled);
    }
    void BindActions(Run::ScreenAction* onClose, Run::ScreenAction* replay) override {
        if (auto* view = m_view.Get()) view->BindActions(onClose, replay);
    }
    void SetDestroyedListener(std::function<void()> listener) override {
        if (auto* view = m_view.Get()) view->SetDestroyedListener(std::move(listener));
    }
    void Close() override {
        if (auto* view = m_view.Get()) view->Close();
    }
    std::shared_ptr<UI::UIInteractionLayer> Layer() override {
        auto* view = m_view.Get();
        return view ? view->Layer() : nullptr;
    }
    Engine::GameObject* ScreenObject() override {
        auto* view = m_view.Get();
        return view ? view->ScreenObject() : nullptr;
    }
    UI::GUIGiftBox* GiftsLost() override {
        auto* view = m_view.Get();
        return view ? view->GiftsLost() : nullptr;
    }

private:
    Engine::Ref<RunFailedScreenView> m_view;
};

}  // namespace

// ---- content ----

const RunFailedServices& RunFailedGenericContent::Services() {
    // The locator is asked on first use and the result is kept, so later changes in the locator do
    // not reach this content. The flag is needed because a default RunFailedServices cannot be
    // told apart from one whose services are missing.
    if (!m_servicesSet) {
        m_services = RunFailedServices::FromServiceLocator();
        m_servicesSet = true;
    }
    return m_services;
}

// Runs after the popup has opened. It wires the buttons before they tween in, and stores the two
// flags and the layer that later calls rely on.
void RunFailedGenericContent::Show(UI::IPopupView& popupView, bool showLifeBar, bool showReplayButton) {
    const RunFailedServices& services = Services();
    m_showLifeBar = showLifeBar;
    m_showReplayButton = showReplayButton;
    m_layer = popupView.GetInteractionLayer();
    m_coordinator = popupView.GetUICoordinator();

    m_parts.BindButtons(
        m_layer, m_coordinator, m_showReplayButton, [this] { return OnBackToMapButtonPressed(); },
        [this] { return OnReplayLevelClicked(); });
    m_parts.NameLevel(services);
    if (services.Events) services.Events->Send(Run::LoseScreenDisplayedEventArgs{GameObject()});
    // The flag keeps a second Show from registering another handler, which would overwrite
    // m_backKeyHandler and leave the first one impossible to remove.
    if (services.Events && !m_backKeyRegistered) {
        m_backKeyHandler = services.Events->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            [this](const GameStates::AndroidBackButtonPressedEventArgs&) { OnAndroidBackButtonPressed(); });
        m_backKeyRegistered = true;
    }
    if (services.Presets) {
        services.Presets->AddPreset("LevelResult", 0);
        services.Presets->RemovePreset("Game");
        // Remembers that the preset was added, so that OnDestroy takes it away only if this
        // content put it there.
        m_presetHeld = true;
    }
    m_parts.WatchButtonTween();
    // With saga energy off and no hearts left, the out-of-energy routine goes first and the
    // buttons come in through its callback. In the other cases, such as saga energy on or no
    // OutOfHearts hook, they come in at once.
    if (!services.SagaEnergyEnabled() && services.OutOfHearts && services.OutOfHearts()) {
        // The callback holds a Ref instead of this, because the content may be destroyed before
        // the routine gets to it.
        Engine::Ref<RunFailedGenericContent> self(this);
        StartCoroutine(RunFailedContentParts::OutOfEnergyRoutine(services, m_coordinator, m_layer, [self] {
            if (RunFailedGenericContent* content = self.Get()) content->m_parts.PlayButtonsIn();
        }));
    } else {
        m_parts.PlayButtonsIn();
    }
}

// The view calls this before Show, so it may be the first use of Services(). Without an
// ActiveBossType hook the lose scene is spawned with type 0.
void RunFailedGenericContent::SpawnBosses() {
    const RunFailedServices& services = Services();
    m_parts.SpawnLoseScene(services.ActiveBossType ? services.ActiveBossType() : 0);
}

// Passes on the replay flag stored by Show, so a call made before Show works with whatever the
// field held until then.
void RunFailedGenericContent::SetFTUEState(bool backToMenuButtonEnabled) {
    m_parts.SetFTUEState(backToMenuButtonEnabled, m_showReplayButton);
}

// The exit goes through the action the presenter bound, which is null once presenter or view has
// let go. The returned operation is already finished, so the button does not wait for the screen
// to close.
std::shared_ptr<UI::UIOperation> RunFailedGenericContent::OnBackToMapButtonPressed() {
    m_parts.TakeExit(m_onClose);
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> RunFailedGenericContent::OnReplayLevelClicked() {
    m_parts.TakeExit(m_replayLevel);
    return std::make_shared<UI::FinishedOperation>();
}

void RunFailedGenericContent::OnAndroidBackButtonPressed() {
    // Clicking the real button sends the hardware key down the same path as a tap, so both share
    // one exit.
    if (UI::GUI::Button* back = m_parts.BackToMenuButton()) back->PerformClick();
}

void RunFailedGenericContent::OnDestroy() {
    // Reads m_services directly rather than through Services(), so teardown never starts a locator
    // lookup. The held and registered flags are set only in Show, after the services were loaded.
    if (m_presetHeld && m_services.Presets) m_services.Presets->RemovePreset("LevelResult");
    m_presetHeld = false;
    if (m_backKeyRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(m_backKeyHandler);
        m_backKeyRegistered = false;
    }
    m_parts.Unhook();
    KXBehaviour::OnDestroy();
}

// ---- view ----

void RunFailedScreenView::SetLayout(const std::string& name) {
    if (auto* layouts = m_layoutSwitcher.Get()) layouts->SetLayout(name);
}

void RunFailedScreenView::SetFlockPower(int32_t power, bool isLowFlockPower) {
    if (auto* info = m_flockPowerInfo.Get()) {
        info->SetFlockPower(power);
        info->SetLowFlockPowerWarning(isLowFlockPower);
    }
}

void RunFailedScreenView::SetLevelUpButtonCallback(UI::ClickAsyncDelegate onClick) {
    // Without a popup view there is no layer or coordinator to attach to, and the callback is
    // dropped, not kept for later. Set it while the popup view is present.
    if (auto* button = m_levelUpButton.Get(); button && m_popupView) {
        button->SetClickAsyncDelegate(m_popupView->GetInteractionLayer(), std::move(onClick),
                                      m_popupView->GetUICoordinator());
    }
}

void RunFailedScreenView::SetFlockPowerInfoCallback(UI::ClickAsyncDelegate onClick) {
    if (auto* info = m_flockPowerInfo.Get(); info && m_popupView) {
        info->SetFlockPowerInfoCallback(m_popupView->GetInteractionLayer(), std::move(onClick));
    }
}

// The bosses are spawned before the popup opens, while the content's own Show waits until the
// popup has finished showing. With no popup view, only the bosses appear.
Runtime::Task<void> RunFailedScreenView::ShowAsync(bool showLifeBar, bool showReplayButton) {
    // Taken before the co_await because this may dangle after it. The Ref lives in the coroutine
    // frame and can still be asked whether the view exists.
    Engine::Ref<RunFailedScreenView> self(this);
    if (auto* content = m_content.Get()) content->SpawnBosses();
    if (m_popupView == nullptr) co_return;
    co_await m_popupView->ShowAsync();
    // The view may have gone while it was showing.
    RunFailedScreenView* view = self.Get();
    // Checked again because OnDestroy clears m_popupView, so the value tested before the wait no
    // longer counts.
    if (view == nullptr || view->m_popupView == nullptr) co_return;
    if (auto* content = view->m_content.Get()) content->Show(*view->m_popupView, showLifeBar, showReplayButton);
}

Runtime::Task<void> RunFailedScreenView::BackAfterTweenAsync() {
    // With no popup there is no tween to wait for, so the caller gets a finished task and its
    // close can complete.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void RunFailedScreenView::SetFTUEState(bool backToMenuButtonEnabled) {
    if (auto* content = m_content.Get()) content->SetFTUEState(backToMenuButtonEnabled);
}

void RunFailedScreenView::BindActions(Run::ScreenAction* onClose, Run::ScreenAction* replayLevel) {
    if (auto* content = m_content.Get()) content->BindActions(onClose, replayLevel);
}

std::shared_ptr<UI::UIInteractionLayer> RunFailedScreenView::Layer() {
    return m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
}

Engine::GameObject* RunFailedScreenView::ScreenObject() { return GameObject(); }

void RunFailedScreenView::Close() {
    // A view inside a popup leaves through the popup's own Back; one without a popup view has its
    // game object destroyed directly.
    if (m_popupView != nullptr) {
        m_popupView->Back();
    } else {
        Engine::Object::Destroy(GameObject());
    }
}

void RunFailedScreenView::OnDestroy() {
    // The content keeps raw pointers to actions owned by the presenter, so they are cleared before
    // the listener can cause the presenter to go away.
    if (auto* content = m_content.Get()) content->BindActions(nullptr, nullptr);
    m_popupView = nullptr;
    // Moved to a local so that the callable stays alive while it runs, even if the listener leads
    // to SetDestroyedListener being called. Clearing the member also means it is called at most
    // once. m_popupView is already null here, so calls back into the view take their no-popup
    // branches.
    auto destroyed = std::move(m_destroyed);
    m_destroyed = nullptr;
    if (destroyed) destroyed();
    KXBehaviour::OnDestroy();
}

// ---- presenter ----

RunFailedPresenterServices RunFailedPresenterServices::FromServiceLocator() {
    RunFailedPresenterServices services;
    services.Screen = RunFailedServices::FromServiceLocator();
    // Looks the run up at call time, so the answer follows the current run and not the one present
    // when the services were built. No run gives None, which leads to the normal layout.
    services.CurrentRunType = [] {
        Run::IRun* run = RunFailedFlockPowerCurrentRun();
        return run ? run->RunType() : Run::RunType::None;
    };
    if (auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service()) {
        services.FlockPowerCalculator = calculators->CreateTotalFlockPowerCalculator();
    }
    services.LevelUpButtonAnalytics = ::ServiceLocator<Saga::ILevelUpButtonAnalytics>::Service();
    if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
        services.ShowLoadingScreenAsync = [uiCore] { return uiCore->ShowLoadingScreenAsync(nullptr, false); };
    }
    if (::ServiceLocator<Social::IMoreInfoPopups>::Service()) {
        services.FlockPowerInfoLauncher =
            BuildYourDeck::FlockPowerInfoPopupLauncherFactory::Create(RunFailedScreenPresenter::LevelUpPopupName);
    }
    auto events = services.Screen.Events;
    if (events) {
        // The hook keeps its own copy of events, so it does not depend on this services object
        // staying alive.
        services.GoToHatShop = [events] {
            auto info = std::make_shared<StartScreen::StartScreenStateInfo>(
                StartScreen::StartScreenEntryAction::OpenHatShop, false, 0, true, Runtime::Guid(), true);
            events->Send(GameStateChangeEventArgs(Code::System::GameState::StartScreen, std::move(info)));
        };
    }
    return services;
}

RunFailedScreenPresenter::RunFailedScreenPresenter(std::shared_ptr<IRunFailedScreenView> view,
                                                   RunFailedPresenterServices services)
    : m_view(std::move(view)), m_services(std::move(services)) {
    // Binding here works with plain this, since shared_from_this() cannot be used until a
    // shared_ptr owns the object.
    Bind();
}

RunFailedScreenPresenter::~RunFailedScreenPresenter() {
    if (m_view) {
        // Actions and listener are cleared before Close, because closing may destroy the view and
        // its listener would then call into a presenter that is half gone.
        m_view->BindActions(nullptr, nullptr);
        m_view->SetDestroyedListener(nullptr);
        // Skipped when BackAfterTweenOperation has already begun the close, so the popup is not
        // sent back twice.
        if (!m_closeRequested) m_view->Close();
    }
    DropEnergyBar();
}

void RunFailedScreenPresenter::Bind() {
    if (!m_view) return;
    // The view side receives the addresses of these members, so they have to stay valid until the
    // destructor binds null in their place.
    m_view->BindActions(&OnClose, &ReplayLevel);
    // The presenter outlives no view call: the listener runs while the presenter exists, since it
    // clears the listener when it goes.
    m_view->SetDestroyedListener([this] { OnViewDestroyed(); });
}

int32_t RunFailedScreenPresenter::Level() const {
    return m_services.Screen.TotalLevelNumber ? m_services.Screen.TotalLevelNumber() : 0;
}

// Calculated afresh on each call. Without a calculator the power is 0, which counts as low against
// any positive recommendation.
int32_t RunFailedScreenPresenter::FlockPower() const {
    return m_services.FlockPowerCalculator ? m_services.FlockPowerCalculator->Calculate() : 0;
}

Runtime::Task<void> RunFailedScreenPresenter::ShowAsync(bool showLifeBar, int32_t recommendedFlockPower,
                                                        bool showReplayButton) {
    // Keeps the presenter alive while the show is awaited, as the caller may have dropped its
    // task. This requires the presenter to be owned by a shared_ptr.
    auto self = shared_from_this();
    m_recommendedFlockPower = recommendedFlockPower;
    if (!m_view) co_return;
    const RunFailedServices& screen = m_services.Screen;
    RunFailedContentParts::ShowLostGift(m_view->GiftsLost(),
                                        screen.GiftsPickedUp ? screen.GiftsPickedUp() : std::vector<std::string>{});
    const bool scoreLevel = m_services.CurrentRunType && m_services.CurrentRunType() == Run::RunType::ScoreLevel;
    m_view->SetLayout(scoreLevel ? ScoreLayout : NormalLayout);
    if (screen.SagaEnergyEnabled()) {
        screen.Saga->SetEnergyBadgeLevel(m_view->ScreenObject(), Level());
        // The presenter's address is the key for this dependency, and DropEnergyBar removes it
        // with the same key. The flag below records that there is something to remove.
        screen.Saga->AddSagaEnergyBarDependency(this, m_view->Layer());
        m_energyBarHeld = true;
    }
    const int32_t power = FlockPower();
    // Strictly below counts as low: with 120 recommended, a power of 119 shows the warning and 120
    // does not.
    m_view->SetFlockPower(power, power < m_recommendedFlockPower);
    // The button callbacks are stored on the view side. Holding the presenter strongly there would
    // keep it alive with the view, and its destructor, which closes an abandoned screen, would not
    // run.
    std::weak_ptr<RunFailedScreenPresenter> weak = self;
    m_view->SetLevelUpButtonCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnLevelUpButtonClicked();
        return Runtime::CompletedTask();
    });
    m_view->SetFlockPowerInfoCallback([weak]() -> Runtime::Task<void> {
        if (auto presenter = weak.lock()) return presenter->OnFlockPowerInfo();
        return Runtime::CompletedTask();
    });
    // Comes last because layout, power and callbacks should be in place before the popup appears.
    // Nothing reads m_view after the wait, since OnViewDestroyed may have reset it by then.
    co_await m_view->ShowAsync(showLifeBar, showReplayButton);
}

Runtime::Task<void> RunFailedScreenPresenter::OnLevelUpButtonClicked() {
    auto self = shared_from_this();
    // The loading screen is awaited first, so it covers the change of state. The event is logged
    // before GoToHatShop, with level and power read after the wait.
    if (m_services.ShowLoadingScreenAsync) co_await m_services.ShowLoadingScreenAsync();
    if (m_services.LevelUpButtonAnalytics) {
        m_services.LevelUpButtonAnalytics->LogEvent(LevelUpPopupName, Level(), FlockPower(), m_recommendedFlockPower);
    }
    if (m_services.GoToHatShop) m_services.GoToHatShop();
}

Runtime::Task<void> RunFailedScreenPresenter::OnFlockPowerInfo() {
    auto self = shared_from_this();
    if (m_services.FlockPowerInfoLauncher) co_await m_services.FlockPowerInfoLauncher->Launch(false);
}

// Returns an operation that finishes when the tween ends or the view is destroyed, whichever comes
// first. The energy bar is released at once, without waiting for the tween.
std::shared_ptr<UI::UIOperation> RunFailedScreenPresenter::BackAfterTweenOperation() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    m_closeRequested = true;
    DropEnergyBar();
    if (!m_view) {
        // With the view already gone nothing would finish the operation later, so it is finished
        // before it is returned.
        operation->MarkAsFinished();
        return operation;
    }
    // Listed before the tween starts, so that a view destroyed during the tween can still release
    // whoever waits on it.
    m_pendingCloses.push_back(operation);
    // View and operation are passed as parameters because a coroutine copies these into its frame.
    // Captures would sit in the temporary lambda, which is gone once this statement ends. The
    // presenter itself is not held.
    Runtime::Forget([](std::shared_ptr<IRunFailedScreenView> view,
                       std::shared_ptr<UI::AsyncOperation> closing) -> Runtime::Task<void> {
        co_await view->BackAfterTweenAsync();
        // OnViewDestroyed may have finished the operation already, hence the check.
        if (!closing->HasFinished()) closing->MarkAsFinished();
    }(m_view, operation));
    return operation;
}

void RunFailedScreenPresenter::SetFTUEState(bool backToMenuEnabled) {
    if (m_view) m_view->SetFTUEState(backToMenuEnabled);
}

void RunFailedScreenPresenter::DropEnergyBar() {
    // Called from the destructor, from closing and from view destruction. The flag is cleared
    // before the removal, so only the first of these calls releases the bar.
    if (!m_energyBarHeld) return;
    m_energyBarHeld = false;
    if (m_services.Screen.Saga) m_services.Screen.Saga->RemoveSagaEnergyBarDependency(this);
}

void RunFailedScreenPresenter::OnViewDestroyed() {
    // The level-up button leaves the run without closing the screen: whoever waits on it, and the
    // energy bar, are released here.
    DropEnergyBar();
    // The loop runs over a local list, so a close requested while these operations finish cannot
    // disturb the iteration.
    auto pending = std::move(m_pendingCloses);
    m_pendingCloses.clear();
    for (const auto& operation : pending) {
        // Closes whose tween ran to its end stay in the list, so finished entries are passed over
        // here.
        if (auto async = std::dynamic_pointer_cast<UI::AsyncOperation>(operation); async && !async->HasFinished()) {
            async->MarkAsFinished();
        }
    }
    // Later calls find no view: a new close finishes at once and SetFTUEState does nothing.
    m_view.reset();
}

// ---- factory ----

std::shared_ptr<RunFailedScreenPresenter> RunFailedScreenFactory::Create(std::shared_ptr<UI::IPopupStack> stack,
                                                                         RunFailedPresenterServices services) {
    // A caller may leave the stack out, in which case the lazy adapter takes its place.
    if (!stack) stack = std::make_shared<UI::LazyPopupStackAdapter>();
    RunFailedScreenView* view = nullptr;
    // A failure to create the view is logged and becomes a null result, so callers test the
    // pointer instead of catching these exceptions.
    try {
        view = stack->CreateAndInit<RunFailedScreenView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[RunFailedScreenView] The run-failed screen could not be made: " + error.Message());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[RunFailedScreenView] The run-failed screen could not be made: ") +
                                error.what());
    }
    if (view == nullptr) return nullptr;
    return CreateOver(view, std::move(services));
}

std::shared_ptr<RunFailedScreenPresenter> RunFailedScreenFactory::CreateOver(RunFailedScreenView* view,
                                                                             RunFailedPresenterServices services) {
    // The content's rules run on the presenter's services.
    if (view != nullptr) {
        // Has to come before the std::move below, which empties services. It also has to precede
        // ShowAsync, where the content first reads its services.
        if (RunFailedGenericContent* content = view->Content()) content->SetServices(services.Screen);
    }
    return std::make_shared<RunFailedScreenPresenter>(std::make_shared<RunFailedFlockPowerViewHandle>(view),
                                                      std::move(services));
}

// Starts the show without waiting, so the returned screen may still be opening. Null means the
// view could not be made.
std::shared_ptr<Run::IRunFailedScreen> ShowFlockPowerRunFailed(const Run::IRunFailedScreen::InitContext& context) {
    auto presenter = RunFailedScreenFactory::Create();
    if (!presenter) return nullptr;
    Runtime::Forget(presenter->ShowAsync(context.ShowLifeBar, context.RecommendedFlockPower, context.ShowReplayButton));
    return presenter;
}

// Makes both component types known under their string names. The TypeRef call is made for its
// effect alone, so its result is discarded.
void RegisterRunFailedFlockPowerSceneComponents() {
    Engine::ComponentRegistry::Register<RunFailedScreenView>("RunFailedScreenView");
    Engine::ComponentRegistry::Register<RunFailedGenericContent>("RunFailedGenericContent");
    // Made by its type: the name must be known before the template map is read.
    (void)UI::TypeRef::Of<RunFailedScreenView>();
}

}  // namespace Brask::Tezra::RunScreens
