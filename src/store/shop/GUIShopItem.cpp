/*
 * Fills a shop product card from a payment product and keeps a subscription card current as its
 * daily state changes. GUIShopItem::Init stores the product and layer, then wires the buttons,
 * writes the labels and spawns the art; later steps override visibility and text set by earlier
 * ones, so their order matters. For subscriptions, Update compares the live state with the last
 * drawn one, redraws on a change and rewrites the price label on every call. Scene references are
 * looked up through Ref::Get and mostly skipped when null, so a prefab may leave out widgets it
 * doesn't use.
 */
#include "store/shop/GUIShopItem.h"

#include <algorithm>
#include <utility>

#include "backend/compliance/ports/shop/PurchaseHistory.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/HandoutServices.h"
#include "store/billing/PurchaseLedger.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "store/shop/BundleShopItem.h"
#include "store/shop/DiscountDisplayModifier.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shop {

namespace {

using Configuration::ProductArtId;
using Configuration::TEZRAIAPType;
using RewardType = GameServer::Common::Models::Rewards::RewardType;

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Overload for component references: it toggles the game object that owns the component, so the
// whole widget disappears and not just the component. A null reference is ignored, as in the
// overload above.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
    if (T* target = component.Get()) target->GameObject()->SetActive(active);
}

// Doesn't return null: with no registered adapter it creates a new one on every call. That is why
// GUIShopItem::Init keeps the result in m_localization.
std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization() {
    if (auto located = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) return located;
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

// Formats with the registered locale, or with plain std::to_string digits when there is none.
std::string Number(int32_t value) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
}

// Returns the configuration by value. Without a provider it is a default-constructed one, so
// callers can read it without a null check.
Configuration::TweakDataConfiguration Tuning() {
    auto provider = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
    return provider ? provider->GetConfiguration() : Configuration::TweakDataConfiguration{};
}

// A missing provider counts as false, which leaves ActivateDiscount with its plain multiplier
// text.
bool ShowDiscountAsPercentage() {
    auto provider =
        ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<GemShopConfiguration>>::Service();
    return provider && provider->GetConfiguration().ShowDiscountAsPercentage;
}

}  // namespace

// ---- Amount ----

void GUIShopItemAmount::SetActive(bool isActive) { GameObject()->SetActive(isActive); }

void GUIShopItemAmount::SetIconActive(RewardType rewardType) {
    // The Shop:: qualifier is required: inside this class the member SetActive(bool) hides the
    // two-argument helpers of the namespace.
    Shop::SetActive(_iconGems, rewardType == RewardType::HardCurrency);
    // The two tests are independent, so a reward type that is neither of these hides both icons.
    Shop::SetActive(_iconRainbowFeathers, rewardType == RewardType::RainbowFeathers);
}

// The icons are updated before the label check, so they are right even on a widget without a
// label.
void GUIShopItemAmount::SetAmount(RewardType rewardType, int32_t amount, const std::string& localizationKey) {
    SetIconActive(rewardType);
    Engine::Widgets::Label* label = _label.Get();
    if (label == nullptr) return;
    const std::string number = Number(amount);
    // The key's text is used as a format string that receives the number already formatted for the
    // locale; without a key the bare number is shown.
    label->SetText(localizationKey.empty() ? number : Runtime::Format(Localization()->Get(localizationKey), number));
}

// ---- Letter art ----

void GemLetterItemArtHandler::InitializeRewardAmount(int32_t amountPerDay, int32_t subscriptionLengthInDays) {
    if (Engine::Widgets::Label* perDay = m_gemAmountPerDay.Get()) perDay->SetText(Number(amountPerDay));
    if (Engine::Widgets::Label* total = m_totalGemAmount.Get()) {
        total->SetText(Number(amountPerDay * subscriptionLengthInDays));
    }
    if (Engine::Widgets::Label* length = m_subscriptionLengthInDays.Get()) {
        length->SetText(Runtime::Format(SUBSCRIPTION_LENGTH_FORMAT, Number(subscriptionLengthInDays)));
    }
}

// ---- First-purchase rewards ----

void GUIShopItemFirstPurchaseReward::Show(bool show) {
    m_showing = show;
    GameObject()->SetActive(show);
}

void GUIShopItemFirstPurchaseReward::Init(const Store::PaymentProduct& product, bool isPendingPurchase) {
    // A product without reward data is treated like one with an empty list, and the strip then
    // hides below.
    const size_t count = product.FirstPurchaseRewardData ? product.FirstPurchaseRewardData->size() : 0;
    bool bought = false;
    // Without a history service the product counts as not bought, so the strip can still appear.
    if (auto history = ::ServiceLocator<IPurchaseHistoryService>::Service()) {
        bought = history->GetAllBillingPurchases().count(product.Id()) > 0;
    }
    // Any one of these conditions hides the strip. A pending purchase counts because the history
    // may not list it yet.
    if (bought || isPendingPurchase || count == 0) {
        Show(false);
        return;
    }
    if (count > static_cast<size_t>(MAX_REWARDS)) {
        // Hides the strip before throwing, so a caller that catches the exception isn't left with
        // a strip from an earlier product on screen.
        Show(false);
        throw Runtime::InvalidOperationException(Runtime::Format(
            "FirstPurchaseRewardData should contain 3 or less rewards but it contains {0}. Check configs of {1}.",
            static_cast<int32_t>(count), product.Id()));
    }
    // A layout is chosen by its number of item slots, not by its index: two rewards activate each
    // container with exactly two Items and deactivate the others. If no layout has that many
    // slots, no container is active.
    for (const Layout& layout : _layouts) SetActive(layout.Container, layout.Items.size() == count);
    Show(true);
    // Rescales and moves the card's art parent to the configured strip values. The hidden paths
    // above return earlier and leave the parent's transform as it was.
    if (Engine::Transform* art = m_artParent.Get()) {
        art->SetLocalScale(m_firstPurchaseArtScale);
        art->SetLocalPosition(m_firstPurchaseArtPosition);
    }
}

// ---- Card ----

void GUIShopItem::Init(std::shared_ptr<Store::PaymentProduct> product, std::shared_ptr<UI::UIInteractionLayer> uiLayer,
                       bool isPendingPurchase, Engine::Widgets::ScrollView* scrollViewParent) {
    // Either service may be null. Without the subscription controller a subscription is treated as
    // NotSubscription; without the clock the countdown shows zero.
    m_subscriptionController = ::ServiceLocator<Player::Ports::ISubscriptionController>::Service();
    m_serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!product) throw Runtime::ArgumentNullException("product");
    if (!uiLayer) throw Runtime::ArgumentNullException("uiLayer");
    // Localisation, product and layer must be stored before the steps below, because
    // ActivateDiscount, PriceText and SpawnItemArt read these members and don't take them as
    // arguments.
    m_localization = Localization();
    m_product = std::move(product);
    m_layer = std::move(uiLayer);
    // Clears the badge first so that a reused card doesn't keep an old one; ActivateDiscount turns
    // it on again when the tuning has a multiplier for this product id.
    SetActive(m_discountContainer, false);
    if (GUIShopItemFirstPurchaseReward* strip = m_firstPurchaseReward.Get()) strip->Init(*m_product, isPendingPurchase);
    UI::GUI::Button* buy = m_buyButton.Get();
    if (buy && scrollViewParent) buy->SetScrollViewParent(scrollViewParent);

    const Configuration::TweakDataConfiguration tuning = Tuning();
    auto multiplier = tuning.ProductIdValueMultiplier.find(m_product->Id());
    if (multiplier != tuning.ProductIdValueMultiplier.end()) ActivateDiscount(multiplier->second);

    // The click handlers capture a Ref and look the card up at each click, so they don't rely on a
    // raw pointer to it. If the lookup gives null, the click ends in an already finished operation
    // or task.
    Engine::Ref<GUIShopItem> self(this);
    if (buy) {
        buy->SetClickDelegate(m_layer, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (GUIShopItem* card = self.Get()) return card->OnBuyPressed();
            return std::make_shared<UI::FinishedOperation>();
        });
    }
    if (UI::GUI::Button* collect = m_collectButton.Get()) {
        collect->SetClickAsyncDelegate(m_layer, [self]() -> Runtime::Task<void> {
            if (GUIShopItem* card = self.Get()) return card->OnCollectPressed();
            return Runtime::CompletedTask();
        });
    }

    const bool subscription = m_product->Type == TEZRAIAPType::Subscription;
    // Subscriptions show the amount and type of a single daily reward; other products show their
    // Gems as hard currency. An amount of zero or less hides the widget, although its text is
    // still set.
    const int32_t amount = subscription ? m_product->GetSubscriptionRewardAmount() : m_product->Gems;
    const RewardType amountType = subscription ? m_product->GetSubscriptionRewardType() : RewardType::HardCurrency;
    if (GUIShopItemAmount* widget = m_amount.Get()) {
        widget->SetActive(amount > 0);
        widget->SetAmount(amountType, amount, m_product->GemCurrencyLocalizationKey);
    }
    if (Engine::Widgets::Label* price = m_priceLabel.Get()) price->SetText(PriceText());
    // Sets the buttons of an ordinary, buyable product. UpdateSubscriptionVisuals replaces this
    // for subscriptions, so these lines must stay ahead of it.
    SetActive(m_buyButton, true);
    SetActive(m_collectButton, false);
    SetActive(m_disableCollectButton, false);
    // Must follow the amount setup above, since bundle art with CustomGemLayout hides the amount
    // widget again.
    SpawnItemArt(*m_product);
    SetActive(m_notificationContainer, false);
    SetActive(m_bestValueContainer, false);

    // An empty UITag hides the sub-header and the total and also skips UpdateSubscriptionVisuals.
    // For a bundle the sub-header object is switched on again further down.
    if (m_product->UITag.empty()) {
        SetActive(m_subHeaderLabel, false);
        SetActive(m_totalAmount, false);
    } else if (subscription) {
        UpdateSubscriptionVisuals();
    } else if (Engine::Widgets::Label* subHeader = m_subHeaderLabel.Get()) {
        subHeader->SetText(Localized(m_product->UITag));
    }

    // The subscription test in this block reads m_lastSubscriptionState, which
    // UpdateSubscriptionVisuals has just stored, so the block has to come after that call.
    Engine::Widgets::Label* loyaltyLabel = m_loyaltyPointsLabel.Get();
    Engine::GameObject* loyalty = m_loyaltyPointsContainer.Get();
    if (loyalty && loyaltyLabel) {
        loyalty->SetActive(m_product->LoyaltyPoints > 0);
        loyaltyLabel->SetText(Number(m_product->LoyaltyPoints));
        if (tuning.ABGroupDisableLoyaltyPoints || tuning.ABGroupDisableLoyaltyBadgeFromIAPs) loyalty->SetActive(false);
        if (subscription) loyalty->SetActive(m_lastSubscriptionState == SubscriptionState::NotSubscribed);
    }
    // The handler sits on the spawned art object, so the amounts can be passed only after the last
    // spawn of this Init. UpdateSubscriptionVisuals may already have replaced the first art.
    if (Engine::GameObject* art = m_artTransform.Get(); art && subscription && m_subscriptionController) {
        if (auto* handler = art->GetComponent<ISubscriptionItemArtHandler>()) {
            handler->InitializeRewardAmount(m_product->GetSubscriptionRewardAmount(),
                                            m_subscriptionController->SubscriptionLengthInDays(m_product->Id()));
        }
    }

    // Runs after the price was written, because a pending purchase replaces the price text and
    // blocks the buy button.
    SetPurchasePending(isPendingPurchase);
    if (Engine::Widgets::Label* header = m_headerLabel.Get()) {
        const bool pass = m_product->Type == TEZRAIAPType::SeasonPass;
        header->GameObject()->SetActive(pass);
        if (pass) header->SetText(Localized("SeasonPass-Name"));
    }
    if (m_product->Type == TEZRAIAPType::Bundle) {
        if (Engine::Widgets::Label* subHeader = m_subHeaderLabel.Get()) {
            subHeader->GameObject()->SetActive(true);
            subHeader->Transform()->SetLocalPosition(m_headerPosition);
        }
        if (GUIShopItemAmount* widget = m_amount.Get())
            widget->Transform()->SetLocalPosition(m_amountContainerPosition);
    }
    // Uses the ArtId as it stands now: for an active subscription UpdateSubscriptionVisuals may
    // have changed it, and the colours then follow the new art.
    if (m_backgroundSprite.Get() || m_frameSprite.Get()) SetBackgroundColor(m_product->ArtId);
    SetActive(m_glowContainer, m_product->Type == TEZRAIAPType::SeasonPass);
    if (tuning.UseOldShopAndNewBG && loyalty) loyalty->Transform()->SetLocalPosition(m_newBGLoyaltyPosition);
}

std::string GUIShopItem::ItemId() const { return m_product ? m_product->Id() : std::string(); }

Engine::Vector3 GUIShopItem::Position() const { return Transform()->Position(); }

// Before Init there is no adapter, and the key itself is returned.
std::string GUIShopItem::Localized(const std::string& key) const {
    return m_localization ? m_localization->Get(key) : key;
}

// Any result other than NotSubscription guarantees a product and a subscription controller;
// PriceText and UpdateSubscriptionVisuals rely on this when they use the controller unchecked.
SubscriptionState GUIShopItem::GetSubscriptionState() const {
    if (!m_product || m_product->Type != TEZRAIAPType::Subscription || !m_subscriptionController) {
        return SubscriptionState::NotSubscription;
    }
    if (!m_subscriptionController->IsSubscriptionActive(m_product->Id())) return SubscriptionState::NotSubscribed;
    return m_subscriptionController->IsDailyRewardAvailable(m_product->Id()) ? SubscriptionState::Available
                                                                             : SubscriptionState::Collected;
}

// Needs the product set by Init, since the default case dereferences it. An available reward gives
// the claim text, a collected one the time to the next reset, and everything else the price, or
// the free text when the price is empty.
std::string GUIShopItem::PriceText() const {
    switch (GetSubscriptionState()) {
        case SubscriptionState::Available:
            return Localized("Daily-Quests-Popup-Claim-Reward-Button");
        case SubscriptionState::Collected: {
            // Without a server clock the reset time is subtracted from itself, which gives a
            // countdown of zero.
            Runtime::TimeSpan left =
                m_subscriptionController->GetNextResetTime() -
                (m_serverTime ? m_serverTime->Now() : m_subscriptionController->GetNextResetTime());
            // A reset already passed shows zero until the state changes.
            if (left < Runtime::TimeSpan{}) left = Runtime::TimeSpan{};
            return Runtime::Format(Localized("Daily-Deals-Refresh-Timer"), left.ToString("hh\\:mm\\:ss"));
        }
        default:
            return m_product->Price().empty() ? Localized("Button-Free-For-Now") : m_product->Price();
    }
}

// The collect button is active in both subscribed states, with the disabled overlay added once
// today's reward is collected. The other two states show the buy button, so buy and collect aren't
// active together.
void GUIShopItem::UpdateButtons(SubscriptionState state) {
    const bool subscribed = state == SubscriptionState::Available || state == SubscriptionState::Collected;
    SetActive(m_collectArtButton, state == SubscriptionState::Available);
    SetActive(m_disableCollectButton, state == SubscriptionState::Collected);
    SetActive(m_buyButton, !subscribed);
    SetActive(m_collectButton, subscribed);
}

void GUIShopItem::UpdateSubscriptionVisuals() {
    const SubscriptionState state = GetSubscriptionState();
    // Stored before anything is drawn, so that Update sees no difference on its next call and
    // doesn't redraw and respawn the art again.
    m_lastSubscriptionState = state;
    UpdateButtons(state);
    SetActive(m_notificationContainer, state == SubscriptionState::Available);
    SetActive(m_bestValueContainer, state == SubscriptionState::NotSubscribed);
    // Past this check the controller is known to exist. NotSubscription stops here with its
    // buttons and containers already set.
    if (state != SubscriptionState::NotSubscribed && state != SubscriptionState::Available &&
        state != SubscriptionState::Collected) {
        return;
    }
    const std::string& id = m_product->Id();
    const int32_t length = m_subscriptionController->SubscriptionLengthInDays(id);
    const RewardType rewardType = m_product->GetSubscriptionRewardType();
    const int32_t rewardAmount = m_product->GetSubscriptionRewardAmount();
    if (state == SubscriptionState::NotSubscribed) {
        if (Engine::Widgets::Label* subHeader = m_subHeaderLabel.Get()) {
            subHeader->GameObject()->SetActive(true);
            subHeader->SetText(Runtime::Format(Localized(m_product->UITag), length));
        }
        if (GUIShopItemAmount* total = m_totalAmount.Get()) {
            total->SetActive(true);
            // The total covers the whole term: 30 days at 50 per day gives 1500. The empty key
            // makes SetAmount show the bare number.
            total->SetAmount(rewardType, length * rewardAmount, "");
        }
        return;
    }
    const int32_t daysLeft = m_subscriptionController->DaysLeftOfSubscription(id);
    // Once today's reward is collected, today no longer counts as a remaining day; the clamp keeps
    // the count from going below zero.
    const int32_t counted = state == SubscriptionState::Available ? daysLeft : std::max(daysLeft - 1, 0);
    // With a length of 30 and 30 days left, an available reward shows day 1; after collecting,
    // counted is 29 and the day is 2. With 1 day left and the reward collected, counted is 0 and
    // the sum is 31, which the cap brings back to 30.
    const int32_t day = std::min(length - counted + 1, length);
    if (Engine::Widgets::Label* subHeader = m_subHeaderLabel.Get()) {
        subHeader->SetText(Runtime::Format(Localized(SUBSCRIPTION_ACTIVE_DAYS_LOCALIZATION_KEY), day, length));
    }
    SetActive(m_totalAmount, false);
    if (GUIShopItemAmount* widget = m_amount.Get()) {
        widget->SetAmount(rewardType, rewardAmount, m_product->GemCurrencyLocalizationKey);
    }
    // Feathers keep one art whatever the day. For other rewards the collect art stays while
    // counted is at least 1 and gives way to GemLetter after the last one. The id is written into
    // the shared product, so every holder of that product sees the change.
    if (rewardType == RewardType::RainbowFeathers) {
        m_product->ArtId = ProductArtId::RainbowFeathersLetterCollect;
    } else if (counted < 1) {
        m_product->ArtId = ProductArtId::GemLetter;
    } else {
        m_product->ArtId = ProductArtId::GemLetterCollect;
    }
    // The art spawned earlier belongs to the previous ArtId, so it is destroyed and replaced here.
    SpawnItemArt(*m_product);
    SetActive(m_loyaltyPointsContainer, false);
}

void GUIShopItem::Update() {
    if (!m_product || m_product->Type != TEZRAIAPType::Subscription) return;
    // The full redraw destroys and instantiates art, so it runs only on a state change; the price
    // text below is refreshed each time to keep the countdown moving.
    if (GetSubscriptionState() != m_lastSubscriptionState) UpdateSubscriptionVisuals();
    if (Engine::Widgets::Label* price = m_priceLabel.Get()) price->SetText(PriceText());
}

std::shared_ptr<UI::UIOperation> GUIShopItem::OnBuyPressed() {
    if (BuyClicked) {
        // A handler may return null, and the click still gets a finished operation, so the button
        // always receives a valid one.
        if (auto operation = BuyClicked(*this)) return operation;
    }
    return std::make_shared<UI::FinishedOperation>();
}

Runtime::Task<void> GUIShopItem::OnCollectPressed() {
    // Checks the subscription again at click time, because the collect button also stays active in
    // the Collected state. With no reward available the click completes without calling the
    // handler.
    if (CollectClicked && m_subscriptionController && m_subscriptionController->IsSubscriptionActive(ItemId()) &&
        m_subscriptionController->IsDailyRewardAvailable(ItemId())) {
        return CollectClicked(*this);
    }
    return Runtime::CompletedTask();
}

void GUIShopItem::SetPurchasePending(bool purchasePending) {
    if (Engine::Widgets::Label* price = m_priceLabel.Get()) {
        price->SetText(purchasePending ? Localized("Shop-Item-Purchase-Pending") : PriceText());
    }
    if (UI::GUI::Button* buy = m_buyButton.Get()) {
        // Only the collider is switched, so the button stays visible but can't be pressed while
        // the purchase is pending. Passing false restores both the price text and the press.
        if (Engine::Collider* collider = buy->Collider()) collider->SetEnabled(!purchasePending);
    }
}

// Searches the currently spawned art, so the result is null before a spawn and for art without a
// BundleShopItem. Don't keep the pointer across SpawnItemArt, which destroys that object.
BundleShopItem* GUIShopItem::GetBundleItem() {
    Engine::GameObject* art = m_artTransform.Get();
    return art ? art->GetComponent<BundleShopItem>() : nullptr;
}

void GUIShopItem::ActivateDiscount(int32_t valueMultiplier) {
    SetActive(m_discountContainer, true);
    Engine::Widgets::Label* discount = m_discountLabel.Get();
    // A multiplier of 3 gives "3x" followed by the localised value word. This text stays unless
    // the percentage display is configured, which overwrites it below.
    if (discount) discount->SetText(Runtime::Format("{0}x {1}", valueMultiplier, Localized("Generic-Value")));
    if (!ShowDiscountAsPercentage()) return;
    const Shops::UI::DiscountLabel::DiscountDisplayModifier modifier;
    if (discount) {
        discount->SetText(modifier.GetDiscountLabelText(valueMultiplier));
        discount->Transform()->SetLocalPosition(discount->Transform()->LocalPosition() +
                                                modifier.DiscountLabelPositionOffset());
    }
    if (Engine::Widgets::Label* original = m_priceOriginalLabel.Get()) {
        original->GameObject()->SetActive(true);
        original->SetText(
            modifier.GetOriginalPrice(m_product->ReferencePrice(), m_product->CurrencyCode(), valueMultiplier));
    }
    // The layer's name decides whether the strikethrough is shown, so the same product can look
    // different in different places.
    SetActive(m_strikethrought, modifier.ActivateStrikeThrough(m_layer ? m_layer->Name() : std::string()));
    if (Engine::Widgets::Label* price = m_priceLabel.Get()) {
        Engine::Transform* transform = price->Transform();
        // The offsets are relative to the label's current transform, not absolute positions, and
        // the scale offset is subtracted.
        transform->SetLocalPosition(transform->LocalPosition() + modifier.PriceLabelPositionOffset());
        transform->SetLocalScale(transform->LocalScale() - modifier.PriceLabelScaleOffset());
    }
}

void GUIShopItem::DisableDiscount() { SetActive(m_discountContainer, false); }

void GUIShopItem::SetBackgroundColor(ProductArtId artId) {
    // Takes the first entry whose Id matches and falls back to the given default, so when an id is
    // listed twice the earlier entry wins.
    auto pick = [artId](const std::vector<ItemColor>& colors, Engine::Color fallback) {
        auto found = std::find_if(colors.begin(), colors.end(), [artId](const ItemColor& c) { return c.Id == artId; });
        return found != colors.end() ? found->Color : fallback;
    };
    if (Engine::Widgets::Sprite* background = m_backgroundSprite.Get()) {
        background->SetColor(pick(m_backgroundColors, m_defaultBackgroundColor));
    }
    if (Engine::Widgets::Sprite* frame = m_frameSprite.Get()) frame->SetColor(pick(m_frameColors, m_defaultFrameColor));
}

void GUIShopItem::SpawnItemArt(const Store::PaymentProduct& product) {
    if (Engine::GameObject* previous = m_artTransform.Get()) Engine::Object::Destroy(previous);
    // Cleared before the early returns, so that a missing catalog, parent or asset leaves the card
    // with no art and not with a reference to the destroyed one.
    m_artTransform = {};
    Payment::ShopItemArtAssetCatalog* catalog = m_shopItemArtAssetCatalog.Get();
    Engine::Transform* parent = m_artParent.Get();
    if (catalog == nullptr || parent == nullptr) return;
    Engine::GameObject* art = catalog->GetAssetByProductArtId(product.ArtId);
    if (art == nullptr) return;
    Engine::GameObject* spawned = Engine::Object::Instantiate(art, parent, false);
    // Resets the local transform so that the art sits exactly on its parent, whatever position,
    // rotation or scale the prefab was saved with.
    spawned->Transform()->SetLocalPosition({});
    spawned->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    spawned->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Must be set before Init goes on, as GetBundleItem and the subscription art handler are found
    // through this reference.
    m_artTransform = spawned;
    if (BundleShopItem* bundle = spawned->GetComponent<BundleShopItem>()) {
        if (bundle->CustomGemLayout) SetActive(m_amount, false);
        BundleShopItem::Services services;
        services.RewardFactory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
        services.RewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
        services.PurchaseLedger = ::ServiceLocator<Core::BillingSystem::DelayedPurchase::PurchaseLedger>::Service();
        services.Coordinator = ::ServiceLocator<UI::UICoordinator>::Service();
        services.RewardArt = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        // The reward factory is the one service required here; the others are passed on even when
        // null. The bundle is initialised with the stored m_product, while the art id comes from
        // the `product` argument.
        if (services.RewardFactory && m_layer && m_product) {
            bundle->Init(m_layer, m_product, std::move(services));
        } else {
            Engine::Debug::LogWarning("[GUIShopItem] The bundle art of " + product.Id() +
                                      " shows no rewards without the reward factory");
        }
        // The art shows the price itself once it knows the product.
        if (bundle->CustomGemLayout) bundle->SetCustomGemLayout();
    }
}

void GUIShopItem::SetRenderQDepth(int32_t depth) {
    BundleShopItem* bundle = GetBundleItem();
    if (bundle == nullptr) {
        Engine::Debug::LogWarning("[GUIShopItem] " + ItemId() + " has no bundle art to set the render depth of");
        return;
    }
    bundle->SetRewardsRenderQDepth(depth);
}

void GUIShopItem::DisablePigsInPopup() { SetActive(m_pigs, false); }

void GUIShopItem::DisableGemsInPopup() { SetActive(m_gems, false); }

}  // namespace Brask::Tezra::Shop
