/*
 * Draws a bundle's item rewards on its card and later hands out a delivered purchase of it. Init
 * stores the product, services and container lists that the other methods use, so it has to run
 * first. Both Init and PlayRewardEvent get their rewards from BuildRewards, which puts gems at
 * index 0 when there are any; item indices are then one higher than their container's index.
 * During the hand-out, the reward system's callback turns the reward index back into a container
 * index for PreShowPopup.
 */
#include "store/shop/BundleShopItem.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "runtime/Exception.h"
#include "store/billing/PurchaseLedger.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Shop {

namespace {
using RewardSource = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
using RewardType = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
}  // namespace

void BundleShopItem::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Store::PaymentProduct> product,
                          Services services) {
    // All checks come before the first assignment, so a throw leaves the item as it was. The
    // reward system and ledger may be missing here; PlayRewardEvent checks for them when it needs
    // them.
    if (!layer) throw Runtime::ArgumentNullException("layer");
    if (!product) throw Runtime::ArgumentNullException("product");
    if (!services.RewardFactory) throw Runtime::ArgumentNullException("rewardFactory");
    m_layer = std::move(layer);
    m_product = std::move(product);
    m_services = std::move(services);
    // The three lists run in parallel: index i means the same slot in each. They are assigned
    // rather than appended to, so a repeated Init does not make them grow.
    m_rewardContainers = {m_firstRewardParent, m_secondRewardParent};
    m_rewardParticleObjects = {m_firstRewardParticleObject, m_secondRewardParticleObject};
    m_rewardParticleSystems = {m_firstRewardParticles, m_secondRewardParticles};
    // Both slots are switched off first, so a bundle with a single item leaves the second slot
    // dark even if an earlier Init had lit it.
    for (auto& container : m_rewardContainers) {
        if (Engine::GameObject* object = container.Get()) object->SetActive(false);
    }
    for (auto& particles : m_rewardParticleObjects) {
        if (Engine::GameObject* object = particles.Get()) object->SetActive(false);
    }
    // The gems are handed out first but take no container; item reward i takes container i, and a
    // bundle with more items than containers shows the first two.
    m_rewards = BuildRewards(m_product->Gems, *m_product->RewardsData, m_gemsFirst);
    // With gems and three items, m_rewards holds 4 entries, items is 3 and firstItem is 1:
    // containers 0 and 1 take rewards 1 and 2, and the third item leads to the warning below. The
    // subtraction cannot wrap, since m_gemsFirst means that the gem entry is in the list.
    const size_t items = m_rewards.size() - (m_gemsFirst ? 1 : 0);
    const size_t firstItem = m_gemsFirst ? 1 : 0;
    for (size_t i = 0; i < items && i < m_rewardContainers.size(); ++i) {
        Engine::GameObject* container = m_rewardContainers[i].Get();
        if (container != nullptr) container->SetActive(true);
        if (Engine::GameObject* object = m_rewardParticleObjects[i].Get()) object->SetActive(true);
        if (container != nullptr && m_services.RewardArt) ShowReward(m_rewards[firstItem + i], *container);
    }
    if (items > m_rewardContainers.size()) {
        Engine::Debug::LogWarning("[BundleShopItem] " + m_product->Id() +
                                  " has more item rewards than the art has containers; the rest are not shown");
    }
    if (Engine::GameObject* amount = m_amountContainer.Get()) amount->SetActive(CustomGemLayout);
}

void BundleShopItem::ShowReward(const Rewards::RewardPtr& reward, Engine::GameObject& container) {
    Engine::GameObject* drawn = m_services.RewardArt->CreateContainerWithAmountLabel(
        reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumberThick, false,
        REWARD_CONTAINER_RENDER_QUEUE, std::string(), Rewards::Screens::RewardArt::DefaultDisplayContext(),
        std::string(), std::nullopt, std::string());
    if (drawn == nullptr) return;
    Engine::Transform* transform = drawn->Transform();
    // The local values are reset after parenting, so the art lines up with its container whatever
    // placement it was created with.
    transform->SetParent(container.Transform(), false);
    transform->SetLocalPosition({});
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

// Reports through gemsFirst whether a gem reward was put in front, which callers need to map
// indices. It leaves m_gemsFirst alone unless the caller passes it in, so a hand-out can differ
// from what Init showed. Zero or negative gems add no reward.
Rewards::RewardList BundleShopItem::BuildRewards(int32_t gems, const std::vector<Configuration::RewardDictionary>& data,
                                                 bool& gemsFirst) const {
    std::vector<Rewards::RewardData> rewardData;
    for (const auto& entry : data) rewardData.push_back(Rewards::ToRewardData(entry));
    Rewards::RewardList rewards = m_services.RewardFactory->CreateRewards(rewardData, RewardSource::Bundle);
    gemsFirst = gems >= 1;
    if (gemsFirst) {
        rewards.insert(rewards.begin(),
                       m_services.RewardFactory->CreateReward(RewardType::HardCurrency, gems, RewardSource::Bundle));
    }
    return rewards;
}

Runtime::Task<void> BundleShopItem::PlayRewardEvent(std::function<void()> onDone) {
    Engine::Ref<BundleShopItem> self(this);
    if (!m_services.RewardSystem || !m_services.PurchaseLedger) {
        throw Runtime::InvalidOperationException("The bundle art hands out nothing without a reward system and ledger");
    }
    const std::optional<Store::Billing::DeliveredPurchase> delivery =
        m_services.PurchaseLedger->OldestUnpresented(m_product->Id());
    // Nothing to present still counts as done: the callback runs so that the caller can go on, and
    // the layer is never given an operation.
    if (!delivery) {
        if (onDone) onDone();
        co_return;
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (m_services.Coordinator && m_layer) m_services.Coordinator->TrackOperation(*m_layer, operation);
    bool gemsFirst = false;
    // The amounts come from the recorded delivery, not from m_product, so the player gets what was
    // delivered even if the product has changed since Init.
    Rewards::RewardList rewards = BuildRewards(delivery->Gems, delivery->RewardsData, gemsFirst);
    Rewards::RewardCallbackData callbacks;
    // The callback holds a scene reference instead of a bare this and asks it anew each time,
    // because the item may be gone while the hand-out is still running. With gems first, index 0
    // is skipped and index 1 becomes container 0; without gems, index 0 is container 0.
    callbacks.OnVisualizeRewardIndex = [self, gemsFirst](int32_t index) {
        BundleShopItem* item = self.Get();
        if (item == nullptr) return;
        if (gemsFirst && index == 0) return;
        item->PreShowPopup(gemsFirst ? index - 1 : index);
    };
    // Marked before the registration, whose local save then carries both.
    m_services.PurchaseLedger->MarkPresented(delivery->ReceiptId);
    // The error is held back so that the operation is finished after a failed hand-out as well;
    // otherwise the layer would go on waiting for it. The rethrow comes before onDone, so that
    // callback runs only after success.
    std::exception_ptr error;
    try {
        co_await m_services.RewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::Bundle, callbacks,
                                                           HANDOUT_RENDER_QUEUE, nullptr, true);
    } catch (...) {
        error = std::current_exception();
    }
    operation->MarkAsFinished();
    if (error) std::rethrow_exception(error);
    if (onDone) onDone();
}

// An item beyond the second one ends here with a warning only: with gems and three items, reward
// index 3 arrives as idx 2, and the hand-out goes on. A missing container does not keep the slot's
// particles from playing.
void BundleShopItem::PreShowPopup(int32_t idx) {
    if (idx < 0 || static_cast<size_t>(idx) >= m_rewardContainers.size()) {
        Engine::Debug::LogWarning("Reward container list is null when trying to pre show popup");
        return;
    }
    if (Engine::GameObject* container = m_rewardContainers[static_cast<size_t>(idx)].Get()) {
        container->SetActive(false);
    } else {
        Engine::Debug::LogWarning("Selected rewards container is null when trying to pre show popup");
    }
    if (static_cast<size_t>(idx) >= m_rewardParticleSystems.size()) {
        Engine::Debug::LogWarning("Particle system is null when trying to pre show popup");
        return;
    }
    for (auto& particles : m_rewardParticleSystems[static_cast<size_t>(idx)]) {
        Engine::ParticleSystem* system = particles.Get();
        if (system == nullptr) continue;
        system->Stop();
        // Cleared between stop and play, so that the new burst starts without particles left from
        // an earlier one.
        system->Clear();
        system->Play();
    }
}

// Reads the price from the product, so it does nothing before Init. An empty price is shown as the
// localized free text instead of a blank label.
void BundleShopItem::SetCustomGemLayout() {
    Engine::Widgets::Label* label = m_priceLabel.Get();
    if (label == nullptr || !m_product) return;
    label->SetText(m_product->Price().empty()
                       ? Frameworks::Localization::LocalizationAdapter().Get("Button-Free-For-Now")
                       : m_product->Price());
}

void BundleShopItem::SetRewardsRenderQDepth(int32_t depth) {
    if (Engine::Widgets::Panel* panel = m_rewardsPanel.Get()) {
        panel->SetDepth(depth);
        panel->SetStartingRenderQueue(depth);
    }
}

}  // namespace Brask::Tezra::Shop
