/*
 * Shows the tower's entry view, attaches a presenter to it and ties the caller's operation to the
 * view's exit. LaunchAsync wraps RunLaunch, which awaits the pet's food check, notes the feature
 * as used and calls LaunchWithContext; a throw in these steps finishes the operation before the
 * task faults. Two start-screen actions lead here: one asks the controller whether the tower is
 * playable and then launches, the other checks for a valid saved run and hands over to a new
 * instance of the first. The launcher calls its service functions at launch, while the actions
 * resolve controller, launcher and save handler when constructed.
 */
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"

#include <exception>
#include <optional>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/ports/shell/StateServices.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/screen/EntryView.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

constexpr const char* kFeatureName = "RezidEdUrereru";

// The launch's steps; the caller finishes the operation when one throws.
Runtime::Task<void> RunLaunch(RezidEdUrereruLauncher* launcher, std::shared_ptr<Hatchling::IHatchlingAdapter> hatchling,
                              std::function<void(const std::string&)> markFeatureUsed,
                              std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform* origin) {
    // The check is awaited before anything is shown; if it throws, the feature is not marked as
    // used and no view is made. `launcher` and `origin` are raw pointers used after this wait, so
    // both must still be alive when it ends.
    if (hatchling) {
        Runtime::Task<void> checking = hatchling->CheckDailyFoodAsync(true, false);
        co_await checking;
    }
    if (markFeatureUsed) markFeatureUsed(kFeatureName);
    ::EntryView* view = launcher->LaunchWithContext(std::make_shared<Tezra::UI::GUIPopup::InitContextBase>(origin));
    // The handler shares ownership of the operation and so keeps it alive until the view exits.
    // RunLaunch completes right after this line, so whoever needs to know when the screen closes
    // has to watch the operation, not the task.
    view->Exited.Add([operation] { operation->MarkAsFinished(); });
}

}  // namespace

RezidEdUrereruLauncher::RezidEdUrereruLauncher(Services services) : m_services(std::move(services)) {}

::EntryView* RezidEdUrereruLauncher::Launch() {
    return LaunchWithContext(std::make_shared<Tezra::UI::GUIPopup::InitContextBase>());
}

::EntryView* RezidEdUrereruLauncher::LaunchWithContext(std::shared_ptr<Tezra::UI::GUIPopup::InitContextBase> context) {
    // An unset function and one that returns null end the same way, in the exception below.
    Tezra::UI::IFullScreenPopupStack* stack = m_services.PopupStack ? m_services.PopupStack() : nullptr;
    if (!stack) throw Runtime::InvalidOperationException("The tower screen has no popup stack to open on.");
    ::EntryView* view = stack->Show<::EntryView>(std::move(context));
    if (!view) throw Runtime::InvalidOperationException("The tower screen could not be made.");
    // The presenter reaches the screen weakly; this handle lives as long as the screen's exit list.
    std::shared_ptr<UI::IEntryView> handle(static_cast<UI::IEntryView*>(view), [](UI::IEntryView*) {});
    // The handler does nothing when called; it is there for its capture. Without it the last
    // strong reference could go when this method returns, and a weak pointer to the handle would
    // expire with the screen still open. The handle's empty deleter means it never destroys the
    // view.
    view->Exited.Add([handle] {});
    CreatePresenter(handle);
    return view;
}

Runtime::Task<void> RezidEdUrereruLauncher::LaunchAsync(std::shared_ptr<Tezra::UI::AsyncOperation> operation,
                                                        Engine::Transform* origin) {
    // This is a coroutine, so the exception arrives through the returned task and not at the call
    // itself.
    if (!operation) throw Runtime::ArgumentNullException("operation");
    // Carries the exception out of the handler, so that the operation is finished first and the
    // task then faults with the original exception. RunLaunch adds its exit handler as the last
    // step, so when an earlier step throws, this is the path that finishes the operation.
    std::exception_ptr failure;
    try {
        Runtime::Task<void> launching = RunLaunch(this, m_services.Hatchling ? m_services.Hatchling() : nullptr,
                                                  m_services.MarkFeatureUsed, operation, origin);
        co_await launching;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        operation->MarkAsFinished();
        std::rethrow_exception(failure);
    }
}

std::shared_ptr<UI::EntryPresenter> RezidEdUrereruLauncher::CreatePresenter(std::shared_ptr<UI::IEntryView> view) {
    // Without a source of services the presenter is attached with a default-constructed set.
    UI::EntryPresenter::Services services =
        m_services.PresenterServices ? m_services.PresenterServices() : UI::EntryPresenter::Services{};
    return UI::EntryPresenter::Attach(std::move(view), std::move(services));
}

std::shared_ptr<RezidEdUrereruLauncher> RezidEdUrereruLauncherFactory::Create() {
    RezidEdUrereruLauncher::Services services;
    services.PopupStack = []() -> Tezra::UI::IFullScreenPopupStack* {
        std::shared_ptr<Tezra::UI::IUICore> core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
        // A missing UI core yields a null stack, which LaunchWithContext turns into an exception.
        return core ? core->GetFullScreenPopupStack() : nullptr;
    };
    services.Hatchling = [] { return ::ServiceLocator<Hatchling::IHatchlingAdapter>::Service(); };
    services.MarkFeatureUsed = [](const std::string& feature) {
        Tezra::UI::Widgets::FeatureAttention::MarkFeatureUsed(feature);
    };
    services.PresenterServices = [] { return UI::EntryPresenter::Services::FromServiceLocator(); };
    return std::make_shared<RezidEdUrereruLauncher>(std::move(services));
}

namespace StartupActions {

OpenRezidEdUrereruStartupAction::OpenRezidEdUrereruStartupAction(Services services) : m_services(std::move(services)) {
    // Controller and launcher are looked up once, here. If either is not registered yet, this
    // instance stays without it, so the action has to be constructed after they are registered.
    if (!m_services.Controller) m_services.Controller = ::ServiceLocator<IRezidEdUrereruController>::Service();
    if (!m_services.Launcher) m_services.Launcher = ::ServiceLocator<IRezidEdUrereruLauncher>::Service();
    if (!m_services.SayAdvisor) {
        m_services.SayAdvisor = [](const std::string& text, float period) {
            // Unlike the two services above, the advisor is looked up at each call.
            std::shared_ptr<Tezra::UI::IUICore> core = ::ServiceLocator<Tezra::UI::IUICore>::Service();
            Tezra::UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
            if (!advisor) {
                Engine::Debug::LogWarning("[OpenRezidEdUrereruStartupAction] No advisor to say: " + text);
                return;
            }
            advisor->SetText(text, period, Tezra::UI::GUIAdvisorCharacter::Side::Left,
                             Tezra::UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
        };
    }
}

bool OpenRezidEdUrereruStartupAction::ConditionPassed() {
    return StartupParams && StartupParams->StartScreenStateInfo &&
           StartupParams->StartScreenStateInfo->EntryAction == StartScreen::StartScreenEntryAction::OpenRezidEdUrereru;
}

// The operation from OpenToF is dropped, so this routine ends once the launch has started and does
// not wait for the tower to close.
Engine::Routine OpenRezidEdUrereruStartupAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    co_yield Engine::WaitForEndOfFrame{};
    (void)OpenToF();
}

std::shared_ptr<Tezra::UI::AsyncOperation> OpenRezidEdUrereruStartupAction::OpenToF() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    std::string reasonNotPlayable;
    const bool playable = m_services.Controller && m_services.Controller->IsFeaturePlayable(reasonNotPlayable);
    if (playable && m_services.Launcher) {
        // The handler covers an exception thrown by the call itself. A fault inside the returned
        // task goes to Forget instead; RezidEdUrereruLauncher has finished the operation by then.
        try {
            Runtime::Forget(m_services.Launcher->LaunchAsync(operation, nullptr));
        } catch (const std::exception& error) {
            Engine::Debug::LogException(std::current_exception());
            operation->MarkAsFinished();
        }
        return operation;
    }
    if (playable) Engine::Debug::LogError("[OpenRezidEdUrereruStartupAction] The tower cannot be launched.");
    else if (m_services.SayAdvisor) m_services.SayAdvisor(reasonNotPlayable, ADVISOR_PERIOD_SECONDS);
    // Nothing was launched on this path, so the operation is handed back already finished and a
    // waiting caller is released.
    operation->MarkAsFinished();
    return operation;
}

}  // namespace StartupActions

namespace SaveState::StartupActions {

RezidEdUrereruSaveStateAction::RezidEdUrereruSaveStateAction(Services services) : m_services(std::move(services)) {
    if (!m_services.UseSaveData) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            // The lambda shares ownership of the data provider and reads the configuration at each
            // call. Without a provider the function stays unset, which IsSaveStateEnable treats as
            // switched off.
            m_services.UseSaveData = [gameData] {
                return Player::ConfigurationDataProvider<RezidEdUrereruConfiguration>(gameData)
                    .GetConfiguration()
                    .UseSaveData;
            };
        }
    }
    if (!m_services.SaveStateHandler) m_services.SaveStateHandler = ::ServiceLocator<TofSaveStateHandler>::Service();
}

bool RezidEdUrereruSaveStateAction::IsSaveStateEnable() { return m_services.UseSaveData && m_services.UseSaveData(); }

bool RezidEdUrereruSaveStateAction::HaveSaveToLoad() {
    if (!m_services.SaveStateHandler) return false;
    // The loaded state is thrown away; it serves just to learn whether a load succeeds. Validity
    // is asked after a successful load.
    PersistenceSaveState saveState;
    return m_services.SaveStateHandler->TryLoad(saveState) && m_services.SaveStateHandler->HasValidSaveState();
}

bool RezidEdUrereruSaveStateAction::ConditionPassed() { return IsSaveStateEnable() && HaveSaveToLoad(); }

Engine::Routine RezidEdUrereruSaveStateAction::Execute(std::shared_ptr<StartScreen::StartupActionContext> context) {
    // The inner action's ConditionPassed is not asked, so the tower opens whatever the start
    // screen's entry action was, though OpenToF still checks that it is playable. The shared
    // pointer lives in this routine's frame and keeps the inner action alive while its own routine
    // runs.
    auto open = std::make_shared<RezidEdUrereru::StartupActions::OpenRezidEdUrereruStartupAction>(m_services.Open);
    open->Config = Config;
    open->StartupParams = StartupParams;
    co_yield open->Execute(std::move(context));
}

}  // namespace SaveState::StartupActions

}  // namespace Brask::Tezra::RezidEdUrereru
