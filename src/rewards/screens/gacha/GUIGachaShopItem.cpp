/*
 * Runs one gacha chest card in the shop, from its look to the purchase and the hand-out. Bind
 * takes the scene parts, then Init fills them and wires the buttons, and until Init has finished
 * Update does nothing. A buy press runs BuyGachaAsync, which asks for confirmation and then lets
 * HandOutRewards create the chest, take the gems and give the rewards. For the free chest, Update
 * drives either a plain countdown or the repeatable panel. Card and panel share the shop
 * controller, whose remaining count and time left decide what both show.
 */
#include "rewards/screens/gacha/GUIGachaShopItem.h"

#include <exception>
#include <string>
#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "player/account/Wallets.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "rewards/ports/store/GemShop.h"
#include "rewards/ui/SmallRewardProviders.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Gacha::UI {

namespace {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Half brightness at full alpha: an inactive card's reward sprites darken but stay opaque.
const Engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1.0f};

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
// For references to components: it switches the object the component sits on. A reference to a
// game object is passed with .Get() instead, which selects the overload above. An empty reference
// is skipped in both.
template <class T>
void SetActive(const Engine::Ref<T>& ref, bool active) {
    if (auto* component = ref.Get()) component->GameObject()->SetActive(active);
}

// The epic chest maps to the legendary reward type. Any kind outside these three throws, and
// HandOutRewards relies on that happening before it withdraws gems.
RewardType ShopRewardType(GachaType gachaType) {
    switch (gachaType) {
        case GachaType::Free:
            return RewardType::FreeGacha;
        case GachaType::Premium:
            return RewardType::PremiumGacha;
        case GachaType::Epic:
            return RewardType::LegendaryGacha;
        default:
            throw Runtime::NotSupportedException(GUIGachaShopItem::UnsupportedKindMessage);
    }
}

}  // namespace

// bonusLevel wins over the other two flags. Without it, stayOpen decides between a trigger, which
// leaves the transition to the animator, and a direct jump into the state that stays open; epic
// only picks the legendary variant of either.
void GachaButton::OpenGachaVisually(bool stayOpen, bool bonusLevel, bool epic) {
    Engine::Animator* animator = m_gachaAnimator.Get();
    if (animator == nullptr) return;
    if (bonusLevel) {
        animator->Play("Open");
    } else if (!stayOpen) {
        animator->SetTrigger(epic ? "OpenGachaLegendary" : "OpenGacha");
    } else {
        animator->Play(epic ? "GachaOpenLegendaryStay" : "GachaOpen 0");
    }
}

void GUIGachaBundleOverCardPanel::SetAmount(int32_t amount) {
    // The amount is kept even when there is no label, so AddAmount goes on from the right sum: 3
    // and then AddAmount(2) gives 5.
    m_amount = amount;
    if (auto* label = m_label.Get()) label->SetText(std::to_string(m_amount));
}

void GUIGachaBundleOverCardPanel::AddAmount(int32_t amount) { SetAmount(m_amount + amount); }

// ---- The repeatable free chest ----

void GUIRepeatableGacha::Bind(const Parts& parts) {
    m_remainingLabel = parts.RemainingLabel;
    m_buyButtonGroup = parts.BuyButtonGroup;
    m_claimButton = parts.ClaimButton;
    m_freeContainer = parts.FreeContainer;
    m_timeLeftLabel = parts.TimeLeftLabel;
}

void GUIRepeatableGacha::Initialize(GUIGachaShopItem* card, std::shared_ptr<Tezra::UI::UIInteractionLayer> layer,
                                    GachaType gachaType, std::shared_ptr<IGachaShopController> controller,
                                    Runtime::TimeSpan lastTimeLeft) {
    // Until this has run there is no controller and UpdateVisuals returns at once. The card's Init
    // calls it only for a free chest while repeatable rewards are enabled.
    m_card = card;
    m_layer = std::move(layer);
    m_gachaType = gachaType;
    m_controller = std::move(controller);
    m_lastTimeLeft = lastTimeLeft;
}

void GUIRepeatableGacha::SetClaimButtonShown(bool shown) {
    if (auto* claim = m_claimButton.Get()) {
        const float scale = shown ? 1.0f : 0.0f;
        // The button is hidden by scaling it to zero while its object stays active, so the
        // collider has to be switched along with the scale.
        claim->Transform()->SetLocalScale({scale, scale, scale});
        if (auto* collider = claim->Collider()) collider->SetEnabled(shown);
    }
}

// Called each frame by the card's Update. The count picks one of three looks; with a maximum of 5,
// 5 shows the chest as free to claim, 4 to 1 show the remaining count, and 0 disables the card and
// shows the time left.
void GUIRepeatableGacha::UpdateVisuals() {
    if (!m_controller) return;
    GUIGachaShopItem* card = m_card.Get();
    const int32_t remaining = m_controller->GetRemainingRepeatableGachaCount();
    const int32_t maximum = m_controller->GetMaxRepeatableGachaRewardCount();
    if (auto* label = m_remainingLabel.Get(); label != nullptr && card != nullptr && card->Services().Localization)
        label->SetText(card->Services().Localization->Format(CountTextKey, {Runtime::FormatArg(remaining)}));
    // Tested before remaining > 0, because a full count would pass that test as well.
    if (remaining == maximum) {
        if (card != nullptr) card->UpdateState(true);
        SetClaimButtonShown(true);
        SetActive(m_freeContainer.Get(), true);
        SetActive(m_remainingLabel, false);
        SetActive(m_timeLeftLabel, false);
    } else if (remaining > 0) {
        if (card != nullptr) card->UpdateState(true);
        SetActive(m_freeContainer.Get(), false);
        SetClaimButtonShown(false);
        // The timer runs here although its label is hidden just below, because UpdaterTimer is
        // also what refills the count once the time is up.
        UpdaterTimer();
        SetActive(m_remainingLabel, true);
        SetActive(m_timeLeftLabel, false);
    } else {
        SetActive(m_remainingLabel, false);
        SetActive(m_freeContainer.Get(), false);
        if (card != nullptr) card->UpdateState(false);
        // A refill in this call does not change the count read above, so the card only becomes
        // active again on the next update, through the first branch.
        UpdaterTimer();
        SetActive(m_timeLeftLabel, true);
    }
}

// Uses the controller without a check; UpdateVisuals has made sure of it before calling.
void GUIRepeatableGacha::UpdaterTimer() {
    const Runtime::TimeSpan timeLeft = m_controller->GetTimeUntilNextGacha();
    if (timeLeft <= Runtime::TimeSpan::Zero()) {
        SetActive(m_timeLeftLabel, false);
        SetActive(m_freeContainer.Get(), false);
        // The waiting time is over, so the whole count comes back at once, from 0 or 2 straight to
        // the maximum, and not one chest at a time.
        m_controller->SetRemainingRepeatableGachaCount(m_controller->GetMaxRepeatableGachaRewardCount());
        return;
    }
    // The text is formatted and set only when the time has changed, since this runs every frame.
    // Initialize supplies the first value to compare with.
    if (timeLeft != m_lastTimeLeft) {
        if (auto* label = m_timeLeftLabel.Get())
            label->SetText(Tezra::UI::GUIHelper::GetDesignedStringForOffer(timeLeft));
        m_lastTimeLeft = timeLeft;
    }
}

// A result of 0 means the video failed: the advisor says so and the count stays as it is. Any
// other result starts the free purchase and uses up one of the remaining chests.
void GUIRepeatableGacha::OnWatchedVideoAd(int32_t result) {
    if (result == 0) {
        // The advisor is the UI core's; without one the failure only logs.
        Engine::Debug::LogWarning("[GUIRepeatableGacha] The rewarded video failed.");
        if (GUIGachaShopItem* card = m_card.Get(); card != nullptr)
            card->ShowAdvisorText("Daily-Quest-Video-Ad-Fail", 3.0f);
        return;
    }
    GUIGachaShopItem* card = m_card.Get();
    if (card == nullptr || !m_controller) return;
    // A trial creation comes first, so no purchase is started when the factory cannot make a free
    // chest.
    if (card->CanCreateFreeChest()) {
        auto operation = Tezra::UI::ToAsyncOperation(card->BuyGachaAsync());
        if (const auto& coordinator = card->Services().Coordinator; coordinator && m_layer)
            coordinator->TrackOperation(*m_layer, operation);
    }
    int32_t remaining = m_controller->GetRemainingRepeatableGachaCount();
    if (remaining > 0) {
        // Writes the lowered count back, for example 3 becomes 2. Going from 1 to 0 also collects
        // the daily chest. HandOutRewards lowers the count only while it is still full, so a chest
        // opened from a partly used count is counted here alone.
        m_controller->SetRemainingRepeatableGachaCount(--remaining);
        if (remaining == 0) m_controller->CollectDailyGacha();
    }
}

// ---- The card ----

void GUIGachaShopItem::Bind(const Parts& parts) {
    m_cardBackground = parts.CardBackground;
    m_purchaseButton = parts.PurchaseButton;
    m_timeLeftLabel = parts.TimeLeftLabel;
    m_priceLabel = parts.PriceLabel;
    m_dropRateButton = parts.DropRateButton;
    // Cleared so that a second Bind does not append. The order matters, because Init picks by
    // position, and a null prototype keeps its slot so that the later ones do not shift.
    m_gachaTemplates.clear();
    for (Engine::GameObject* prototype : parts.GachaTemplates) m_gachaTemplates.emplace_back(prototype);
    m_headerLabel = parts.HeaderLabel;
    m_freeContainer = parts.FreeContainer;
    m_gachaContainer = parts.GachaContainer;
    m_cooldownLabel = parts.CooldownLabel;
    m_buyButtonGroup = parts.BuyButtonGroup;
    m_buyButtonTween = parts.BuyButtonTween;
    m_focusTween = parts.FocusTween;
    m_unfocusTween = parts.UnfocusTween;
    m_buyButton = parts.BuyButton;
    m_buyButtonLabel = parts.BuyButtonLabel;
    m_repeatableGacha = parts.RepeatableGacha;
    m_rewardObject = parts.RewardObject;
}

// Expects Bind to have run: parts that are null are skipped without a message, and Init does not
// come back to them later. A null controller throws before any field is changed.
void GUIGachaShopItem::Init(std::shared_ptr<Tezra::UI::UIInteractionLayer> layer, GachaType gachaType, int32_t price,
                            int32_t colorTier, std::shared_ptr<IGachaShopController> controller,
                            GachaShopServices services) {
    if (!controller) throw Runtime::ArgumentNullException("controller");
    m_layer = std::move(layer);
    m_gachaType = gachaType;
    m_price = price;
    m_controller = std::move(controller);
    // Replaces the given services with what FromServiceLocator makes of them; everything below
    // reads m_services and not the parameter.
    m_services = GachaShopServices::FromServiceLocator(std::move(services));

    // Position of the chest in m_gachaTemplates: free, premium, epic. Other kinds get -1, and the
    // range check below then leaves the card without a chest model.
    const int32_t templateIndex = gachaType == GachaType::Free      ? 0
                                  : gachaType == GachaType::Premium ? 1
                                  : gachaType == GachaType::Epic    ? 2
                                                                    : -1;
    if (templateIndex >= 0 && templateIndex < static_cast<int32_t>(m_gachaTemplates.size())) {
        if (Engine::GameObject* prototype = m_gachaTemplates[static_cast<size_t>(templateIndex)].Get()) {
            Engine::GameObject* chest = Engine::Object::Instantiate(prototype, m_gachaContainer.Get(), false);
            if (chest != nullptr) m_gachaButton = chest->GetComponentInChildren<GachaButton>(true);
        }
    }

    if (auto* header = m_headerLabel.Get()) {
        switch (gachaType) {
            case GachaType::Free:
                header->SetText(m_services.Localization->Get("Rarity-Info-Common"));
                break;
            case GachaType::Premium:
                header->SetText(m_services.Localization->Get("Rarity-Info-Rare"));
                break;
            case GachaType::Epic:
                header->SetText(m_services.Localization->Get("Rarity-Info-Legendary"));
                break;
            default:
                break;
        }
    }

    // Without a colour lookup the card's background becomes white.
    m_backgroundColorOnStart = m_services.CardColor ? m_services.CardColor(colorTier) : Engine::Color::White();
    if (auto* background = m_cardBackground.Get()) background->SetColor(m_backgroundColorOnStart);

    // The delegates hold a reference and not this, because a button may still call them when the
    // card is gone. Get() then gives null and the press does nothing.
    Engine::Ref<GUIGachaShopItem> self(this);
    if (auto* button = m_dropRateButton.Get())
        button->SetClickDelegate(
            m_layer, [self] { return self.Get() ? self.Get()->DropRateButtonPressed() : nullptr; },
            m_services.Coordinator);
    if (auto* button = m_purchaseButton.Get())
        button->SetClickDelegate(
            m_layer, [self] { return self.Get() ? self.Get()->OnGachaCardPressed() : nullptr; },
            m_services.Coordinator);
    if (auto* button = m_buyButton.Get())
        button->SetClickAsyncDelegate(
            m_layer,
            [self]() -> Runtime::Task<void> {
                if (GUIGachaShopItem* card = self.Get()) return card->BuyGachaAsync();
                return Runtime::CompletedTask();
            },
            m_services.Coordinator);

    if (auto* label = m_buyButtonLabel.Get())
        label->SetText(
            m_services.Localization->Get(gachaType == GachaType::Free ? "Free-Gacha-Button-Label" : "Button-Buy"));
    // For a whole number, below 1 and above 0 exclude each other, so either the free sign or the
    // price shows. A price of 0 or less counts as free.
    SetActive(m_freeContainer.Get(), price < 1);
    SetActive(m_priceLabel, price > 0);

    if (gachaType == GachaType::Free && m_controller->IsRepeatableGachaRewardsEnabled()) {
        if (auto* repeatable = m_repeatableGacha.Get())
            repeatable->Initialize(this, m_layer, gachaType, m_controller, m_timeLeft.value_or(Runtime::TimeSpan{}));
    }
    if (price > 0) {
        if (auto* priceLabel = m_priceLabel.Get()) priceLabel->SetGemPrice(price, true, true);
    }
    SetActive(m_cooldownLabel, false);
    // Set last: from here on Update uses the controller and the parts without asking whether they
    // were set up.
    m_initialised = true;
}

std::shared_ptr<Tezra::UI::UIOperation> GUIGachaShopItem::OnGachaCardPressed() {
    // Raised before the buy button is shown, so a listener that hides the buy buttons during the
    // call does not leave this card without its own.
    m_onGachaCardSelected.Raise(m_gachaType);
    DisplayBuyButton();
    return std::make_shared<Tezra::UI::FinishedOperation>();
}

void GUIGachaShopItem::DisplayBuyButton() {
    SetActive(m_buyButtonGroup.Get(), true);
    if (auto* tween = m_buyButtonTween.Get()) tween->Play(true);
    if (auto* tween = m_focusTween.Get()) tween->Play(true);
    m_focused = true;
}

void GUIGachaShopItem::SetBuyButtonVisibility(bool visible) {
    if (visible) {
        // Showing plays the tweens on every call, while hiding plays them only if the card has
        // focus. Repeated hide calls, such as those from UpdateState on an inactive card,
        // therefore do not restart the animation.
        DisplayBuyButton();
    } else if (m_focused) {
        if (auto* tween = m_buyButtonTween.Get()) tween->Play(false);
        if (auto* tween = m_unfocusTween.Get()) tween->Play(false);
    }
    m_focused = visible;
}

void GUIGachaShopItem::UpdateState(bool activate) {
    m_active = activate;
    if (auto* button = m_purchaseButton.Get()) button->SetEnabled(activate);
    if (auto* chest = m_gachaButton.Get()) chest->SetEnabled(activate);
    // A card that can no longer be pressed must not keep an open buy button, so it loses its focus
    // too.
    if (!activate) SetBuyButtonVisibility(false);
    if (Engine::GameObject* reward = m_rewardObject.Get()) {
        const Engine::Color color = activate ? Engine::Color::White() : kDimmed;
        for (auto* sprite : reward->GetComponentsInChildren<Engine::Widgets::Sprite>(true)) sprite->SetColor(color);
    }
}

void GUIGachaShopItem::SetInTutorialMode(bool inTutorial) {
    m_inTutorialMode = inTutorial;
    if (auto* button = m_purchaseButton.Get()) button->SetEnabled(!inTutorial);
    if (auto* chest = m_gachaButton.Get()) chest->SetEnabled(!inTutorial);
}

// The info event is raised even if no popup can be opened. The caller gets a finished operation in
// place of a null one, so it always has something to wait for.
std::shared_ptr<Tezra::UI::UIOperation> GUIGachaShopItem::DropRateButtonPressed() {
    m_onInfoPressed.Raise();
    if (!m_services.ShowDropRates) {
        Engine::Debug::LogError("[GUIGachaShopItem] The drop-rate popup cannot be opened: none is bound.");
        return std::make_shared<Tezra::UI::FinishedOperation>();
    }
    auto operation = m_services.ShowDropRates(m_gachaType);
    if (!operation) return std::make_shared<Tezra::UI::FinishedOperation>();
    return operation;
}

// Needs the controller from Init. A full count means that no chest of the current round has been
// used.
bool GUIGachaShopItem::IsRepeatableGachaNotUsedOnce() const {
    return m_controller->GetRemainingRepeatableGachaCount() == m_controller->GetMaxRepeatableGachaRewardCount();
}

bool GUIGachaShopItem::IsAvailable() const {
    return m_controller->GetTimeUntilNextGacha() <= Runtime::TimeSpan::Zero() ||
           m_controller->IsRepeatableGachaRewardsEnabled();
}

// Makes a chest only to see whether it works and drops it again. A factory that throws counts as a
// no and is logged, so callers need no handler of their own.
bool GUIGachaShopItem::CanCreateFreeChest() const {
    if (!m_services.RewardFactory) return false;
    try {
        return m_services.RewardFactory->CreateReward(RewardType::FreeGacha, 1, RewardSource::FreeGacha) != nullptr;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GUIGachaShopItem] No free chest can be made: ") + error.what());
        return false;
    }
}

void GUIGachaShopItem::ShowAdvisorText(const std::string& key, float period) const {
    Tezra::UI::GUIAdvisorCharacter* advisor = m_services.Advisor ? m_services.Advisor() : nullptr;
    if (advisor == nullptr) return;
    advisor->SetText(m_services.Localization->Get(key), period, Tezra::UI::GUIAdvisorCharacter::Side::Right,
                     Tezra::UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
}

void GUIGachaShopItem::Update() {
    KXBehaviour::Update();
    // Only the free chest depends on time; paid cards leave here each frame.
    if (!m_initialised || m_gachaType != GachaType::Free) return;
    if (m_controller->IsRepeatableGachaRewardsEnabled()) {
        if (auto* repeatable = m_repeatableGacha.Get()) repeatable->UpdateVisuals();
        // The panel and the plain countdown both switch the free sign and a time label, so only
        // one of them may run in a frame.
        return;
    }
    UpdateFreeCountdown();
}

void GUIGachaShopItem::UpdateFreeCountdown() {
    const Runtime::TimeSpan timeLeft = m_controller->GetTimeUntilNextGacha();
    if (timeLeft <= Runtime::TimeSpan::Zero()) {
        SetActive(m_timeLeftLabel, false);
        SetActive(m_freeContainer.Get(), true);
        return;
    }
    // m_timeLeft is empty until the first display, and an empty optional differs from any value,
    // so the first running countdown is always shown. After that the label is rewritten only when
    // the time changes.
    if (m_timeLeft != timeLeft) ShowTimeLeft(timeLeft);
}

void GUIGachaShopItem::ShowTimeLeft(Runtime::TimeSpan timeLeft) {
    if (auto* label = m_timeLeftLabel.Get()) label->SetText(Tezra::UI::GUIHelper::GetDesignedStringForOffer(timeLeft));
    m_timeLeft = timeLeft;
    SetActive(m_timeLeftLabel, true);
    SetActive(m_freeContainer.Get(), false);
}

// The card may be destroyed while the confirmation is open. Everything needed after the first wait
// is therefore held in locals, and the callback carries a reference to the card and not this.
Runtime::Task<void> GUIGachaShopItem::BuyGachaAsync() {
    Engine::Ref<GUIGachaShopItem> self(this);
    const int32_t price = m_price;
    auto strategy = Rewards::UI::GachaStrategyFactory::Create(m_gachaType);
    auto handler = m_services.NewConfirmationHandler ? m_services.NewConfirmationHandler() : nullptr;
    if (!handler) {
        if (price > 0) {
            // No spend goes unconfirmed.
            Engine::Debug::LogError("[GUIGachaShopItem] No spending confirmation is bound: the chest is not bought.");
            co_return;
        }
        // A free chest needs no confirmation, so without a handler it is handed out directly.
        Runtime::Task<void> handingOut = HandOutRewards(self);
        co_await handingOut;
        co_return;
    }
    std::function<Runtime::Task<void>()> callback = [self] { return HandOutRewards(self); };
    Runtime::Task<void> confirming = handler->ShowConfirmationAsync(strategy, price, price > 0, callback, 1);
    co_await confirming;
}

// The order is fixed: create the chest, withdraw the gems, prepare the food, collect the daily
// chest, then give the rewards. Each step that can refuse the purchase comes before the gems are
// gone.
Runtime::Task<void> GUIGachaShopItem::HandOutRewards(Engine::Ref<GUIGachaShopItem> self) {
    GUIGachaShopItem* card = self.Get();
    if (card == nullptr) co_return;
    const GachaType gachaType = card->m_gachaType;
    const int32_t price = card->m_price;
    // Copies, because the card can disappear during any wait below. From here on it is reached
    // only through self, and only to raise its events.
    const GachaShopServices services = card->m_services;
    const std::shared_ptr<IGachaShopController> controller = card->m_controller;
    const RewardSource source = Rewards::RewardUtility::RewardSourceByGachaType(gachaType);
    if (!services.RewardFactory || !services.RewardSystem) {
        Engine::Debug::LogError("[GUIGachaShopItem] The reward system is not there: the chest is not bought.");
        co_return;
    }
    // The chest is made before anything is spent: a kind the shop does not sell costs nothing.
    Rewards::RewardPtr chest = services.RewardFactory->CreateReward(ShopRewardType(gachaType), 1, source);

    if (price > 0) {
        if (!services.Player) {
            Engine::Debug::LogError("[GUIGachaShopItem] The player is not there: the chest is not bought.");
            co_return;
        }
        const auto type = gachaType == GachaType::Epic ? Player::InventoryChangeType::EpicGacha
                                                       : Player::InventoryChangeType::BuyPremiumGacha;
        // Only Failed stops the purchase. The gem shop then opens and this purchase ends whatever
        // happens there, so the player has to press buy again after getting gems.
        if (services.Player->RequestGemWithdrawal(price, type, "") == Player::PurchaseStatus::Failed) {
            if (!services.GemShop) {
                Engine::Debug::LogError("[GUIGachaShopItem] Not enough gems, and no gem shop is bound.");
                co_return;
            }
            const auto entryPoint = gachaType == GachaType::Epic ? Shop::IAPScreenEntryPointType::BuyEpicGacha
                                                                 : Shop::IAPScreenEntryPointType::BuyPremiumGacha;
            try {
                Runtime::Task<void> shopping = services.GemShop->CreateAndShowGemShopAsync(entryPoint);
                co_await shopping;
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIGachaShopItem] The gem shop failed: ") + error.what());
            }
            co_return;
        }
    }
    // Raised for free chests as well, and only if the card still exists.
    if (GUIGachaShopItem* live = self.Get()) live->m_onGachaBought.Raise(gachaType);
    if (services.Events && services.Player) {
        if (auto wallet = services.Player->GetWallet()) {
            const int32_t gems = wallet->GetGems();
            services.Events->Send(Core::Player::Wallets::UpdateGemsVisually{gems, gems});
        }
    }

    // The gems are spent: nothing of the food bonus may stop the chest now.
    try {
        Runtime::Task<void> caching = controller->CacheFoodDropInGacha(gachaType, source);
        co_await caching;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GUIGachaShopItem] No food with this chest: ") + error.what());
        // Drops whatever the failed attempt may have left, so that the reward list below does not
        // pick it up.
        controller->ClearFoodDrop();
    }

    const bool repeatable = controller->IsRepeatableGachaRewardsEnabled();
    const int32_t maximum = controller->GetMaxRepeatableGachaRewardCount();
    // Without repeatables every free chest collects the daily one. With them only the first of a
    // round does: at 5 of 5 it collects, at 4 of 5 it does not. The check has to come before the
    // hand-out, whose completion lowers the count.
    if (gachaType == GachaType::Free && (!repeatable || controller->GetRemainingRepeatableGachaCount() == maximum))
        controller->CollectDailyGacha();

    // The chest is always index 0 and the food, if there is some, index 1. OnVisualizeRewardIndex
    // depends on these positions.
    Rewards::RewardList rewards{chest};
    if (auto food = controller->FoodDrop()) rewards.push_back(food);

    // Shared with the completion callback, which may run after this coroutine has ended. The loop
    // at the end checks it once per frame and also stops when the card is gone, so a flow that
    // never completes cannot hold it beyond the card's life.
    auto finished = std::make_shared<bool>(false);
    Rewards::RewardCallbackData callbacks;
    // The callbacks keep only what they use: a reward system that keeps them must not keep the shop's
    // services (and so itself) alive.
    callbacks.OnVisualizeRewardIndex = [self, rewards, controller, events = services.Events, source,
                                        gachaType](int32_t index) {
        if (index == 0) {
            if (GUIGachaShopItem* live = self.Get()) live->m_onGachaPoped.Raise(gachaType);
        }
        if (index < 0 || static_cast<size_t>(index) >= rewards.size()) return;
        const Rewards::RewardPtr& reward = rewards[static_cast<size_t>(index)];
        // Asked again at display time and not taken from the list: once the food has been
        // announced it is cleared, so showing the same index twice sends the event once.
        auto food = controller->FoodDrop();
        if (!reward || reward->RewardType() != RewardType::Food || !food) return;
        if (events) {
            Player::InventoryChangeEventArgs found;
            found.HardCurrencyDelta = food->Amount();
            found.Type = Player::InventoryChangeType::FoundApples;
            found.CurrencyType = Player::InventoryChangeCurrencyType::Apples;
            found.Details = Runtime::Format("Gacha_{0}", ToString(source));
            events->Send(found);
        }
        controller->ClearFoodDrop();
    };
    // Only the day's first repeatable free chest spends a count: a paid chest, or a free one without
    // repeatables, leaves the device's count alone.
    const bool spendsRepeatable = gachaType == GachaType::Free && repeatable;
    // For a round of 5 this turns 5 into 4 when the first chest's flow is complete. If the count
    // is no longer full by then, it is left alone.
    callbacks.OnHandoutFlowCompleted = [finished, controller, spendsRepeatable] {
        *finished = true;
        if (spendsRepeatable &&
            controller->GetRemainingRepeatableGachaCount() == controller->GetMaxRepeatableGachaRewardCount())
            controller->SetRemainingRepeatableGachaCount(controller->GetMaxRepeatableGachaRewardCount() - 1);
    };
    // Declared outside the try so that the handler can ask whether the task was cancelled. It is
    // still invalid if GiveRewardsAsync threw before returning a task, which is why IsValid is
    // tested first.
    Runtime::Task<void> giving;
    try {
        giving = services.RewardSystem->GiveRewardsAsync(rewards, source, callbacks, -1, nullptr, true);
        co_await giving;
    } catch (const std::exception& error) {
        // Cancelled: the hand-out was stopped with the application. The chest (or the cards picked
        // from it) stays in the saved document, and the next start hands it out. A failure, a
        // time-out's cancellation too, is no success to keep quiet about.
        if (giving.IsValid() && giving.IsCanceled()) {
            controller->ClearFoodDrop();
            co_return;
        }
        Engine::Debug::LogError(std::string("[GUIGachaShopItem] The chest's hand-out failed: ") + error.what());
        // The prepared food went with the failed hand-out.
        controller->ClearFoodDrop();
        co_return;
    }
    while (!*finished && self.Get() != nullptr) co_await Commons::Async::Awaitable::NextFrameAsync();
}

}  // namespace Brask::Tezra::Gacha::UI
