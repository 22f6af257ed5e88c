/*
 * Fills the widgets of the offer screens from an offer, its product and its rewards. A screen
 * hands the data over through Init, CreateItems or SetOfferValue, and the view writes it into the
 * labels, grids and containers its template refers to. The countdown goes on by itself after Init,
 * through Update, and the visual spawner does its work in Start. Widget references are tested
 * before use, so a template may leave parts out. Texts, number formats, tuning, reward art and the
 * clock are fetched from the service locator at the moment of use and not kept.
 */
#include "store/offers/screens/OfferWidgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Object.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/GUICustomRenderQueue.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Offers {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

// The adapter is looked up on each call, so one registered after a view was built serves that
// view's next text.
std::string Localized(const std::string& key) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Get(key) : key;
}

// Without a locale the number is written as plain digits.
std::string Number(int32_t value) {
    auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
}

// Without a provider the configuration has its default values, so callers need no null check.
Configuration::TweakDataConfiguration Tuning() {
    auto provider = ::ServiceLocator<
        Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>>::Service();
    return provider ? provider->GetConfiguration() : Configuration::TweakDataConfiguration{};
}

}  // namespace

// ---- Buy item ----

void OfferShopItemView::Init(std::shared_ptr<Store::PaymentProduct> product,
                             std::shared_ptr<UI::UIInteractionLayer> uiLayer, bool isPendingPurchase,
                             BuyDelegate buyButtonClicked, Engine::Widgets::ScrollView* scrollViewParent) {
    // Both checks come before the first assignment, so a throw leaves the item as it was.
    if (!product) throw Runtime::ArgumentNullException("product");
    if (!uiLayer) throw Runtime::ArgumentNullException("uiLayer");
    m_product = std::move(product);
    m_layer = std::move(uiLayer);
    SetActive(m_discountContainer, false);
    UI::GUI::Button* buy = m_buyButton.Get();
    if (buy && scrollViewParent) buy->SetScrollViewParent(scrollViewParent);
    // SetPurchasePending reads m_product, so these calls must follow its assignment above. They
    // set both the price text and the collider, whatever an earlier Init left there.
    SetPurchasePending(false);
    SetPurchasePending(isPendingPurchase);
    // Stored before the button check, so BuyClicked is set even for an item whose template has no
    // buy button.
    BuyClicked = std::move(buyButtonClicked);
    if (buy == nullptr) return;
    // The delegate holds a Ref and resolves it at the press: if the item is gone or BuyClicked is
    // empty, the press ends as a completed task. BuyClicked is also read only then, so a later
    // change of the field applies to the next press.
    Engine::Ref<OfferShopItemView> self(this);
    buy->SetClickAsyncDelegate(m_layer, [self]() -> Runtime::Task<void> {
        OfferShopItemView* item = self.Get();
        if (item == nullptr || !item->BuyClicked) return Runtime::CompletedTask();
        return item->BuyClicked(*item);
    });
}

std::string OfferShopItemView::ItemId() const { return m_product ? m_product->Id() : std::string(); }

// Pending blocks presses through the button's collider, not through SetEnabled. Before Init there
// is no product, so the price label keeps its text while the collider is still switched.
void OfferShopItemView::SetPurchasePending(bool purchasePending) {
    if (Engine::Widgets::Label* price = m_priceLabel.Get(); price && m_product) {
        price->SetText(OfferPriceText(m_product->Price(), purchasePending, Localized));
    }
    if (UI::GUI::Button* buy = m_buyButton.Get()) {
        if (Engine::Collider* collider = buy->Collider()) collider->SetEnabled(!purchasePending);
    }
}

Engine::Vector3 OfferShopItemView::Position() const { return Transform()->Position(); }

// Shows the container that Init hides. A multiplier of 3 gives "3x " followed by the localised
// word, or "3x Generic-Value" without a localisation adapter.
void OfferShopItemView::ActivateDiscount(int32_t valueMultiplier) {
    SetActive(m_discountContainer, true);
    if (Engine::Widgets::Label* discount = m_discountLabel.Get()) {
        discount->SetText(Runtime::Format("{0}x {1}", valueMultiplier, Localized("Generic-Value")));
    }
}

void OfferShopItemView::DisableDiscount() { SetActive(m_discountContainer, false); }

void OfferShopItemView::SetEnabled(bool enabled) {
    if (UI::GUI::Button* buy = m_buyButton.Get()) buy->SetEnabled(enabled);
}

// Relative to the container's parent, unlike Position(), which is the item's place in the world.
// Without a container it returns a default Vector3.
Engine::Vector3 OfferShopItemView::DiscountLocalPosition() const {
    Engine::GameObject* container = m_discountContainer.Get();
    return container ? container->Transform()->LocalPosition() : Engine::Vector3{};
}

void OfferShopItemView::SetDiscountLocalPosition(Engine::Vector3 position) {
    if (Engine::GameObject* container = m_discountContainer.Get()) container->Transform()->SetLocalPosition(position);
}

// ---- Reward grid ----

void OfferItemGrid::CreateItems(const Rewards::RewardList& rewards) {
    const int32_t count = static_cast<int32_t>(rewards.size());
    int32_t rowCount = 0;
    if (m_gridStyle == OfferGridStyle::KeyOfferScreen) {
        rowCount = (m_maxItemsPerRow < 1 || m_maxItemsPerRow >= count)
                       ? count
                       : (count + m_maxItemsPerRow - 1) / m_maxItemsPerRow;
    } else {
        rowCount = static_cast<int32_t>(std::floor(std::sqrt(static_cast<double>(count))));
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Engine::Widgets::Grid* row = m_rows[i].Get();
        if (row == nullptr) continue;
        Engine::Transform* transform = row->GameObject()->Transform();
        // The children are collected first because detaching empties the list that GetChild reads.
        // Detaching before the destruction means the row holds only new containers when it is laid
        // out below, whenever the old objects really go away.
        std::vector<Engine::GameObject*> children;
        for (int32_t c = 0; c < transform->ChildCount(); ++c) children.push_back(transform->GetChild(c)->GameObject());
        transform->DetachChildren();
        for (Engine::GameObject* child : children) Engine::Object::Destroy(child);
        // Only rows the rewards need stay visible. If rowCount exceeds the rows of the template,
        // all of them are shown and the last one takes the surplus.
        row->GameObject()->SetActive(static_cast<int32_t>(i) < rowCount);
    }
    m_rewardContainers.clear();
    if (count > 0 && rowCount > 0 && !m_rows.empty()) {
        // With 7 rewards and m_maxItemsPerRow 3 on a key offer screen, rowCount is 3 and perRow is
        // 3, so the rows get 3, 3 and 1.
        const int32_t perRow = (count + rowCount - 1) / rowCount;
        auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        if (!art) Engine::Debug::LogError("[OfferItemGrid] No reward art: the offer's rewards are not drawn");
        size_t currentRow = 0;
        int32_t inRow = 0;
        for (const auto& reward : rewards) {
            Engine::GameObject* made =
                art ? art->CreateContainerWithAmountLabel(
                          reward, Rewards::Size::Medium,
                          Rewards::RewardContainerType::WithArtAndLowerHeaderNumberWhiteBackground, false, 0,
                          std::string(), Rewards::Screens::RewardArt::DefaultDisplayContext(), std::string(),
                          std::nullopt, std::string())
                    : nullptr;
            if (made != nullptr) {
                if (Engine::Widgets::Grid* row = m_rows[currentRow].Get()) {
                    made->Transform()->SetParent(row->GameObject()->Transform(), false);
                }
                m_rewardContainers.emplace_back(made->GetComponent<Rewards::Screens::RewardContainer>());
            }
            // Counted even when no container was made, so an undrawn reward uses up its place and
            // the later rewards keep their rows. The index stops at the last row, which keeps
            // m_rows[currentRow] in range.
            if (++inRow >= perRow) {
                inRow = 0;
                currentRow = std::min(currentRow + 1, m_rows.size() - 1);
            }
        }
    }
    if (Engine::Widgets::Grid* vertical = m_verticalGrid.Get()) {
        float scale = 1.0f;
        if (!m_gridScaleForItemCount.empty()) {
            const int32_t last = static_cast<int32_t>(m_gridScaleForItemCount.size()) - 1;
            // Entry 0 is the scale for one container, entry 1 for two, and so on; larger counts
            // use the last entry. With 3 entries, 5 containers give index 4, clamped to 2. No
            // containers give index -1, clamped to 0. The containers made above count here, not
            // the rewards.
            scale = m_gridScaleForItemCount[std::clamp(static_cast<int32_t>(m_rewardContainers.size()) - 1, 0, last)];
        }
        vertical->GameObject()->Transform()->SetLocalScale({scale, scale, scale});
    }
    // The rows are laid out before the vertical grid that arranges them, and after the containers
    // are in place and the scale is set.
    for (auto& row : m_rows) {
        if (Engine::Widgets::Grid* grid = row.Get()) grid->Reposition();
    }
    if (Engine::Widgets::Grid* vertical = m_verticalGrid.Get()) vertical->Reposition();
}

// ---- Gems and loyalty points ----

void OfferGemsView::Init(const Offer& offer, std::shared_ptr<Store::PaymentProduct> product) {
    m_product = std::move(product);
    const int32_t gems = m_product ? m_product->Gems : 0;
    SetActive(m_amountContainer, gems > 0);
    if (UI::AnimatedCounterLabel* amount = m_amountLabel.Get(); amount && m_product) {
        const std::string format = m_product->GemCurrencyLocalizationKey.empty()
                                       ? std::string("{0}")
                                       : Localized(m_product->GemCurrencyLocalizationKey);
        // The wrapper is added before the amount, so the format is in place when the number is
        // set. "{0}" stands for the bare number when the product names no currency text.
        amount->AddStringWrapper(format);
        if (gems > 0) SetAmount(gems, false);
    }
    // Label and container are needed together; with one missing, the other is left as the template
    // has it.
    if (m_loyaltyPointsLabel.Get() && m_loyaltyPointsContainer.Get()) {
        SetActive(m_loyaltyPointsContainer, offer.LoyaltyPoints() > 0);
        SetLoyaltyPoints(offer.LoyaltyPoints());
        const Configuration::TweakDataConfiguration tuning = Tuning();
        // Comes after the points decide the visibility, so either flag hides the container even
        // for an offer with points.
        if (tuning.ABGroupDisableLoyaltyPoints || tuning.ABGroupDisableLoyaltyBadgeFromIAPs) {
            SetActive(m_loyaltyPointsContainer, false);
        }
    }
}

void OfferGemsView::SetAmount(int32_t amount, bool animate) {
    if (UI::AnimatedCounterLabel* label = m_amountLabel.Get()) label->SetAmount(amount, animate);
}

// Writes the text only; whether the points are visible is decided in Init.
void OfferGemsView::SetLoyaltyPoints(int32_t amount) {
    if (Engine::Widgets::Label* label = m_loyaltyPointsLabel.Get()) label->SetText(Number(amount));
}

// Falls back to the view's own position when the template has no amount label.
Engine::Vector3 OfferGemsView::LabelPosition() const {
    UI::AnimatedCounterLabel* label = m_amountLabel.Get();
    return label ? label->GameObject()->Transform()->Position() : Transform()->Position();
}

// ---- Countdown ----

void OfferTimeLeftView::Init(const OfferBase& offer) {
    m_offerTimeLeft = offer.TimeLeft();
    m_endDate = offer.EndDate();
    UpdateLabel();
}

void OfferTimeLeftView::UpdateLabel() {
    Engine::Widgets::Label* label = m_offerTimeLeftLabel.Get();
    if (label == nullptr) return;
    // A negative time left is shown as zero.
    const Runtime::TimeSpan shown =
        m_offerTimeLeft > Runtime::TimeSpan::Zero() ? m_offerTimeLeft : Runtime::TimeSpan::Zero();
    label->SetText(Localized(TIME_LOCALIZATION_KEY) + " " + UI::GUIHelper::GetDesignedStringForOffer(shown));
}

void OfferTimeLeftView::Update() {
    // Zero or less means the countdown has ended, so Update does nothing more until another Init.
    // This is also why the times-up text below is written once and not on each update.
    if (m_offerTimeLeft <= Runtime::TimeSpan::Zero()) return;
    auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    // Without a clock the time left and the label stay as they are, and the next Update tries
    // again.
    if (!clock) return;
    // Kept before the overwrite because the rewrite test needs both values: it spares the label
    // updates that would show the same text.
    const Runtime::TimeSpan old = m_offerTimeLeft;
    m_offerTimeLeft = m_endDate - clock->Now();
    if (m_offerTimeLeft <= Runtime::TimeSpan::Zero()) {
        if (Engine::Widgets::Label* label = m_offerTimeLeftLabel.Get())
            label->SetText(Localized(TIMES_UP_LOCALIZATION_KEY));
        return;
    }
    if (OfferCountdownNeedsRewrite(old, m_offerTimeLeft)) UpdateLabel();
}

// ---- Remaining purchases ----

void OfferRemainingPurchasesView::Init(const Offer& offer) {
    const auto offerTemplate = offer.Template();
    if (!offerTemplate || !offerTemplate->TimesOfferCanBePurchasedTotal) {
        GameObject()->SetActive(false);
        return;
    }
    int32_t remaining = *offerTemplate->TimesOfferCanBePurchasedTotal - offer.TimesClaimed();
    if (offerTemplate->OfferLifetimeCounter) {
        // The tighter cap wins: a total of 5 with 2 claimed leaves 3, a lifetime cap of 4 with 3
        // claimed leaves 1, so 1 is shown.
        remaining = std::min(remaining, *offerTemplate->OfferLifetimeCounter - offer.LifeTimeClaimed());
    }
    GameObject()->SetActive(true);
    if (Engine::Widgets::Label* label = m_offerRemainingPurchasesLabel.Get()) {
        // The localised text is itself the format string that takes the count.
        label->SetText(Runtime::Format(Localized(REMAINING_PURCHASES_LOCALIZATION_KEY), remaining));
    }
}

// ---- Value badge ----

void OfferIconView::SetOfferValue(std::optional<float> valueMultiplier) {
    const std::optional<std::string> text = OfferValueBadgeText(valueMultiplier);
    SetActive(m_discountBadge, text.has_value());
    if (Engine::Widgets::Label* label = m_discountLabel.Get(); label && text) label->SetText(*text);
}

// ---- Bird visual ----

void GUIOfferShopItemVisualSpawner::Start() {
    Engine::GameObject* visualTemplate = m_avatarVisualTemplate.Get();
    Engine::Transform* parent = m_avatarVisualsParent.Get();
    if (visualTemplate == nullptr || parent == nullptr) {
        Engine::Debug::LogWarning("[GUIOfferShopItemVisualSpawner] No bird visual or parent set: nothing spawned");
        return;
    }
    Engine::GameObject* visual = Engine::Object::Instantiate(visualTemplate, parent, false);
    Engine::Transform* transform = visual->Transform();
    // Resets the copy's own transform, so it sits at the parent's origin, unrotated and at the
    // parent's scale, whatever the template had.
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalPosition({});
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    // Applied to the whole hierarchy, because child objects carry layers of their own.
    Engine::SetLayerRecursively(visual, Engine::LayerMask::NameToLayer("GUI"));
    if (auto* visuals = visual->GetComponentInChildren<UI::ShootableVisuals>(true))
        visuals->SetRenderQueue(m_renderQueue, 0);
}

// A component class added to the header also needs a line here to be found in the registry by
// name.
void RegisterOfferWidgetSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<OfferShopItemView>("OfferShopItemView");
    ComponentRegistry::Register<OfferItemGrid>("OfferItemGrid");
    ComponentRegistry::Register<OfferGemsView>("OfferGemsView");
    ComponentRegistry::Register<OfferTimeLeftView>("OfferTimeLeftView");
    ComponentRegistry::Register<OfferRemainingPurchasesView>("OfferRemainingPurchasesView");
    ComponentRegistry::Register<OfferIconView>("OfferIconView");
    ComponentRegistry::Register<GUIOfferShopItemVisualSpawner>("GUIOfferShopItemVisualSpawner");
}

}  // namespace Brask::Tezra::Offers
