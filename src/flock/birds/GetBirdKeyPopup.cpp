/*
 * Runs the bird key popup from its opening to its single exit. Init fills the empty services,
 * copies what it needs from the context, grants the key if a level was given, then starts the
 * timed exit and wires up the button. Timer and button each bring their own operation to
 * ExitFromScreen, where m_exited lets the first through. The popup then closes in place or hands
 * over to the loading screen, whose callback sends the change to the start screen.
 */
#include "flock/birds/GetBirdKeyPopup.h"

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Flock {

namespace {

using GameServer::Common::Models::Rewards::RewardSource;
using GameServer::Common::Models::Rewards::RewardType;

// Finishes an exit's operation when the routine that carries it ends, however it ends (also when
// the popup goes before its closing has ended).
class FinishOnEnd {
public:
    // Lives as a local in a coroutine frame, so its destructor runs at co_return and also when a
    // suspended routine is destroyed. A copy would mark the operation finished too early, hence no
    // copying.
    explicit FinishOnEnd(std::shared_ptr<UI::AsyncOperation> operation) : m_operation(std::move(operation)) {}
    FinishOnEnd(const FinishOnEnd&) = delete;
    FinishOnEnd& operator=(const FinishOnEnd&) = delete;
    ~FinishOnEnd() {
        if (m_operation) m_operation->MarkAsFinished();
    }

private:
    std::shared_ptr<UI::AsyncOperation> m_operation;
};

}  // namespace

// Fills only the empty slots, so services given through SetServices before Init are kept. The
// default functions ask the service locator at each call, not here.
void GUIGetBirdKeyPopup::Resolve() {
    if (!m_services.Localization)
        m_services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    if (!m_services.Tweaks) {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        std::shared_ptr<const Configuration::TweakDataConfiguration> tweaks =
            gameData ? gameData->TweakData() : nullptr;
        // Falls back to a default configuration, so Tweaks is not null after this; ExitFromScreen
        // reads it without a check.
        m_services.Tweaks = tweaks ? tweaks : std::make_shared<const Configuration::TweakDataConfiguration>();
    }
    if (!m_services.SendPickup) {
        m_services.SendPickup = [](const Player::Ports::Game::LevelPickupEventArgs& args) {
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(args);
        };
    }
    if (!m_services.SendStateChange) {
        m_services.SendStateChange = [](const GameStateChangeEventArgs& args) {
            if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(args);
        };
    }
    if (!m_services.CreateReward) {
        m_services.CreateReward = [](RewardType type, int32_t amount, RewardSource source) -> Rewards::RewardPtr {
            auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
            return factory ? factory->CreateReward(type, amount, source) : nullptr;
        };
    }
    if (!m_services.GiveRewards) {
        m_services.GiveRewards = [](Rewards::RewardList rewards, RewardSource source) {
            auto system = ::ServiceLocator<Rewards::IRewardSystem>::Service();
            if (!system) {
                Engine::Debug::LogError("No reward system: the bird key is not handed out");
                return;
            }
            Runtime::Forget(system->GiveRewardsAsync(std::move(rewards), source, {}, -1, nullptr, true));
        };
    }
    if (!m_services.ShowLoadingScreen) {
        m_services.ShowLoadingScreen = [](std::function<void()> done) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (!core) {
                // Without a UI core the callback still has to run, because it finishes the exit's
                // operation and sends the state change.
                done();
                return;
            }
            core->ShowLoadingScreen(nullptr, std::move(done), false, true);
        };
    }
    if (!m_services.StartPerformanceMeasure) {
        m_services.StartPerformanceMeasure = [](const std::string& name) {
            if (auto measures = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service())
                measures->StartMeasure(name);
        };
    }
}

void GUIGetBirdKeyPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(context, popupStack);
    Resolve();
    // A context of another type leaves the members as they are, at first no pickup, no level and
    // no staying: the generic header is shown and nothing is granted.
    if (auto* values = dynamic_cast<InitContext*>(context.get())) {
        m_pickup = values->Pickup;
        m_level = values->LevelProxy;
        m_stayAtCurrentState = values->StayAtCurrentState;
    }
    if (Engine::Animator* animator = m_keyAnimator.Get()) animator->SetTrigger(kKeyDropTrigger);
    const char* headerKey = IsGuestBirdKey() ? kGuestHeaderKey : kGenericHeaderKey;
    if (auto* header = m_header.Get())
        header->SetText(m_services.Localization ? m_services.Localization->Get(headerKey) : headerKey);
    if (m_level) GiveBirdKeyReward();
    if (auto* colors = m_keyColorChanger.Get()) colors->SetBirdColor(IsGuestBirdKey() ? kGuestColor : kNormalColor);
    StartCoroutine(DelayedExit());
    if (auto* button = m_continueButton.Get())
        button->SetClickDelegate(
            GetInteractionLayer(), [this]() { return OnContinueButtonPressed(); }, GetUICoordinator());
}

bool GUIGetBirdKeyPopup::IsGuestBirdKey() const {
    return m_pickup && m_pickup->Type == Levels::LevelPickupType::GuestBirdKey;
}

void GUIGetBirdKeyPopup::GiveBirdKeyReward() {
    // Sent before the reward is made, so the pickup is announced even when the factory yields no
    // reward.
    if (m_services.SendPickup) m_services.SendPickup({m_level ? m_level->LevelIdentifier() : std::string(), m_pickup});
    const RewardType type = IsGuestBirdKey() ? RewardType::ExtraBirdKey : RewardType::BirdKey;
    Rewards::RewardPtr reward =
        m_services.CreateReward ? m_services.CreateReward(type, 1, RewardSource::LevelPickup) : nullptr;
    if (!reward) {
        Engine::Debug::LogError("The bird key of the pickup could not be made");
        return;
    }
    if (m_services.GiveRewards) m_services.GiveRewards({reward}, RewardSource::LevelPickup);
}

Engine::Routine GUIGetBirdKeyPopup::DelayedExit() {
    co_yield Engine::WaitForSeconds(m_delayBeforeGoingToStartScreen);
    // The exit needs an operation to finish, so the timer makes its own. With the default delay of
    // 3 seconds and a button press after 1, m_exited is already true here and only this operation
    // is finished.
    co_yield ExitFromScreen(std::make_shared<UI::AsyncOperation>());
}

std::shared_ptr<UI::UIOperation> GUIGetBirdKeyPopup::OnContinueButtonPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    StartCoroutine(ExitFromScreen(operation));
    return operation;
}

Engine::Routine GUIGetBirdKeyPopup::ExitFromScreen(std::shared_ptr<UI::AsyncOperation> operation) {
    // A later exit must still finish its own operation, or a layer waiting on it would stay busy.
    // The flag is set before the first co_yield, so no second exit slips in while the first is
    // suspended.
    if (m_exited) {
        operation->MarkAsFinished();
        co_return;
    }
    m_exited = true;
    // Either flag alone is enough to close in place; the start screen is chosen only when both are
    // false.
    if (m_stayAtCurrentState || m_services.Tweaks->ShowBirdUnlockOnSagaMap) {
        // The layer stays busy until the popup has closed.
        FinishOnEnd finish(operation);
        std::shared_ptr<UI::UIOperation> closing = BackAfterTween();
        if (closing) co_yield closing;
        co_return;
    }
    // No FinishOnEnd here: this routine ends right after the call, while the operation has to stay
    // open until the loading screen's callback.
    BackToStartScreen(operation);
}

void GUIGetBirdKeyPopup::BackToStartScreen(const std::shared_ptr<UI::AsyncOperation>& operation) {
    auto coordinator = GetUICoordinator();
    if (auto layer = GetInteractionLayer(); coordinator && layer) coordinator->TrackOperation(*layer, operation);
    if (m_services.StartPerformanceMeasure) m_services.StartPerformanceMeasure(kPerformanceMeasure);
    // Stored before the state change is sent, so its handlers can already read the 1.
    Engine::PlayerPrefs::SetInt(kForcedToStartScreenPreference, 1);
    auto sendStateChange = m_services.SendStateChange;
    // Captures copies and not this, because the popup may be gone when the loading screen calls
    // back. The operation is finished before the state change goes out.
    std::function<void()> done = [operation, sendStateChange]() {
        operation->MarkAsFinished();
        if (sendStateChange) sendStateChange(GameStateChangeEventArgs(Code::System::GameState::StartScreen, nullptr));
    };
    if (m_services.ShowLoadingScreen) {
        m_services.ShowLoadingScreen(std::move(done));
    } else {
        done();
    }
}

void RegisterGetBirdKeySceneComponents() {
    Engine::ComponentRegistry::Register<GUIGetBirdKeyPopup>("GUIGetBirdKeyPopup");
    (void)UI::TypeRef::Of<GUIGetBirdKeyPopup>();
}

}  // namespace Brask::Tezra::Flock
