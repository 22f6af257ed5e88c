/*
 * Turns a run's room count and coins into a popup whose numbers all travel in one InitContext,
 * from ShowBootcampRoomRewardPopup through the stack to Init. Init has to run before Show: it
 * keeps the typed context, settles which services are used and sets up the coin-rush block. Show
 * fills the label and starts UpdateCoins, which sends the inventory change, waits, and hands over
 * to a task that drives the bar. The caller gets a handle that does not own the popup, so it may
 * outlive it. HideAnimation plays visuals only and calls neither Hide nor Back.
 */
#include "events/content/bootcamp/GUIBootcampRoomRewardPopup.h"

#include <string>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/text/Format.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/core/FullScreenPopupStack.h"

namespace Brask::Tezra::Events::Bootcamp {

namespace {

// What the post-run handler holds of a shown popup; answers nothing once the popup is gone.
class BootcampRoomRewardPopupHandle final : public IBootcampRoomRewardPopup {
public:
    explicit BootcampRoomRewardPopupHandle(GUIBootcampRoomRewardPopup* popup) : m_popup(popup) {}
    float IdleTime() const override { return m_popup ? m_popup->IdleTime() : 0.0f; }
    Engine::Routine HideAnimation() override { return Hide(m_popup); }
    void Back() override {
        if (m_popup) m_popup.Get()->Back();
    }

private:
    // Static, with the Ref taken by value: the coroutine frame keeps its own copy and reads
    // nothing of the handle, which may be released while the routine still runs.
    static Engine::Routine Hide(Engine::Ref<GUIBootcampRoomRewardPopup> popup) {
        if (!popup) co_return;
        co_yield popup.Get()->HideAnimation();
    }

    Engine::Ref<GUIBootcampRoomRewardPopup> m_popup;
};

}  // namespace

void GUIBootcampRoomRewardPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    // The cast gives null for a null context as well as for one of another type, so both throw
    // before the base class has set anything up.
    auto rewardContext = std::dynamic_pointer_cast<InitContext>(context);
    if (!rewardContext) throw Runtime::ArgumentException("The room reward popup needs its own context.", "context");
    UI::GUIFullscreenPopup::Init(context, popupStack);
    m_context = std::move(rewardContext);
    // Services handed in through SetServices before Init win; only empty ones are filled here.
    // Show uses the localisation unchecked, so it must be set by now.
    if (!m_services.Localization) {
        m_services.Localization = std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    }
    m_inventoryBarPresenter = m_services.EagleCoinBar;
    // The presenter may still be null after this. Hide and the bar task both check for that, and
    // the popup then runs without a bar.
    if (!m_inventoryBarPresenter) {
        if (auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service()) {
            m_inventoryBarPresenter = bars->Get(EAGLE_COIN_RESOURCE);
        }
    }
    InitCoinRushContent();
}

bool GUIBootcampRoomRewardPopup::ShouldShowCoinRushContent(std::optional<int32_t> multiplier) {
    return AQBCoinRush::CoinRushMultiplierEvaluationHelper::IsCoinRushActive(multiplier);
}

void GUIBootcampRoomRewardPopup::InitCoinRushContent() {
    const bool show = ShouldShowCoinRushContent(m_context->CoinRushMultiplier);
    if (auto* content = m_coinRushContent.Get()) content->SetActive(show);
    // The multiplier is dereferenced below, so this return must come first: an empty multiplier
    // counts as no coin rush.
    if (!show) return;
    AQBCoinRush::CoinRushLocalizationProvider texts(m_services.Localization);
    if (auto* subHeader = m_coinRushSubHeader.Get()) {
        subHeader->SetText(texts.GetLocalizedStringWithMultiplier(COIN_RUSH_LOCA_KEY, *m_context->CoinRushMultiplier));
    }
}

void GUIBootcampRoomRewardPopup::Show(std::function<void()> onDone) {
    UI::GUIFullscreenPopup::Show(std::move(onDone));
    // Without a context Init has not completed, and both the label text and UpdateCoins would
    // dereference null.
    if (!m_context) return;
    if (auto* label = m_roomsLabel.Get()) {
        // Coins are argument {0} and rooms {1}: 120 coins from 3 rooms fill "{0} coins for {1}
        // rooms" as "120 coins for 3 rooms".
        label->SetText(m_services.Localization->Format(ROOMS_LOCA_KEY, {Runtime::FormatArg(m_context->CoinsRewarded),
                                                                        Runtime::FormatArg(m_context->RoomsCleared)}));
    }
    // The routine runs up to its first wait inside this call, so the inventory change is out
    // before Show returns.
    StartCoroutine(UpdateCoins());
}

void GUIBootcampRoomRewardPopup::Hide() {
    UI::GUIFullscreenPopup::Hide();
    // Passes the same requester as the task's Show call, so that both refer to the same request.
    if (m_inventoryBarPresenter) m_inventoryBarPresenter->Hide(true, this);
}

Engine::Routine GUIBootcampRoomRewardPopup::UpdateCoins() {
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = m_context->CoinsRewarded;
    change.Type = Player::InventoryChangeType::DailyScoreChallenge;
    change.CurrencyType = Player::InventoryChangeCurrencyType::AquilorCoins;
    change.Details = std::to_string(m_context->RoomsCleared);
    change.OriginalSource = "NA";
    Run::BusSubscriptions::Send(change);
    co_yield Engine::WaitForSecondsRealtime(BAR_DELAY);
    // The task checks the popup's destroy token after each wait.
    ShowAndUpdateCoinsBarAsync(DestroyCancellationToken());
}

// UpdateCoins starts this without awaiting it, so the task can outlast the popup. Whatever it
// needs after the wait, the bar and a Ref to the popup, is copied into locals first.
Runtime::Task<void> GUIBootcampRoomRewardPopup::ShowAndUpdateCoinsBarAsync(Runtime::CancellationToken cancellation) {
    auto bar = m_inventoryBarPresenter;
    if (!bar) co_return;
    Engine::Ref<GUIBootcampRoomRewardPopup> self(this);
    // Fallback total when neither the injected function nor the backend is there; the bar then
    // counts from 0 to the reward.
    int32_t finalAmount = m_context->CoinsRewarded;
    if (m_services.EagleCoins) {
        finalAmount = m_services.EagleCoins();
    } else if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        finalAmount = backend->GetEagleCoins();
    }
    // The total must already include the reward, as the start is found by subtracting it: a total
    // of 500 with 120 earned counts from 380 to 500.
    co_await bar->UpdateWithAnimationAsync(finalAmount - m_context->CoinsRewarded, finalAmount,
                                           Transform()->Position());
    if (cancellation.IsCancellationRequested() || !self) co_return;
    bar->Show(true, self.Get());
}

void GUIBootcampRoomRewardPopup::HideContent(Engine::Transform* transform, float duration) {
    if (transform == nullptr) return;
    // InBack swells the content slightly before it shrinks to nothing.
    Engine::Tweening::Tween shrink = Engine::Tweening::Tweens::Scale(transform, 0.0f, duration);
    shrink.SetEase(Engine::Tweening::Ease::InBack);
}

Engine::Routine GUIBootcampRoomRewardPopup::HideAnimation() {
    // Run by the caller's routine: the popup may be gone after the wait.
    Engine::Ref<GUIBootcampRoomRewardPopup> self(this);
    HideContent(m_content.Get(), HIDE_DURATION);
    // HideContent accepts a null transform, but the coin-rush object has to be checked here
    // because its Transform is asked for first.
    if (auto* coinRush = m_coinRushContent.Get()) HideContent(coinRush->Transform(), HIDE_DURATION);
    co_yield Engine::WaitForSeconds(HIDE_DURATION);
    if (!self) co_return;
    // The fades start only when the content has finished shrinking, and the routine ends without
    // waiting for them.
    for (auto& fade : self.Get()->m_darkenatorFades) {
        if (auto* tween = fade.Get()) tween->Play(false);
    }
}

std::shared_ptr<IBootcampRoomRewardPopup> ShowBootcampRoomRewardPopup(UI::IFullScreenPopupStack* stack,
                                                                      int32_t roomsCleared, int32_t coinsRewarded,
                                                                      std::optional<int32_t> coinRushMultiplier) {
    if (stack == nullptr) return nullptr;
    auto context =
        std::make_shared<GUIBootcampRoomRewardPopup::InitContext>(roomsCleared, coinsRewarded, coinRushMultiplier);
    auto* popup = stack->ShowTemplate<GUIBootcampRoomRewardPopup>(GUIBootcampRoomRewardPopup::TemplatePath, context);
    if (popup == nullptr) return nullptr;
    return std::make_shared<BootcampRoomRewardPopupHandle>(popup);
}

void RegisterBootcampRoomRewardPopupComponents() {
    Engine::ComponentRegistry::Register<GUIBootcampRoomRewardPopup>("GUIBootcampRoomRewardPopup");
}

}  // namespace Brask::Tezra::Events::Bootcamp
