/*
 * Fills a card with a product's art and up to two reward arts with their amounts, replacing what
 * an earlier call put there. SpawnItemArt turns the product's reward data into reward objects,
 * asks Builder for the function that makes their art, and lets Place hang each result in its
 * container. The objects it creates are noted in m_spawned, which the next call destroys first, so
 * one card can be filled repeatedly. SetRenderQDepth works apart from this and touches only the
 * card's own panels.
 */
#include "store/shop/GUISimplifiedShopItem.h"

#include <memory>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/screens/RewardArt.h"
#include "store/billing/ShopItemArtAssetCatalog.h"

namespace Brask::Tezra::Shop {

namespace {

void Place(Engine::GameObject* object, Engine::Transform* parent) {
    if (object == nullptr) return;
    object->Transform()->SetParent(parent, false);
    object->Transform()->SetLocalPosition({});
}

}  // namespace

// A builder that was set wins over the located one. The located service must really be a
// RewardArt, since the call below needs that class; otherwise an empty function is returned, which
// SpawnItemArt tests before calling.
GUISimplifiedShopItem::RewardArtBuilder GUISimplifiedShopItem::Builder() const {
    if (m_rewardArtBuilder) return m_rewardArtBuilder;
    auto art = std::dynamic_pointer_cast<Rewards::Screens::RewardArt>(
        ::ServiceLocator<Rewards::Screens::IRewardArt>::Service());
    if (!art) return {};
    // Captures the shared pointer, so the art service lives as long as the returned builder.
    return [art](const Rewards::RewardPtr& reward) {
        return art->CreateRewardArt(
            reward, Rewards::Size::Medium, 0,
            Rewards::RewardDisplayContext(std::nullopt, false, false, "", Rewards::RewardModels::RewardSource::Empty));
    };
}

void GUISimplifiedShopItem::SpawnItemArt(const Store::PaymentProduct& product) {
    for (const auto& spawned : m_spawned)
        if (Engine::GameObject* object = spawned.Get()) Engine::Object::Destroy(object);
    m_spawned.clear();
    m_shownRewards.clear();

    // Product art is optional: without a catalog, a parent or an asset for the ArtId, the card
    // goes on to its rewards.
    Payment::ShopItemArtAssetCatalog* catalog = m_shopItemArtAssetCatalog.Get();
    if (catalog != nullptr && m_bundleItemParent.Get() != nullptr) {
        if (Engine::GameObject* art = catalog->GetAssetByProductArtId(product.ArtId)) {
            Engine::GameObject* spawned = Engine::Object::Instantiate(art, m_bundleItemParent.Get(), false);
            spawned->Transform()->SetLocalPosition({});
            m_spawned.emplace_back(spawned);
        }
    }

    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    // Returning here leaves the product art in place and ShownRewards empty.
    if (!factory || !product.RewardsData) {
        Engine::Debug::LogError("[GUISimplifiedShopItem] " + product.Id() + " shows no rewards without " +
                                (factory ? "rewards" : "the reward factory"));
        return;
    }
    std::vector<Rewards::RewardData> data;
    for (const auto& entry : *product.RewardsData) data.push_back(Rewards::ToRewardData(entry));
    for (Rewards::RewardPtr& reward : factory->CreateRewards(data, Rewards::RewardModels::RewardSource::Bundle)) {
        // Only non-null rewards count towards the two: from null, A, B, C the card keeps A and B
        // and stops at C.
        if (m_shownRewards.size() == 2) break;
        if (reward) m_shownRewards.push_back(std::move(reward));
    }
    if (m_shownRewards.size() < 2)
        Engine::Debug::LogError("[GUISimplifiedShopItem] " + product.Id() + " has " +
                                std::to_string(m_shownRewards.size()) + " of the two rewards the card shows");

    const RewardArtBuilder build = Builder();
    const Engine::Ref<Engine::Transform> containers[] = {m_firstRewardArtContainer, m_secondRewardArtContainer};
    const Engine::Ref<Engine::Widgets::Label> labels[] = {m_firstRewardLabel, m_secondRewardLabel};
    for (size_t i = 0; i < m_shownRewards.size(); ++i) {
        const Rewards::RewardPtr& reward = m_shownRewards[i];
        // The amount is set before the art is tried, so it shows even with no builder or
        // container.
        if (Engine::Widgets::Label* label = labels[i].Get()) label->SetText(std::to_string(reward->Amount()));
        if (!build || containers[i].Get() == nullptr) continue;
        Engine::GameObject* art = build(reward);
        Place(art, containers[i].Get());
        if (art != nullptr) m_spawned.emplace_back(art);
    }
}

void GUISimplifiedShopItem::SetRenderQDepth(int32_t depth) {
    if (Engine::Widgets::Panel* panel = m_uiPanel.Get()) panel->SetDepth(depth);
    for (const auto& rewardPanel : m_rewardsPanels) {
        Engine::Widgets::Panel* panel = rewardPanel.Get();
        if (panel == nullptr) continue;
        panel->SetDepth(depth + ADDITIONAL_REWARD_OFFSET);
        panel->SetStartingRenderQueue(depth + ADDITIONAL_REWARD_OFFSET);
    }
}

}  // namespace Brask::Tezra::Shop
