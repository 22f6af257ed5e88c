#pragma once
// The eagle shop's items: the stock rules of an item (a season cap and a lifetime cap, a maximum
// below 1 meaning no cap of that kind), the tile that shows an item with its price, stock, owned
// and sold-out states, and the confirmation popup that buys it with eagle coins and hands the
// reward out.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/helpers/CappedCounterLabel.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardData.h"
#include "runtime/tasks/Task.h"
#include "store/billing/DirurEzorController.h"
#include "store/shop/GUIPriceLabel.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/VisualBirdFlock.h"

namespace Engine::Widgets {
class ScrollView;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}
namespace Brask::Tezra::Commons::Persistence::PersistentData {
class PersistentDirurEzorData;
}

namespace Brask::Tezra::ScoreTournament {

class IEagleShopFetch;
using AQB::DirurEzor::DirurEzorItem;

// An item with a season or a lifetime cap.
bool HasLimitedStock(const DirurEzorItem& item);
// The season cap decides the stock: it exists, and there is no lifetime cap or fewer are left of
// the season's than of the lifetime's.
bool UseSeasonPurchaseCap(const DirurEzorItem& item);
// (remaining, maximum) of the deciding cap.
std::pair<int32_t, int32_t> GetItemStockInfo(const DirurEzorItem& item);

// The player owns a costume reward whose part the inventory lists, and an avatar reward whose
// identifier the eagle shop's data lists as bought; any other reward never. Without an inventory
// or data nothing is owned.
bool IsDirurEzorRewardOwned(const Rewards::RewardPtr& reward, Costumes::IReadOnlyCostumeInventoryController* costumes,
                            const Commons::Persistence::PersistentData::PersistentDirurEzorData* shopData);
// False only for a costume whose set is not released yet (known without an inventory).
bool IsDirurEzorRewardReleased(const Rewards::RewardPtr& reward,
                               Costumes::IReadOnlyCostumeInventoryController* costumes);

// The advisor bird's line: the localised text, how long it shows, and which character says it.
using AdvisorSayDelegate =
    std::function<void(const std::string& localizedText, float seconds, const std::string& character)>;

class GUIDirurEzorItem final : public KXBehaviour {
public:
    static constexpr const char* ALREADY_OWNED_KEY = "Daily-Score-Challenge-Owned";
    static constexpr const char* SOLD_OUT_KEY = "Event-Shop-Label-SoldOut";
    static constexpr const char* AdvisorCharacter = "Aquilor";

    // What the confirmation popup is opened with.
    struct ConfirmationRequest {
        int32_t Cost = 0;
        Rewards::RewardPtr Reward;
        int32_t ItemId = 0;
        // The tile's own step after a purchase.
        std::function<void()> PurchaseDone;
    };
    struct Services {
        // True when the player owns the reward (a costume part owned, an avatar bought).
        std::function<bool(const Rewards::RewardPtr&)> IsOwned;
        // Puts the reward's art under the parent; the object made, or null.
        std::function<Engine::GameObject*(const Rewards::RewardPtr&, Engine::Transform* parent)> CreateArt;
        std::function<std::string(const std::string& key)> Text;
        AdvisorSayDelegate AdvisorSay;
        // Shows the confirmation popup; `exited` runs once the popup has gone.
        std::function<void(ConfirmationRequest request, std::function<void()> exited)> ShowConfirmation;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // `item` is the shop's own object: a purchase counts on it in place.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<DirurEzorItem> item,
              Engine::Widgets::ScrollView* shopScrollView);
    std::shared_ptr<UI::UIOperation> OnClicked();
    void PurchaseDone();
    void CheckItemInventory();
    bool IsOwned() const;
    void SetStockInfo();
    void SetUnavailableArtState();

    const std::shared_ptr<DirurEzorItem>& Item() const noexcept { return m_item; }
    bool IsGreyed() const noexcept { return m_greyed; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_priceLabel", s.m_priceLabel);
        v("m_stockLabel", s.m_stockLabel);
        v("m_itemParent", s.m_itemParent);
        v("m_animatedButton", s.m_animatedButton);
        v("m_purchasedObject", s.m_purchasedObject);
        v("m_soldOutLabel", s.m_soldOutLabel);
        v("m_purchasedColor", s.m_purchasedColor);
        v("m_purchasedDarkBackgroundColor", s.m_purchasedDarkBackgroundColor);
        v("m_purchasedLightBackgroundColor", s.m_purchasedLightBackgroundColor);
        v("m_purchasedLightBackgroundSprites", s.m_purchasedLightBackgroundSprites);
        v("m_purchasedDarkBackgroundSprites", s.m_purchasedDarkBackgroundSprites);
    }
    Engine::Ref<Shops::UI::GUIPriceLabel> m_priceLabel;
    Engine::Ref<Commons::UI::CappedCounterLabel> m_stockLabel;
    Engine::Ref<Engine::Transform> m_itemParent;
    Engine::Ref<UI::GUI::AnimatedButton> m_animatedButton;
    Engine::Ref<Engine::GameObject> m_purchasedObject;
    Engine::Ref<Engine::GameObject> m_soldOutLabel;
    Engine::Color m_purchasedColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color m_purchasedDarkBackgroundColor{0.3f, 0.3f, 0.3f, 1.0f};
    Engine::Color m_purchasedLightBackgroundColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_purchasedLightBackgroundSprites;
    std::vector<Engine::Ref<Engine::Widgets::Sprite>> m_purchasedDarkBackgroundSprites;

private:
    void ResolveServices();
    void Say(const std::string& key);
    // The greyed look of the sprites under `root`: tinted but the shadows, the glows hidden.
    void GreySprites(Engine::GameObject* root);

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<DirurEzorItem> m_item;
    Engine::Ref<Engine::GameObject> m_container;
    std::shared_ptr<UI::AsyncOperation> m_asyncOperation;
    bool m_greyed = false;
};

// The header and message keys of the popup for a reward type; both empty for a type without texts.
// A costume's texts come from its set and are not listed.
struct DirurEzorRewardTexts {
    std::string Header;
    std::string Message;
    // The chest header's rarity key, formatted into the header.
    std::string Rarity;
};
DirurEzorRewardTexts RewardTextsFor(Rewards::RewardModels::RewardType type);

// What the popup shows of a costume: its set's localised name and description, the set's
// bird-power icon and the part's score multiplier.
struct DirurEzorCostumeTexts {
    std::string Name;
    std::string Description;
    std::string PowerIcon;
    float ScoreMultiplier = 1.0f;
};

class GUIDirurEzorConfirmationPopup final : public UI::GUIPopup {
public:
    static constexpr const char* BirdMissingKey = "Feat-Unlock-Bird";
    static constexpr const char* CantAffordKey = "Daily-Score-Challenge-Shop-Cant-Afford";
    static constexpr const char* BirdMissingCharacter = "DarEzid";

    static constexpr const char* TemplatePath = "UI/DailyScoreChallenge/GUIDirurEzorConfirmationPopup";
    struct InitContext final : UI::GUIPopup::InitContextBase {
        int32_t Cost = 0;
        Rewards::RewardPtr Reward;
        Engine::Ref<Engine::Transform> SpawnPos;
        int32_t ItemId = 0;
        std::function<void()> PurchaseDone;
    };
    struct Services {
        std::shared_ptr<IEagleShopFetch> Shop;
        // Shows the connecting popup while it checks, silently; true when online.
        std::function<Runtime::Task<bool>()> TestConnection;
        // For a costume whose bird the player has no card of yet: the bird's localised name.
        std::function<std::optional<std::string>(const Rewards::RewardPtr&)> MissingCostumeBird;
        // Puts the art of a reward that is no costume under the parent; the object made, or null.
        std::function<Engine::GameObject*(const Rewards::RewardPtr&, Engine::Transform* parent)> CreateArt;
        // A costume reward's texts; none when the costumes are not known.
        std::function<std::optional<DirurEzorCostumeTexts>(const Rewards::RewardPtr&)> CostumeTexts;
        // The eagle coins on the backend player record.
        std::function<int32_t()> EagleCoins;
        // The eagle coin bar counts from `from` to `to`; done when it has.
        std::function<Runtime::Task<void>(int32_t from, int32_t to)> AnimateEagleCoinBar;
        // Sends the spend to the event bus (type AquilorShop, currency AquilorCoins, the item id).
        std::function<void(int32_t delta, int32_t itemId)> ReportSpend;
        // Builds the reward from its data with source AquilorShop, hands it out, then syncs the player
        // data with the cloud.
        std::function<Runtime::Task<void>(Rewards::RewardData data)> GiveReward;
        std::function<void()> PlayPurchaseVisuals;
        std::function<std::string(const std::string& key)> Text;
        std::function<std::string(const std::string& key, const std::vector<std::string>& arguments)> Format;
        AdvisorSayDelegate AdvisorSay;
        // Closes the popup; done when it has gone. Its own close after the tween by default.
        std::function<Runtime::Task<void>()> Close;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part: the price, the texts and the buy button.
    void Setup(std::shared_ptr<InitContext> context);
    // Checks the connection, the costume's bird and the coins, then buys.
    Runtime::Task<void> OnBuyClickedAsync();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_priceLabel", s.m_priceLabel);
        v("m_headerLabel", s.m_headerLabel);
        v("m_topMessageLabel", s.m_topMessageLabel);
        v("m_buyButton", s.m_buyButton);
        v("m_itemParent", s.m_itemParent);
        v("m_purchaseParticles", s.m_purchaseParticles);
        v("m_birdFlock", s.m_birdFlock);
        v("m_flockpowerContainer", s.m_flockpowerContainer);
        v("m_score", s.m_score);
        v("m_flockpowerSprite", s.m_flockpowerSprite);
    }
    Engine::Ref<Shops::UI::GUIPriceLabel> m_priceLabel;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_topMessageLabel;
    Engine::Ref<UI::GUI::AnimatedButton> m_buyButton;
    Engine::Ref<Engine::Transform> m_itemParent;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_purchaseParticles;
    Engine::Ref<UI::VisualBirdFlock> m_birdFlock;
    Engine::Ref<Engine::GameObject> m_flockpowerContainer;
    Engine::Ref<Engine::Widgets::Label> m_score;
    Engine::Ref<Engine::Widgets::Sprite> m_flockpowerSprite;

private:
    Runtime::Task<void> PurchaseAsync();
    // The costume's bird from the flock, or the reward's art under the item parent.
    void ShowReward();
    void ResolveServices();
    void Say(const std::string& text, float seconds, const std::string& character);

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    // The shown reward: the costume's bird or the reward's art.
    Engine::Ref<Engine::GameObject> m_container;
};

}  // namespace Brask::Tezra::ScoreTournament
