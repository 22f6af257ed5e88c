/*
 * Fills the purchase confirmation's view with a title, an icon, the contents and the price, in a
 * different way for gem packs, gem letters and bundles. A factory whose CanCreate accepts the
 * product's type copies the product into a new strategy, and the strategy's constructor rejects
 * missing services. ExecuteAsync then writes straight to View, which has to be set beforehand. It
 * does all its work before returning, so the task it hands back is already complete.
 */
#include "store/billing/PaymentServiceActStrategies.h"

#include <utility>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing {

namespace {

using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;

// A view may come without a title label; the text is then dropped and the rest of the popup is
// still filled.
void SetTitle(IConfirmationView& view, const std::string& text) {
    if (Engine::Widgets::Label* title = view.Title()) title->SetText(text);
}

// Returns the service it was given so that the check can sit inside a member initialiser list: a
// strategy with a missing service is never constructed. The name is the one the exception reports.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

GemPackStrategy::GemPackStrategy(PaymentProduct paymentProduct, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                                 std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter)
    : m_paymentProduct(std::move(paymentProduct)),
      m_rewardFactory(Required(std::move(rewardFactory), "rewardFactory")),
      m_localizationAdapter(Required(std::move(localizationAdapter), "localizationAdapter")) {}

// The product's whole gem amount becomes a single hard currency reward in the grid. Its source is
// GachaShop, while the bundle strategy marks its rewards as Bundle.
Runtime::Task<void> GemPackStrategy::ExecuteAsync() {
    View->SetRewardListLayout(0);
    SetTitle(*View, m_localizationAdapter->Get("HardCurrency"));
    View->SetIcon(m_paymentProduct.ArtId, 0);
    View->AddRewardInGrid(
        m_rewardFactory->CreateReward(RewardType::HardCurrency, m_paymentProduct.Gems, RewardSource::GachaShop),
        Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumberThick);
    View->SetPriceText(m_paymentProduct.Price());
    return Runtime::CompletedTask();
}

GemLetterStrategy::GemLetterStrategy(
    PaymentProduct paymentProduct, std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
    std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_paymentProduct(std::move(paymentProduct)),
      m_subscriptionController(Required(std::move(subscriptionController), "subscriptionController")),
      m_localizationAdapter(Required(std::move(localizationAdapter), "localizationAdapter")),
      m_locale(Required(std::move(locale), "locale")) {}

// Shows a subscription as one line of text instead of a reward grid. The line is put together from
// the amount and the period, each formatted on its own first.
Runtime::Task<void> GemLetterStrategy::ExecuteAsync() {
    View->SetRewardListLayout(3);
    SetTitle(*View, m_localizationAdapter->Get("GemLetter"));
    View->SetIcon(m_paymentProduct.ArtId, 0);
    const int32_t length = m_subscriptionController->SubscriptionLengthInDays(m_paymentProduct.Id());
    // The text found under UITag is a pattern that receives the length: a text of "{0} days" with
    // a length of 30 gives "30 days".
    const std::string period = Runtime::Format(m_localizationAdapter->Get(m_paymentProduct.UITag), length);
    std::string amount = m_locale->ConvertNumberToString(m_paymentProduct.GetSubscriptionRewardAmount());
    // With a currency key, the already localized number is placed into that key's text; without
    // one, the bare number is shown.
    if (!m_paymentProduct.GemCurrencyLocalizationKey.empty()) {
        amount = Runtime::Format(m_localizationAdapter->Get(m_paymentProduct.GemCurrencyLocalizationKey), amount);
    }
    // The amount comes first: "50" and "30 days" are joined as "50, 30 days".
    View->SetSubscription(m_paymentProduct, length, Runtime::Format("{0}, {1}", amount, period));
    View->SetPriceText(m_paymentProduct.Price());
    return Runtime::CompletedTask();
}

BundleStrategy::BundleStrategy(PaymentProduct paymentProduct, std::shared_ptr<Rewards::IRewardFactory> rewardFactory,
                               std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                               std::shared_ptr<TweakDataProvider> gameDataProvider)
    : m_paymentProduct(std::move(paymentProduct)),
      m_rewardFactory(Required(std::move(rewardFactory), "rewardFactory")),
      m_localizationAdapter(Required(std::move(localizationAdapter), "localizationAdapter")),
      m_gameDataProvider(Required(std::move(gameDataProvider), "gameDataProvider")) {}

// Builds the reward list from the product's data, folds the product's own gems into it, and only
// then fills the grid, because the grid is filled in list order.
Runtime::Task<void> BundleStrategy::ExecuteAsync() {
    View->SetRewardListLayout(1);
    SetTitle(*View, m_localizationAdapter->Get(m_paymentProduct.UITag));
    View->SetIcon(m_paymentProduct.ArtId, 1);

    std::vector<Rewards::RewardData> data;
    for (const auto& entry : *m_paymentProduct.RewardsData) data.push_back(Rewards::ToRewardData(entry));
    Rewards::RewardList rewards = m_rewardFactory->CreateRewards(data, RewardSource::Bundle);
    // The product's own gems and the first gem reward become one entry at the front. With Gems at
    // 100 and rewards of coins, 50 gems and 20 gems, the list becomes 150 gems, coins, 20 gems.
    // When Gems is 0 the list stays as the reward factory made it.
    if (m_paymentProduct.Gems > 0) {
        int32_t gems = m_paymentProduct.Gems;
        for (auto it = rewards.begin(); it != rewards.end(); ++it) {
            // The null test lets the search pass over empty entries in the list.
            if (*it && (*it)->RewardType() == RewardType::HardCurrency) {
                gems += (*it)->Amount();
                rewards.erase(it);
                // Leaving at once is required: erase has invalidated the iterator, so the loop
                // must not advance it. It also means that later gem rewards stay separate.
                break;
            }
        }
        // Runs even when no gem reward was found; the front entry then holds just the product's
        // own gems.
        rewards.insert(rewards.begin(),
                       m_rewardFactory->CreateReward(RewardType::HardCurrency, gems, RewardSource::Bundle));
    }
    for (const Rewards::RewardPtr& reward : rewards) {
        View->AddRewardInGrid(reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumberThick);
    }
    View->SetPriceText(m_paymentProduct.Price());

    // The configuration is kept in a local because the iterator found below points into its map.
    const Configuration::TweakDataConfiguration tuning = m_gameDataProvider->GetConfiguration();
    auto multiplier = tuning.ProductIdValueMultiplier.find(m_paymentProduct.Id());
    // A product without an entry in the tuning shows no discount badge.
    if (multiplier != tuning.ProductIdValueMultiplier.end()) View->ActivateDiscount(multiplier->second);
    return Runtime::CompletedTask();
}

// The product is copied into the strategy, so the caller's object need not outlive it.
std::shared_ptr<IConfirmationStrategy> ConfirmationGemPackStrategyFactory::Create(
    const PaymentProduct& paymentProduct) const {
    return std::make_shared<GemPackStrategy>(paymentProduct, RewardFactory(), LocalizationAdapter());
}

// The locator is asked once, when the factory is built, and the same two services then go to each
// strategy it creates.
ConfirmationGemLetterStrategyFactory::ConfirmationGemLetterStrategyFactory()
    : ConfirmationGemLetterStrategyFactory(::ServiceLocator<Frameworks::Localization::ILocale>::Service(),
                                           ::ServiceLocator<Player::Ports::ISubscriptionController>::Service()) {}

// Null services are stored without complaint; the error comes at Create, from the strategy's
// constructor.
ConfirmationGemLetterStrategyFactory::ConfirmationGemLetterStrategyFactory(
    std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Player::Ports::ISubscriptionController> subscriptionController)
    : m_locale(std::move(locale)), m_subscriptionController(std::move(subscriptionController)) {}

std::shared_ptr<IConfirmationStrategy> ConfirmationGemLetterStrategyFactory::Create(
    const PaymentProduct& paymentProduct) const {
    return std::make_shared<GemLetterStrategy>(paymentProduct, m_subscriptionController, LocalizationAdapter(),
                                               m_locale);
}

ConfirmationBundleStrategyFactory::ConfirmationBundleStrategyFactory()
    : ConfirmationBundleStrategyFactory(::ServiceLocator<TweakDataProvider>::Service()) {}

// A null provider is likewise accepted here and raises ArgumentNullException when Create builds a
// BundleStrategy.
ConfirmationBundleStrategyFactory::ConfirmationBundleStrategyFactory(
    std::shared_ptr<TweakDataProvider> gameDataProvider)
    : m_gameDataProvider(std::move(gameDataProvider)) {}

std::shared_ptr<IConfirmationStrategy> ConfirmationBundleStrategyFactory::Create(
    const PaymentProduct& paymentProduct) const {
    return std::make_shared<BundleStrategy>(paymentProduct, RewardFactory(), LocalizationAdapter(), m_gameDataProvider);
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing
