/*
 * Turns one shop item into a ready product of the hat-coin shop. The product factory gathers the
 * view, the availability evaluator and the shared collaborators into the presenter's arguments,
 * builds the presenter and then hands it a reward container factory. When the presenter is asked
 * for its container, it passes its item to that factory, which maps the item's exchange reward,
 * picks the container type and leaves the building to the general container factory. An item
 * without a view stops the creation, while one whose reward cannot be mapped still becomes a
 * product, only without art.
 */
#include "costumes/costume_chest/shop/CostumeChestShopProducts.h"

#include <utility>

#include "bootstrap/localization/Locale.h"
#include "engine/Debug.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/Exception.h"
#include "store/shop/ShopView.h"

namespace Brask::Tezra::CostumeChest {

namespace {

using ProductsRewardType = Rewards::RewardModels::RewardType;

// The static local is built on the first call and lives until the program ends, so the reference
// handed out stays valid for a container that holds on to it.
Frameworks::Localization::ILocale& ProductsNoLocale() {
    static Frameworks::Localization::Locale locale;
    return locale;
}

// The product views made from their template.
class ProductsTemplateViewFactory final : public ICostumeChestShopProductViewFactory {
public:
    // The null check comes before the wrapping: a reference object around a null view would itself
    // be non-null and would pass the product factory's check for a missing view.
    std::shared_ptr<Shop::IShopProductView> CreateView() override {
        auto* view = Engine::Templates::InstantiateComponent<CostumeChestShopProductView>(
            CostumeChestShopProductView::TemplatePath);
        if (view == nullptr) return nullptr;
        return std::make_shared<Shop::ShopProductViewRef>(view);
    }
};

}  // namespace

CostumeChestRewardContainerFactory::CostumeChestRewardContainerFactory(
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> containerFactory,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_containerFactory(std::move(containerFactory)), m_rewardMapper(std::move(rewardMapper)) {
    // The checks read the members, not the parameters, because the initialiser list has already
    // moved the parameters out and left them null.
    if (!m_containerFactory) throw Runtime::ArgumentNullException("containerFactory");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

// The reward type is tested before the amount, so a costume keeps the top-left number container
// even for an amount of 1. For other rewards an amount of 1 (or 0) gives WithArtNoCollider and an
// amount of 5 gives WithArtAndSmallSideNumber.
Rewards::RewardContainerType CostumeChestRewardContainerFactory::ContainerTypeFor(const Rewards::IReward& reward) {
    const ProductsRewardType type = reward.RewardType();
    if (type == ProductsRewardType::Costume || type == ProductsRewardType::CostumeEvolution)
        return Rewards::RewardContainerType::WithArtAndTopLeftSideNumberWhiteText;
    return reward.Amount() <= 1 ? Rewards::RewardContainerType::WithArtNoCollider
                                : Rewards::RewardContainerType::WithArtAndSmallSideNumber;
}

std::shared_ptr<Rewards::UI::IRewardContainer> CostumeChestRewardContainerFactory::Create(
    const Shop::ShopItem& shopItem) {
    // Stays null when the mapper throws, so a failed mapping and a mapping to nothing leave
    // through the same null return below; only the failed one is logged here. Exceptions outside
    // Runtime::Exception pass on to the caller.
    Rewards::RewardPtr reward;
    try {
        reward =
            m_rewardMapper->Map(shopItem.ExchangeRewardQuantity, Rewards::RewardModels::RewardSource::CostumeChest);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogWarning("[CostumeChestRewardContainerFactory] The shop item " + shopItem.Id.ToString() +
                                  " maps to no reward (" + error.Message() + "); it shows no art.");
    }
    if (!reward) return nullptr;
    // Only a costume brings its name as the label. A costume evolution shares the costume's
    // container type but gets an empty label, as do the other rewards.
    const std::string label = reward->RewardType() == ProductsRewardType::Costume ? reward->RewardName() : "";
    const Rewards::RewardDisplayContext displayContext(std::nullopt, false, false, "",
                                                       Rewards::RewardModels::RewardSource::Empty);
    return Create(reward, Rewards::Size::Medium, ContainerTypeFor(*reward), false, 0, ProductsNoLocale(),
                  displayContext, label);
}

// Forwards the caller's choices unchanged: ContainerTypeFor is applied only in the overload taking
// a shop item, so callers of this one pick the container type themselves.
std::shared_ptr<Rewards::UI::IRewardContainer> CostumeChestRewardContainerFactory::Create(
    const Rewards::RewardPtr& reward, Rewards::Size size, Rewards::RewardContainerType containerType, bool usePrefix,
    int32_t renderQueue, Frameworks::Localization::ILocale& locale, const Rewards::RewardDisplayContext& displayContext,
    const std::string& overrideLabelText) {
    return m_containerFactory->Create(reward, size, containerType, usePrefix, renderQueue, locale, displayContext,
                                      overrideLabelText);
}

std::shared_ptr<Rewards::UI::IRewardContainer> CostumeChestRewardContainerFactory::Create(
    const Rewards::RewardPtr& reward, Rewards::Size size, Rewards::RewardContainerType containerType,
    int32_t renderQueue, Frameworks::Localization::ILocale& locale) {
    return m_containerFactory->Create(reward, size, containerType, renderQueue, locale);
}

CostumeChestShopProductPresenter::CostumeChestShopProductPresenter(Shop::ShopProductPresenterArgs args)
    : Shop::ShopProductPresenter(std::move(args)) {}

// The same source the container factory maps the item's reward under; keep the two in step when
// changing either.
Rewards::RewardModels::RewardSource CostumeChestShopProductPresenter::ShopRewardSource() const {
    return Rewards::RewardModels::RewardSource::CostumeChest;
}

// The container factory is absent when the product was built without a reward mapper, so callers
// have to cope with null here as well as for an unmappable reward.
std::shared_ptr<Rewards::UI::IRewardContainer> CostumeChestShopProductPresenter::CreateRewardContainer() {
    return m_rewardContainerFactory ? m_rewardContainerFactory->Create(Item()) : nullptr;
}

// Only the purchase adapter and the evaluator factory are mandatory. A missing reward mapper or
// container factory is dealt with in Create, and the remaining collaborators go to the presenter
// as they are, null included.
CostumeChestShopProductFactory::CostumeChestShopProductFactory(
    std::shared_ptr<Shop::IShopPurchaseProcessor> purchaseProcessor,
    std::shared_ptr<Shop::IShopProductAvailabilityEvaluatorFactory> evaluatorFactory,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
    std::shared_ptr<Shop::IShopConfirmationPopupFactory> confirmationPopupFactory,
    std::shared_ptr<Shop::IShopPurchaseAdapter> purchaseAdapter,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<ICostumeChestShopProductViewFactory> viewFactory,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> containerFactory)
    : m_purchaseProcessor(std::move(purchaseProcessor)),
      m_evaluatorFactory(std::move(evaluatorFactory)),
      m_advisoryBird(std::move(advisoryBird)),
      m_confirmationPopupFactory(std::move(confirmationPopupFactory)),
      m_purchaseAdapter(std::move(purchaseAdapter)),
      m_rewardMapper(std::move(rewardMapper)),
      m_viewFactory(viewFactory ? std::move(viewFactory) : std::make_shared<ProductsTemplateViewFactory>()),
      m_containerFactory(std::move(containerFactory)) {
    if (!m_purchaseAdapter) throw Runtime::ArgumentNullException("purchaseAdapter");
    if (!m_evaluatorFactory) throw Runtime::ArgumentNullException("evaluatorFactory");
}

std::shared_ptr<Shop::IShopProductPresenter> CostumeChestShopProductFactory::Create(
    const Shop::ShopItem& shopItem, Shop::IShopView& parentView, std::shared_ptr<Shop::IShopAnalytics> shopAnalytics) {
    // The view comes first, so a failure ends the creation before an evaluator or a container
    // factory is made for the item.
    std::shared_ptr<Shop::IShopProductView> view = m_viewFactory->CreateView();
    if (!view) {
        throw Runtime::InvalidOperationException(std::string("The hat-coin shop could not make the view of item ") +
                                                 shopItem.Id.ToString());
    }
    std::shared_ptr<Shop::IShopProductAvailabilityEvaluator> evaluator = m_evaluatorFactory->CreateEvaluator(shopItem);
    // Left null without a reward mapper, because the container factory's constructor throws on a
    // missing one; the product then simply shows no reward container.
    std::shared_ptr<CostumeChestRewardContainerFactory> containers;
    if (m_rewardMapper) {
        containers = std::make_shared<CostumeChestRewardContainerFactory>(
            m_containerFactory ? m_containerFactory : std::make_shared<Rewards::UI::RewardContainerFactory>(),
            m_rewardMapper);
    }
    Shop::ShopProductPresenterArgs args;
    // The view and the evaluator belong to this product and are moved in. The factory's own
    // members are copied, since the next item's product needs them again.
    args.View = std::move(view);
    args.Item = shopItem;
    args.PurchaseAdapter = m_purchaseAdapter;
    // A plain address without ownership: the parent view has to outlive every use the presenter
    // makes of it.
    args.ParentView = &parentView;
    args.PurchaseProcessor = m_purchaseProcessor;
    args.AvailabilityEvaluator = std::move(evaluator);
    args.AdvisoryBird = m_advisoryBird;
    args.ConfirmationPopupFactory = m_confirmationPopupFactory;
    args.Analytics = std::move(shopAnalytics);
    args.RewardMapper = m_rewardMapper;
    // Held by its concrete type because the container factory is not part of the arguments and its
    // setter exists only on this class. It has to be set before the presenter is returned, as
    // CreateRewardContainer gives null until then.
    auto presenter = std::make_shared<CostumeChestShopProductPresenter>(std::move(args));
    presenter->SetRewardContainerFactory(std::move(containers));
    return presenter;
}

}  // namespace Brask::Tezra::CostumeChest
