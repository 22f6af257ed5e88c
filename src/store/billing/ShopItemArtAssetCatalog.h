#pragma once
// The art templates of the shop items, one per product art id, as the game's content delivers
// them (component "Payment.ShopItemArtAssetCatalog"). The shop item widgets and the Payment
// Services Act confirmation take a product's art from it.
//
// Main thread only.

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "player/config/TuningRecords.h"

namespace Brask::Tezra::Payment {

struct ShopItemArtAssetEntry {
    Configuration::ProductArtId Key = Configuration::ProductArtId::PileOfGems;
    Engine::Ref<Engine::GameObject> Asset;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("Key", s.Key);
        v("Asset", s.Asset);
    }
};

class ShopItemArtAssetCatalog : public Engine::Behaviour {
public:
    // The template of the first entry with that key; none (with the error "Could not find entry for
    // ProductArtId: " and the id's name) when no entry has it.
    Engine::GameObject* GetAssetByProductArtId(Configuration::ProductArtId id) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_assetEntries", s.m_assetEntries);
    }

    std::vector<ShopItemArtAssetEntry> m_assetEntries;
};

// Registers the billing subsystem's scene components by name.
void RegisterBillingSceneComponents();

}  // namespace Brask::Tezra::Payment
