/*
 * Turns presses on the tower button, its tutorial copy and the leave popup into calls on the
 * launcher, the advisor, the wallet and the views. The button and the overlay ask the controller
 * whether the tower is playable; a yes starts a launch kept in m_launch, a no makes the advisor
 * show the reason. The overlay also holds the back key from construction until it closes. The
 * leave popup closes its view before running a callback, so leaving or playing on starts with the
 * popup gone.
 */
#include "tower_of_fortune/widgets/TowerButtonPieces.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "engine/Debug.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/store/GemShop.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

std::optional<Runtime::DateTime> ChooseTowerEventCountdown(std::optional<Runtime::DateTime> towerManiaEnd,
                                                           std::optional<Runtime::DateTime> eggShardsEnd) {
    // The kind of event decides, not the earlier end: with mania ending at 12:00 and egg shards at
    // 18:00 the result is 18:00. Both empty gives empty.
    return eggShardsEnd ? eggShardsEnd : towerManiaEnd;
}

namespace {

// A launch that faults still frees the button.
Runtime::Task<void> Launch(std::shared_ptr<IRezidEdUrereruLauncher> launcher,
                           std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform* origin) {
    try {
        co_await launcher->LaunchAsync(operation, origin);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Opening the tower failed: ") + e.what());
    }
    // Reached after a normal return and after a logged std::exception alike, so whoever waits on
    // the operation is released in both cases.
    operation->MarkAsFinished();
}

}  // namespace

TowerButtonPresenter::TowerButtonPresenter(std::shared_ptr<IRezidEdUrereruController> controller,
                                           std::shared_ptr<IRezidEdUrereruLauncher> launcher,
                                           std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor)
    : m_controller(std::move(controller)), m_launcher(std::move(launcher)), m_advisor(std::move(advisor)) {}

std::shared_ptr<Tezra::UI::AsyncOperation> TowerButtonPresenter::ButtonPressed(Engine::Transform* origin) {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    std::string reason;
    if (m_controller && m_launcher && m_controller->IsFeaturePlayable(reason)) {
        // Launch gets its own shared pointers to the launcher and the operation and reads nothing
        // from the presenter. The operation goes back to the caller while the launch may still be
        // running.
        m_launch = Launch(m_launcher, operation, origin);
        return operation;
    }
    if (m_advisor)
        m_advisor->ShowLocalized(reason, TOWER_ADVISOR_SECONDS, StartScreen::AdvisorSide::Left, TOWER_ADVISOR_NAME,
                                 std::nullopt);
    operation->MarkAsFinished();
    return operation;
}

TowerTutorialOverlayPresenter::TowerTutorialOverlayPresenter(
    std::shared_ptr<ITowerTutorialOverlayView> view, IBlockAndroidButton& backKey,
    std::shared_ptr<IRezidEdUrereruController> controller, std::shared_ptr<IRezidEdUrereruLauncher> launcher,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor)
    : m_view(std::move(view)),
      m_backKey(&backKey),
      m_controller(std::move(controller)),
      m_launcher(std::move(launcher)),
      m_advisor(std::move(advisor)) {
    m_backKey->SetBlockAndroidBackButton(true);
}

TowerTutorialOverlayPresenter::~TowerTutorialOverlayPresenter() {
    // After Close the key has already been released, and a second release here could undo a block
    // that someone else has set since.
    if (!m_closed) m_backKey->SetBlockAndroidBackButton(false);
}

void TowerTutorialOverlayPresenter::Start() {
    // True shows the copy and hides the real button. Both the view and the advisor must be
    // non-null here.
    m_view->ToggleRealButton(true);
    m_advisor->Show(INTRO_MESSAGE_KEY, 0.0f, StartScreen::AdvisorSide::Left, TOWER_ADVISOR_NAME, std::nullopt);
}

void TowerTutorialOverlayPresenter::OnIntroPlayed() {
    // The intro may end after a press has already closed the overlay; the pointer must not appear
    // then.
    if (!m_closed) m_view->ShowPointer();
}

std::shared_ptr<Tezra::UI::AsyncOperation> TowerTutorialOverlayPresenter::OnTowerButtonPressed() {
    auto operation = std::make_shared<Tezra::UI::AsyncOperation>();
    // Finished before the launch starts, so the copy's press does not wait for the tower;
    // LaunchAndClose hands the launcher an operation of its own.
    operation->MarkAsFinished();
    m_view->HidePointer();
    // The real button comes back on both paths, before the launch or the advisor's message.
    m_view->ToggleRealButton(false);
    std::string reason;
    if (m_controller && m_launcher && m_controller->IsFeaturePlayable(reason)) {
        m_advisor->Hide();
        m_launch = LaunchAndClose();
    } else {
        m_advisor->ShowLocalized(reason, TOWER_ADVISOR_SECONDS, StartScreen::AdvisorSide::Left, TOWER_ADVISOR_NAME,
                                 std::nullopt);
        Close();
    }
    return operation;
}

Runtime::Task<void> TowerTutorialOverlayPresenter::LaunchAndClose() {
    auto launched = std::make_shared<Tezra::UI::AsyncOperation>();
    auto launcher = m_launcher;
    // The presenter may be destroyed during the await. The local launcher keeps the call valid,
    // and the weak pointer tells afterwards whether members may still be touched.
    std::weak_ptr<void> alive = m_alive;
    try {
        co_await launcher->LaunchAsync(launched, nullptr);
    } catch (...) {
        if (!alive.expired()) Close();
        // A failed launch still closes the overlay first, then the exception passes on to the
        // task.
        throw;
    }
    if (!alive.expired()) Close();
}

void TowerTutorialOverlayPresenter::Close() {
    if (m_closed) return;
    // Set before the calls below, so a Close that re-enters through the view, or the destructor,
    // does not release the key again.
    m_closed = true;
    m_backKey->SetBlockAndroidBackButton(false);
    m_view->Close();
}

LeaveTowerPresenter::LeaveTowerPresenter(std::shared_ptr<ILeaveTowerView> view,
                                         std::shared_ptr<GameStates::IEventManager> events, LeaveTowerContext context)
    : m_view(std::move(view)), m_events(std::move(events)), m_context(std::move(context)) {}

void LeaveTowerPresenter::Init() { m_view->ShowButtons(m_context.showPlayOnButton, m_context.continueCost); }

Runtime::Task<void> LeaveTowerPresenter::Leave() {
    // The local copy keeps the view alive until its close has completed.
    auto view = m_view;
    co_await view->CloseAsync();
    if (LeaveCallback) LeaveCallback();
}

Runtime::Task<void> LeaveTowerPresenter::Stay() {
    auto view = m_view;
    co_await view->CloseAsync();
}

Runtime::Task<void> LeaveTowerPresenter::ContinueRezidEdUrereru() {
    auto view = m_view;
    auto player = m_context.playerController;
    const int32_t cost = m_context.continueCost;
    // Read before the withdrawal, as the gem bar needs the old amount: 50 gems at a cost of 20
    // sends 50 and 30. Exactly 20 gems is enough; with 19 no withdrawal is requested.
    const int32_t gems = player->GetWallet()->Gems;
    // The gems are taken before the popup closes, so a withdrawal that does not succeed leaves the
    // choice open rather than continuing the run unpaid.
    if (gems < cost || player->RequestGemWithdrawal(cost, Player::InventoryChangeType::RezidEdUrereru, "") !=
                           Player::PurchaseStatus::Success) {
        if (auto shop = m_context.gemShopFactory)
            co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::CasinoBadCardPopup);
        // Neither the close nor ContinueCallback runs, so after the shop the player can choose
        // again.
        co_return;
    }
    co_await view->CloseAsync();
    // Without a bus only the gem bar misses the update; the paid continue still goes on.
    if (m_events) m_events->Send(Core::Player::Wallets::UpdateGemsVisually{gems, gems - cost});
    if (ContinueCallback) ContinueCallback();
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI
