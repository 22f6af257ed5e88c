/*
 * Runs the out-of-energy popup from setup to close, together with its daily-challenge variant.
 * Data and purchases go through a set of callbacks that are tested for being empty before use, so
 * the popup still runs when some are absent. A click on the buy button makes the purchase at once,
 * creates a tracked operation and hands both to a shared result handler, which either plays the
 * refill and closes or opens the gem shop. Separately, timer ticks refresh the countdown and
 * hearts and can close the popup. The variant replaces the cost, energy, purchase and reward steps
 * and inherits the rest.
 */
#include "profile_screens/energy_popups/GUIOutOfEnergyPopup.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "game/deck/ports/store/GemShop.h"
#include "player/account/Wallets.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/document/Wallet.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "profile/info_bars/GUIEnergyBar.h"
#include "rewards/ports/profile/EnergyTickEvents.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "runtime/Exception.h"
#include "saga/ports/store/PurchaseEvents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICoordinator.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/Countdowns.h"

namespace Brask::Tezra::Profile::EnergyPopups {

namespace {

constexpr const char* kLogTag = "[GUIOutOfEnergyPopup] ";

// Calling an empty std::function throws, so an absent service yields the fallback instead.
int32_t Read(const std::function<int32_t()>& read, int32_t fallback) { return read ? read() : fallback; }

std::string Describe(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Runtime::Exception*>(&error)) return own->Message();
    return error.what();
}

}  // namespace

// Looks each service up once, at this call. The lambdas keep weak pointers, so an open popup does
// not prolong the life of the player controller, game data or UI core; they lock on each call and
// return a default when the object is gone. The event bus and gem shop are held by shared pointer
// instead.
OutOfEnergyServices OutOfEnergyServices::FromServiceLocator() {
    OutOfEnergyServices services;
    std::weak_ptr<Player::PlayerController> player = ::ServiceLocator<Player::PlayerController>::Service();
    services.Energy = [player] {
        // The locked pointer keeps the controller alive until the lambda returns. The progress
        // document is tested separately, as it can be null while the controller exists.
        auto held = player.lock();
        auto progress = held ? held->GetProgress() : nullptr;
        return progress ? progress->Energy : 0;
    };
    services.MaxEnergy = [player] {
        auto held = player.lock();
        return held ? held->GetMaxAmountOfEnergy() : 0;
    };
    services.DailyChallengeEnergy = [player] {
        auto held = player.lock();
        auto progress = held ? held->GetProgress() : nullptr;
        return progress ? progress->DailyChallengeEnergy : 0;
    };
    services.TimeUntilNextEnergyGain = [player] {
        auto held = player.lock();
        return held ? held->GetTimeUntilNextEnergyGain() : Runtime::TimeSpan();
    };
    services.PurchaseEnergyRefill = [player](bool freeRefill) {
        auto held = player.lock();
        // A vanished controller counts as a failed purchase, which leads the popup to the gem shop
        // path.
        return held ? held->GetPlayerDataController().PurchaseEnergyRefill(freeRefill) : Player::PurchaseStatus::Failed;
    };
    services.PurchaseDailyChallengeEnergyRefill = [player] {
        auto held = player.lock();
        return held ? held->GetPlayerDataController().PurchaseDailyChallengeEnergyRefill()
                    : Player::PurchaseStatus::Failed;
    };
    services.WalletGems = [player] {
        auto held = player.lock();
        auto wallet = held ? held->GetWallet() : nullptr;
        return wallet ? wallet->Gems : 0;
    };
    std::weak_ptr<Player::IGameDataProvider> gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    services.EnergyReplenishCost = [gameData] {
        auto held = gameData.lock();
        auto tweak = held ? held->TweakData() : nullptr;
        // Without tweak data the built-in price is used, not 0, because Init treats a cost of 0 as
        // free.
        return tweak ? tweak->EnergyReplenishCost : GUIOutOfEnergyPopup::DefaultEnergyReplenishCost;
    };
    services.DailyChallengeEnergyGemCost = [gameData] {
        auto held = gameData.lock();
        auto daily = held ? held->DailyChallengeConfiguration() : nullptr;
        return daily ? daily->DailyChallengeEnergyGemCost
                     : GUIOutOfEnergyDailyChallengePopup::DefaultDailyChallengeEnergyGemCost;
    };
    services.MaxDailyChallengeEnergy = [gameData] {
        auto held = gameData.lock();
        auto daily = held ? held->DailyChallengeConfiguration() : nullptr;
        return daily ? daily->MaxDailyChallengeEnergy
                     : GUIOutOfEnergyDailyChallengePopup::DefaultMaxDailyChallengeEnergy;
    };
    services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    services.GemShop = ::ServiceLocator<Shop::IGemShopFactory>::Service();
    std::weak_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
    services.PlayerInfo = [core]() -> Profile::IGUIPlayerInfo* {
        auto held = core.lock();
        return held ? held->PlayerInfo() : nullptr;
    };
    services.Advisor = [core]() -> UI::GUIAdvisorCharacter* {
        auto held = core.lock();
        return held ? held->Advisor() : nullptr;
    };
    return services;
}

// ---- the plain popup ----

int32_t GUIOutOfEnergyPopup::EnergyRefillCost() const {
    return Read(m_services.EnergyReplenishCost, DefaultEnergyReplenishCost);
}

int32_t GUIOutOfEnergyPopup::GetEnergy() const { return Read(m_services.Energy, 0); }

// The purchase has already succeeded or failed when the operation is created. What the operation
// covers is the aftermath: the refill animation or the visit to the gem shop.
std::shared_ptr<UI::UIOperation> GUIOutOfEnergyPopup::BuyEnergy() {
    const Player::PurchaseStatus status = m_services.PurchaseEnergyRefill
                                              ? m_services.PurchaseEnergyRefill(m_freeRefill)
                                              : Player::PurchaseStatus::Failed;
    // Must follow the purchase, since it reads the wallet at this moment and would otherwise show
    // the balance from before payment.
    SendGemsVisually();
    std::shared_ptr<UI::AsyncOperation> operation = TrackPurchase();
    HandleEnergyPurchaseResult(status, operation);
    return operation;
}

// Only announces the reward on the event bus; the popup changes no energy itself.
void GUIOutOfEnergyPopup::AddEnergyReward() {
    if (m_services.Events)
        m_services.Events->Send(
            Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs{Player::Ports::Game::EnergyType::Default});
}

void GUIOutOfEnergyPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // Injected services win; the locator is consulted only if SetServices was not called. This
    // comes first because everything below reads m_services.
    if (!m_servicesSet) m_services = OutOfEnergyServices::FromServiceLocator();
    GUIFullscreenPopup::Init(context, popupStack);
    m_playerInfo = m_services.PlayerInfo ? m_services.PlayerInfo() : nullptr;
    if (UI::GUITimeCountdown* countdown = m_countDownWidget.Get()) {
        if (m_services.TimeUntilNextEnergyGain) countdown->UpdateTimeLeft(m_services.TimeUntilNextEnergyGain());
        // The flag stops a repeated Init from registering a second handler. Registration sits
        // inside the countdown check, so a layout without that widget receives no ticks and does
        // not close itself on full energy.
        if (m_services.Events && !m_tickRegistered) {
            // The handler captures a raw this, so the key has to be kept and the handler removed
            // before the popup is gone.
            m_tickKey = m_services.Events->RegisterHandler<Saga::EnergyTimeTickEventArgs>(
                [this](const Saga::EnergyTimeTickEventArgs& tick) { OnEnergyTimeTick(tick); });
            m_tickRegistered = true;
        }
    }
    if (UI::GUI::Button* buy = m_buyButton.Get())
        buy->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnBuyButtonClicked(); }, GetUICoordinator());
    // A null context, or one of another type, gives null here and is handled as no free refill
    // offered.
    auto* own = dynamic_cast<InitContext*>(context.get());
    if (own != nullptr && own->FreeRefillEnabled) {
        m_freeRefill = true;
        ShowFreeLabel(true);
    } else if (EnergyRefillCost() != 0) {
        CheckButtonState();
    } else {
        // A configured cost of 0 shows the free label but leaves m_freeRefill false, so the
        // purchase is still requested as an ordinary one.
        ShowFreeLabel(true);
    }
    // Needed after all three branches: the two free ones do not look at the energy, and this call
    // turns the buy button off when hearts are left.
    UpdateHeartsAmount();
}

void GUIOutOfEnergyPopup::ShowFreeLabel(bool free) {
    if (Engine::Widgets::Label* label = m_freeForNowLabel.Get()) label->GameObject()->SetActive(free);
    if (Shop::GUIPriceLabel* price = m_costLabel.Get()) price->GameObject()->SetActive(!free);
}

void GUIOutOfEnergyPopup::SetEnergyBarGetMoreFlag(bool flag) {
    Profile::IEnergyBarView* bar = m_playerInfo != nullptr ? m_playerInfo->EnergyBar() : nullptr;
    // Only a GUIEnergyBar has this flag. With no player info, no bar or another kind of bar, the
    // cast gives null and nothing happens.
    if (auto* energyBar = dynamic_cast<InfoBars::GUIEnergyBar*>(bar)) energyBar->SetGetMoreButtonActiveFlag(flag);
}

// With energy left it just disables the buy button and leaves labels and bars as they are. At zero
// it shows the price and claims the gems and energy bars. Init calls it once, and every purchase
// result calls it again.
void GUIOutOfEnergyPopup::CheckButtonState() {
    if (GetEnergy() > 0) {
        if (UI::GUI::Button* buy = m_buyButton.Get()) buy->SetEnabled(false);
        return;
    }
    ShowFreeLabel(false);
    // The bars are claimed once, however often this method runs, and m_ownsBars tells TearDown to
    // release them.
    if (m_playerInfo != nullptr && !m_ownsBars) {
        m_ownsBars = true;
        if (Profile::IGemsBarView* gems = m_playerInfo->GemsBar()) gems->AddDependency(GameObject(), true);
        if (Profile::IEnergyBarView* energy = m_playerInfo->EnergyBar()) energy->AddDependency(GameObject(), true);
    }
    SetEnergyBarGetMoreFlag(true);
    if (Shop::GUIPriceLabel* price = m_costLabel.Get()) price->SetGemPrice(EnergyRefillCost(), true, true);
}

void GUIOutOfEnergyPopup::UpdateHeartsAmount() {
    const int32_t energy = GetEnergy();
    if (Engine::Widgets::Label* label = m_heartsAmountLabel.Get()) label->SetText(std::to_string(energy));
    // Buying is for an empty stock only, so a single heart is enough to disable the button.
    if (energy > 0) {
        if (UI::GUI::Button* buy = m_buyButton.Get()) buy->SetEnabled(false);
    }
}

void GUIOutOfEnergyPopup::SendGemsVisually() {
    if (!m_services.Events) return;
    // A missing wallet is sent as 0 gems.
    const int32_t gems = Read(m_services.WalletGems, 0);
    m_services.Events->Send(
        ::Core::Player::Wallets::UpdateGemsVisually{gems, gems, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
}

std::shared_ptr<UI::AsyncOperation> GUIOutOfEnergyPopup::TrackPurchase() {
    // Only one operation is remembered. An earlier one must be finished before it is replaced,
    // since OnDestroy could no longer reach it and its hold on the layer would remain.
    if (m_purchase) m_purchase->MarkAsFinished();
    m_purchase = std::make_shared<UI::AsyncOperation>();
    return m_purchase;
}

void GUIOutOfEnergyPopup::HandleEnergyPurchaseResult(Player::PurchaseStatus status,
                                                     std::shared_ptr<UI::AsyncOperation> operation) {
    // After a successful refill the energy is above 0, so this disables the button and a second
    // click during the animation cannot buy again.
    CheckButtonState();
    if (status == Player::PurchaseStatus::Failed) {
        // The popup stores the task for as long as the shop is open, and the operation moves into
        // it because this branch has no further use for it.
        m_gemShopTask = OpenGemShopAsync(std::move(operation));
        return;
    }
    if (m_services.Events) m_services.Events->Send(Shop::OnPurchaseCompleteEventArgs{true});
    // The popup may be destroyed during the animation, so the callback goes through a Ref and
    // tests it. The operation is captured by shared pointer and can be finished either way.
    Engine::Ref<GUIOutOfEnergyPopup> self(this);
    StartCoroutine(PlayAndWaitForAnimation(RefillTrigger, [self, operation] {
        operation->MarkAsFinished();
        if (GUIOutOfEnergyPopup* popup = self.Get()) popup->CloseDialog();
    }));
}

Runtime::Task<void> GUIOutOfEnergyPopup::OpenGemShopAsync(std::shared_ptr<UI::AsyncOperation> operation) {
    // The local copy keeps the shop alive across the await. After resuming, the code uses only
    // locals and parameters, not members of the popup.
    std::shared_ptr<Shop::IGemShopFactory> shop = m_services.GemShop;
    if (!shop) {
        Engine::Debug::LogError(std::string(kLogTag) + "The refill failed and no gem shop can be opened.");
        operation->MarkAsFinished();
        co_return;
    }
    try {
        co_await shop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::OutOfEnergyPopup);
    } catch (const std::exception& error) {
        // A shop failure is logged and not passed on, so control still reaches the line that
        // finishes the operation.
        Engine::Debug::LogError(std::string(kLogTag) + "The gem shop failed: " + Describe(error));
    }
    operation->MarkAsFinished();
}

// Waits for fixed delays, not for the animator to report its end: the label is refreshed 1.4 s
// after the trigger and onDone runs at 2.4 s. The coroutine keeps the triggerName pointer, not a
// copy of the text, so the string must outlive the start of the routine; the callers here pass
// static constants.
Engine::Routine GUIOutOfEnergyPopup::PlayAndWaitForAnimation(const char* triggerName, std::function<void()> onDone) {
    if (Engine::Animator* animator = m_heartAnimator.Get()) animator->SetTrigger(triggerName);
    co_yield Engine::WaitForSecondsRealtime(HeartsUpdateDelaySeconds);
    UpdateHeartsAmount();
    co_yield Engine::WaitForSecondsRealtime(CloseDelaySeconds);
    if (onDone) onDone();
}

Engine::Routine GUIOutOfEnergyPopup::PlayAndWaitForExtraLifeUpgradeAnimation(
    std::shared_ptr<UI::AsyncOperation> operation) {
    // Runs the shared animation as a nested routine. It passes no callback because the closing
    // steps follow here once the nested routine has ended.
    co_yield PlayAndWaitForAnimation(HeartUpgradeTrigger, nullptr);
    SendGemsVisually();
    if (operation) operation->MarkAsFinished();
    CloseDialog();
}

void GUIOutOfEnergyPopup::CloseDialog() {
    // Two paths can both ask to close: a tick that finds the energy full during the refill
    // animation, and the end of that animation. The flag is never reset, so the second request
    // does nothing.
    if (m_closingDown) return;
    m_closingDown = true;
    if (UI::GUITimeCountdown* countdown = m_countDownWidget.Get()) countdown->GameObject()->SetActive(false);
    if (UI::GUI::Button* back = BackButton()) back->GameObject()->SetActive(false);
    std::shared_ptr<UI::UIOperation> closing = BackAfterTween();
    // The closing has already been started above. Without a coordinator, a layer or an operation
    // it merely goes untracked.
    if (auto coordinator = GetUICoordinator(); coordinator && GetInteractionLayer() && closing)
        coordinator->TrackOperation(*GetInteractionLayer(), closing);
}

void GUIOutOfEnergyPopup::OnEnergyTimeTick(const Saga::EnergyTimeTickEventArgs& tick) {
    if (UI::GUITimeCountdown* countdown = m_countDownWidget.Get()) countdown->UpdateTimeLeft(tick.TimeLeft);
    UpdateHeartsAmount();
    const int32_t energy = Read(m_services.Energy, 0);
    std::shared_ptr<UI::FullScreenPopupStack> stack = PopupStack();
    // Closes only on equality: with a maximum of 5, a tick at 4 hearts just updates the texts, and
    // a tick at 5 closes. A popup covered by another one stays open and is tested again on the
    // next tick.
    if (energy == Read(m_services.MaxEnergy, 0) && stack && stack->IsOnTop(this)) CloseDialog();
}

// Undoes what Init and CheckButtonState set up, with the base class last. Flags guard the tick
// handler and the bar claims, so each is released only if it was taken.
void GUIOutOfEnergyPopup::TearDown() {
    if (UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr)
        advisor->ManualHide(true);
    if (m_tickRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<Saga::EnergyTimeTickEventArgs>(m_tickKey);
        m_tickRegistered = false;
    }
    if (m_playerInfo != nullptr) {
        if (m_ownsBars) {
            if (Profile::IGemsBarView* gems = m_playerInfo->GemsBar()) gems->RemoveDependency(GameObject(), true);
            if (Profile::IEnergyBarView* energy = m_playerInfo->EnergyBar())
                energy->RemoveDependency(GameObject(), true);
            m_ownsBars = false;
        }
        // Switched off even if this popup never switched it on, as happens when it opened with
        // hearts left or a free refill.
        SetEnergyBarGetMoreFlag(false);
    }
    GUIFullscreenPopup::TearDown();
}

void GUIOutOfEnergyPopup::OnDestroy() {
    // Covers destruction without a prior TearDown. If TearDown has run, the flag is already false
    // and the handler is not removed twice.
    if (m_tickRegistered && m_services.Events) {
        m_services.Events->RemoveHandler<Saga::EnergyTimeTickEventArgs>(m_tickKey);
        m_tickRegistered = false;
    }
    // A purchase flow still holding the layer is let go with the popup.
    if (std::shared_ptr<UI::AsyncOperation> purchase = std::exchange(m_purchase, nullptr)) purchase->MarkAsFinished();
    // Raised after the purchase operation is finished, so listeners do not find it pending, and
    // before the base class cleans up.
    Destroyed.Raise();
    GUIFullscreenPopup::OnDestroy();
}

// ---- the daily-challenge variant ----

int32_t GUIOutOfEnergyDailyChallengePopup::EnergyRefillCost() const {
    // The price grows with the missing lives. With the defaults, 0 lives left gives 5 missing
    // times 20, or 100 gems, and 2 left gives 60.
    const int32_t missing = Read(m_services.MaxDailyChallengeEnergy, DefaultMaxDailyChallengeEnergy) - GetEnergy();
    return Read(m_services.DailyChallengeEnergyGemCost, DefaultDailyChallengeEnergyGemCost) * missing;
}

int32_t GUIOutOfEnergyDailyChallengePopup::GetEnergy() const { return Read(m_services.DailyChallengeEnergy, 0); }

std::shared_ptr<UI::UIOperation> GUIOutOfEnergyDailyChallengePopup::BuyEnergy() {
    // Unlike the plain popup's purchase, this one takes no free-refill argument. The steps after
    // it are the same and keep the same order.
    const Player::PurchaseStatus status = m_services.PurchaseDailyChallengeEnergyRefill
                                              ? m_services.PurchaseDailyChallengeEnergyRefill()
                                              : Player::PurchaseStatus::Failed;
    SendGemsVisually();
    std::shared_ptr<UI::AsyncOperation> operation = TrackPurchase();
    HandleEnergyPurchaseResult(status, operation);
    return operation;
}

void GUIOutOfEnergyDailyChallengePopup::AddEnergyReward() {
    // Same event as the plain popup's, with a type that lets listeners tell the two energies
    // apart.
    if (m_services.Events)
        m_services.Events->Send(Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs{
            Player::Ports::Game::EnergyType::DailyChallenge});
}

// Templates find the components by these strings, so renaming a class here must not change its
// string unless the templates change too.
void RegisterEnergyPopupComponents() {
    Engine::ComponentRegistry::Register<GUIOutOfEnergyLayout>("GUIOutOfEnergyLayout");
    Engine::ComponentRegistry::Register<GUIOutOfEnergyPopup>("GUIOutOfEnergyPopup");
    Engine::ComponentRegistry::Register<GUIOutOfEnergyDailyChallengePopup>("GUIOutOfEnergyDailyChallengePopup");
    (void)UI::TypeRef::Of<GUIOutOfEnergyPopup>();
    (void)UI::TypeRef::Of<GUIOutOfEnergyDailyChallengePopup>();
}

}  // namespace Brask::Tezra::Profile::EnergyPopups
