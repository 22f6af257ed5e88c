/*
 * Draws one eagle shop tile and runs the confirmation popup that sells its item, on top of free
 * functions that settle stock, ownership and release. A click on the tile opens the popup with the
 * item's price, reward and id. The popup checks connection, bird and balance, buys, hands out the
 * reward, then calls back so the tile raises its counts and redraws. Both reach the rest of the
 * game through tables of callbacks, whose empty entries are filled from the service locator during
 * set-up. The tile's click operation stays unfinished while the popup is up, so each way out has
 * to finish it.
 */
#include "competitive/bootcamp/DailyScoreChallengeShopItem.h"

#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/EagleShopFetch.h"
#include "engine/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "player/controller/PlayerController.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "ui/widgets/RewardIcons.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/screens/HandoutServices.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "server/client/status/IConnectionChecker.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/components/ResourceInventoryBarProvider.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::ScoreTournament {

using Rewards::RewardModels::RewardType;

// A maximum below 1 means no cap, so 0 and negative values count as unlimited. GetItemStockInfo
// relies on this being asked first: with neither cap set its numbers mean nothing.
bool HasLimitedStock(const DirurEzorItem& item) {
    return item.MaxSeasonPurchaseCount >= 1 || item.MaxLifeTimePurchaseCount >= 1;
}

// Picks the cap that leaves fewer purchases. With 2 of 5 bought this season and 8 of 10 in a
// lifetime, 3 and 2 are left, so the lifetime cap applies.
bool UseSeasonPurchaseCap(const DirurEzorItem& item) {
    if (item.MaxSeasonPurchaseCount < 1) return false;
    // A lifetime maximum below 1 is no cap, negative ones included.
    if (item.MaxLifeTimePurchaseCount < 1) return true;
    // Strictly less, so when both caps leave the same number the lifetime one is shown.
    return item.MaxSeasonPurchaseCount - item.SeasonPurchaseCount <
           item.MaxLifeTimePurchaseCount - item.LifeTimePurchaseCount;
}

// Returns what is left and the maximum it is counted against, both from the same cap. In the case
// of 2 of 5 this season and 8 of 10 in a lifetime the result is {2, 10}. The first number is not
// clamped, so it drops below zero when the count exceeds the maximum; callers test for greater
// than zero.
std::pair<int32_t, int32_t> GetItemStockInfo(const DirurEzorItem& item) {
    if (UseSeasonPurchaseCap(item))
        return {item.MaxSeasonPurchaseCount - item.SeasonPurchaseCount, item.MaxSeasonPurchaseCount};
    return {item.MaxLifeTimePurchaseCount - item.LifeTimePurchaseCount, item.MaxLifeTimePurchaseCount};
}

// Only costumes and avatars can be owned; any other reward type stays buyable until its stock runs
// out. A missing inventory or missing shop data reads as not owned, so callers may pass null for
// either.
bool IsDirurEzorRewardOwned(const Rewards::RewardPtr& reward, Costumes::IReadOnlyCostumeInventoryController* costumes,
                            const Commons::Persistence::PersistentData::PersistentDirurEzorData* shopData) {
    if (!reward) return false;
    if (reward->RewardType() == RewardType::Costume) {
        // The type value and the interface are checked separately: a reward that says Costume but
        // lacks the costume interface ends as not owned instead of being dereferenced.
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        return costume && costumes && costumes->IsPartOwned(costume->CostumePartId());
    }
    if (reward->RewardType() == RewardType::Avatar) {
        const auto* avatar = dynamic_cast<const Rewards::IRewardWithIdentifier*>(reward.get());
        return avatar && shopData && shopData->HasPurchasedAvatar(avatar->Identifier());
    }
    return false;
}

// Answers true whenever there is nothing to ask: no reward, another reward type, or no costume
// inventory. Only a costume whose set the inventory reports as unreleased gives false.
bool IsDirurEzorRewardReleased(const Rewards::RewardPtr& reward,
                               Costumes::IReadOnlyCostumeInventoryController* costumes) {
    if (!reward || reward->RewardType() != RewardType::Costume || !costumes) return true;
    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
    return !costume || costumes->IsSetReleased(costume->CostumePartId().SetId);
}

namespace {

// Uses the classic locale so the decimal separator is a point whatever the global locale is.
// Trailing zeros are not printed: 1.5f gives "1.5" and 2.0f gives "2".
std::string ScoreMultiplierText(float multiplier) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << multiplier;
    return text.str();
}

std::string LocalizedText(const std::string& key) {
    return Frameworks::Localization::LocalizationStore::Get(key, true);
}

// Drops the message silently when there is no UI core or no advisor, so callers need no check of
// their own.
void AdvisorSays(const std::string& text, float seconds, const std::string& character) {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor) advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right, character);
}

// The reward built with source AquilorShop and handed out, then the player data synced.
Runtime::Task<void> GiveShopRewardAsync(Rewards::RewardData data) {
    auto factories = ::ServiceLocator<Rewards::IRewardFactoryProvider>::Service();
    auto systems = ::ServiceLocator<Rewards::IRewardSystemProvider>::Service();
    std::shared_ptr<Rewards::IRewardFactory> factory = factories ? factories->Get() : nullptr;
    std::shared_ptr<Rewards::IRewardSystem> system = systems ? systems->Get() : nullptr;
    // Both services are needed before anything is created. The exception reaches whoever awaits
    // this task, which in the popup is PurchaseAsync, after the coins have been spent.
    if (!factory || !system) {
        const std::string message = "No reward factory or reward system is set.";
        throw Runtime::InvalidOperationException(message);
    }
    Rewards::RewardPtr reward = factory->CreateReward(data, Rewards::RewardModels::RewardSource::AquilorShop);
    Rewards::RewardList rewards;
    rewards.push_back(std::move(reward));
    Runtime::Task<void> giving =
        system->GiveRewardsAsync(std::move(rewards), Rewards::RewardModels::RewardSource::AquilorShop,
                                 Rewards::RewardCallbackData(), -1, nullptr, true);
    co_await std::move(giving);
    // Runs after the reward has been given, so that the synchronised data includes it. Without a
    // sync service the reward still stands and the step is skipped.
    std::shared_ptr<Player::IPlayerDataCloudSync> sync = ::ServiceLocator<Player::IPlayerDataCloudSync>::Service();
    if (sync) co_await sync->SynchronizeWithCloudAsync();
}

}  // namespace

// ---- tile ----

GUIDirurEzorItem::Services GUIDirurEzorItem::Services::FromServiceLocator() {
    // Most callbacks look their services up when called, not when the table is built, so a service
    // registered later is still found. Nothing in the table keeps a service alive.
    Services services;
    services.IsOwned = [](const Rewards::RewardPtr& reward) {
        auto costumes = ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service();
        auto playerData = ::ServiceLocator<Player::PlayerDataController>::Service();
        auto shopData = playerData ? playerData->GetDirurEzorData() : nullptr;
        return IsDirurEzorRewardOwned(reward, costumes.get(), shopData.get());
    };
    services.CreateArt = [](const Rewards::RewardPtr& reward, Engine::Transform* parent) -> Engine::GameObject* {
        auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        if (!art || !reward) return nullptr;
        // Costumes get their own container whatever their amount. For the rest the amount decides:
        // 1 or less shows plain art without a number, 2 or more shows the number beside it.
        const Rewards::RewardContainerType type =
            reward->RewardType() == RewardType::Costume ? Rewards::RewardContainerType::WithArtAndTopLeftSideNumber
            : reward->Amount() <= 1                     ? Rewards::RewardContainerType::WithArtNoCollider
                                                        : Rewards::RewardContainerType::WithArtAndSmallSideNumber;
        Engine::GameObject* container =
            art->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium, type, -1, "");
        if (container && parent) container->Transform()->SetParent(parent, false);
        return container;
    };
    services.Text = LocalizedText;
    services.AdvisorSay = AdvisorSays;
    services.ShowConfirmation = [](ConfirmationRequest request, std::function<void()> exited) {
        std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
        UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        GUIDirurEzorConfirmationPopup* popup = nullptr;
        if (stack) {
            auto context = std::make_shared<GUIDirurEzorConfirmationPopup::InitContext>();
            context->Cost = request.Cost;
            context->Reward = std::move(request.Reward);
            context->ItemId = request.ItemId;
            context->PurchaseDone = std::move(request.PurchaseDone);
            // A throwing template load is logged and leaves popup null, so it ends in the same
            // branch as a missing popup stack.
            try {
                popup = stack->ShowTemplate<GUIDirurEzorConfirmationPopup>(GUIDirurEzorConfirmationPopup::TemplatePath,
                                                                           std::move(context));
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("[GUIDirurEzorItem] The confirmation popup failed: ") +
                                        error.what());
            }
        }
        if (!popup) {
            Engine::Debug::LogError("[GUIDirurEzorItem] No confirmation popup: the item cannot be bought.");
            // The caller's operation is finished by this callback. Without the call here the tile
            // would wait for a popup that never opened.
            if (exited) exited();
            return;
        }
        // The tile's press ends once the popup has gone, however it goes.
        popup->Exited.Add(
            [exited] {
                if (exited) exited();
            },
            true);
    };
    return services;
}

// Fills only the empty entries, so callbacks set beforehand win over the located ones. Running it
// again changes nothing that is already set.
void GUIDirurEzorItem::ResolveServices() {
    Services located = Services::FromServiceLocator();
    if (!m_services.IsOwned) m_services.IsOwned = std::move(located.IsOwned);
    if (!m_services.CreateArt) m_services.CreateArt = std::move(located.CreateArt);
    if (!m_services.Text) m_services.Text = std::move(located.Text);
    if (!m_services.AdvisorSay) m_services.AdvisorSay = std::move(located.AdvisorSay);
    if (!m_services.ShowConfirmation) m_services.ShowConfirmation = std::move(located.ShowConfirmation);
}

// Sets up the tile in a fixed order: services first, then price, art and click handler, and the
// ownership and stock state last. Without an item it returns early and the tile has no price, art
// or click handler.
void GUIDirurEzorItem::Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<DirurEzorItem> item,
                            Engine::Widgets::ScrollView* shopScrollView) {
    ResolveServices();
    m_layer = std::move(layer);
    m_item = std::move(item);
    if (!m_item) return;
    if (Shops::UI::GUIPriceLabel* price = m_priceLabel.Get()) {
        // Eagle coins are not in the wallet; the label reads them from its balance source.
        price->Init(m_item->Price, nullptr, Shops::UI::CurrencyType::EagleCoins, true, true);
    }
    if (m_services.CreateArt && m_item->Reward) {
        // Avatar art sits 15 units higher. The move is relative to the parent's current position,
        // so it counts on Init running once per tile: y 0 becomes 15, and another run would add 15
        // more.
        if (m_item->Reward->RewardType() == RewardType::Avatar && m_itemParent)
            m_itemParent->SetLocalPosition(m_itemParent->LocalPosition() + Engine::Vector3{0.0f, 15.0f, 0.0f});
        m_container = Engine::Ref<Engine::GameObject>(m_services.CreateArt(m_item->Reward, m_itemParent.Get()));
    }
    if (UI::GUI::AnimatedButton* button = m_animatedButton.Get()) {
        // The delegate holds a scene reference instead of a raw pointer, because the button may
        // call it after the tile is destroyed. It then returns a finished operation, so the
        // interaction layer is not left waiting.
        const Engine::Ref<GUIDirurEzorItem> self(this);
        UI::UIHelper::SetClickDelegate(m_layer, button, [self]() -> std::shared_ptr<UI::UIOperation> {
            if (!self) return std::make_shared<UI::FinishedOperation>();
            return self->OnClicked();
        });
        button->SetScrollParent(shopScrollView);
    }
    // Has to come after CreateArt: greying walks the children of the item parent, and art added
    // later would keep its normal colours.
    CheckItemInventory();
}

// Asks the service each time instead of caching the answer, so a purchase shows up at the next
// call. A missing item, reward or callback counts as not owned.
bool GUIDirurEzorItem::IsOwned() const {
    return m_item && m_item->Reward && m_services.IsOwned && m_services.IsOwned(m_item->Reward);
}

// Brings the tile into one of three states: owned, sold out or buyable. It runs at Init and again
// after a purchase. Ownership goes first, so an owned item shows as purchased even if its stock
// has run out too.
void GUIDirurEzorItem::CheckItemInventory() {
    const bool owned = IsOwned();
    if (m_purchasedObject) m_purchasedObject->SetActive(owned);
    if (m_priceLabel) m_priceLabel->GameObject()->SetActive(!owned);
    // Cleared in both branches; SetStockInfo switches it back on when the remaining stock is zero.
    if (m_soldOutLabel) m_soldOutLabel->SetActive(false);
    if (!owned) {
        SetStockInfo();
    } else {
        SetUnavailableArtState();
        if (m_stockLabel) m_stockLabel->Hide();
    }
}

// Called for items that are not owned. Unlimited items show no stock label, limited ones show what
// is left, and at zero or below the sold-out label replaces the price. With a maximum of 3, two
// purchases show 1 of 3 and the third one sells it out.
void GUIDirurEzorItem::SetStockInfo() {
    if (!m_item || !HasLimitedStock(*m_item)) {
        if (m_stockLabel) m_stockLabel->Hide();
        return;
    }
    const auto [remaining, maximum] = GetItemStockInfo(*m_item);
    if (remaining > 0) {
        if (m_stockLabel) m_stockLabel->Show(remaining, maximum);
        return;
    }
    if (m_stockLabel) m_stockLabel->Hide();
    if (m_soldOutLabel) m_soldOutLabel->SetActive(true);
    if (m_priceLabel) m_priceLabel->GameObject()->SetActive(false);
    SetUnavailableArtState();
}

// Shared by the owned and the sold-out state. The backgrounds have their own two colours and are
// greyed even when there is no item parent; the art below the parent takes the purchased colour.
void GUIDirurEzorItem::SetUnavailableArtState() {
    m_greyed = true;
    for (const auto& sprite : m_purchasedDarkBackgroundSprites)
        if (sprite) sprite->SetColor(m_purchasedDarkBackgroundColor);
    for (const auto& sprite : m_purchasedLightBackgroundSprites)
        if (sprite) sprite->SetColor(m_purchasedLightBackgroundColor);
    Engine::Transform* parent = m_itemParent.Get();
    if (!parent) return;
    std::vector<Engine::Widgets::Label*> labels =
        parent->GameObject()->GetComponentsInChildren<Engine::Widgets::Label>(true);
    // Only the first label found is recoloured; any further labels keep their colour.
    if (!labels.empty()) labels.front()->SetColor(m_purchasedColor);
    GreySprites(parent->GameObject());
    // An avatar's frame arrives later; its sprites are greyed again once it has.
    for (Profile::GUIPhotoOrAvatarWidget* avatar :
         parent->GameObject()->GetComponentsInChildren<Profile::GUIPhotoOrAvatarWidget>(true)) {
        // Both references are checked when the frame arrives, since the tile or the avatar widget
        // may be gone by then. The assignment replaces any handler set before, so greying twice
        // does not stack handlers.
        const Engine::Ref<GUIDirurEzorItem> self(this);
        const Engine::Ref<Profile::GUIPhotoOrAvatarWidget> widget(avatar);
        avatar->OnFrameSet = [self, widget] {
            if (self && widget) self->GreySprites(widget->GameObject());
        };
    }
}

// Tints every sprite below the root except those on objects named "Shadow", and switches objects
// named "Glow" off. The object names in the art prefabs therefore matter: renaming either one
// changes how a greyed tile looks.
void GUIDirurEzorItem::GreySprites(Engine::GameObject* root) {
    for (Engine::Widgets::Sprite* sprite : root->GetComponentsInChildren<Engine::Widgets::Sprite>(true)) {
        const std::string& name = sprite->GameObject()->Name();
        if (name != "Shadow") sprite->SetColor(m_purchasedColor);
        if (name == "Glow") sprite->GameObject()->SetActive(false);
    }
}

// Falls back to the raw key when no text callback is set, so the advisor still says something.
void GUIDirurEzorItem::Say(const std::string& key) {
    if (m_services.AdvisorSay)
        m_services.AdvisorSay(m_services.Text ? m_services.Text(key) : key, 3.0f, AdvisorCharacter);
}

// Decides in the order owned, in stock, sold out. The first and last let the advisor speak and
// return a finished operation; the middle one opens the popup and returns an operation that stays
// open until the purchase or the popup's exit finishes it.
std::shared_ptr<UI::UIOperation> GUIDirurEzorItem::OnClicked() {
    if (IsOwned()) {
        Say(ALREADY_OWNED_KEY);
        return std::make_shared<UI::FinishedOperation>();
    }
    if (m_item && (!HasLimitedStock(*m_item) || GetItemStockInfo(*m_item).first > 0)) {
        if (!m_services.ShowConfirmation) {
            Engine::Debug::LogError("[GUIDirurEzorItem] No confirmation popup: the item cannot be bought.");
            return std::make_shared<UI::FinishedOperation>();
        }
        // Created before the popup is shown, because ShowConfirmation may call the exit callback
        // at once when no popup can be opened. The operation returned below is then already
        // finished.
        m_asyncOperation = std::make_shared<UI::AsyncOperation>();
        const Engine::Ref<GUIDirurEzorItem> self(this);
        ConfirmationRequest request;
        request.Cost = m_item->Price;
        request.Reward = m_item->Reward;
        request.ItemId = m_item->ItemId;
        // Goes through the scene reference because the purchase spans several awaits, during which
        // the tile may be destroyed. The purchase then completes without a tile to update.
        request.PurchaseDone = [self] {
            if (self) self->PurchaseDone();
        };
        // The exit callback captures this shared pointer, not the tile, so the operation can be
        // finished even if the tile is destroyed while the popup is open.
        std::shared_ptr<UI::AsyncOperation> operation = m_asyncOperation;
        m_services.ShowConfirmation(std::move(request), [operation] { operation->MarkAsFinished(); });
        return operation;
    }
    Say(SOLD_OUT_KEY);
    return std::make_shared<UI::FinishedOperation>();
}

// Called by the popup once the purchase has succeeded and the reward has been given, so the
// ownership check below runs against the data after the purchase.
void GUIDirurEzorItem::PurchaseDone() {
    if (m_item) {
        // Both counts go up, whichever cap applies, so the choice between the caps stays right.
        // The shop is not fetched again: with 2 of 5 bought, the count becomes 3 and the label
        // shows 2 left. The counts have to rise before the state is refreshed.
        ++m_item->SeasonPurchaseCount;
        ++m_item->LifeTimePurchaseCount;
    }
    CheckItemInventory();
    // On a purchase the press ends here, while the popup is still closing; the popup's exit
    // callback later marks the same operation.
    if (m_asyncOperation) m_asyncOperation->MarkAsFinished();
}

// ---- confirmation popup ----

DirurEzorRewardTexts RewardTextsFor(RewardType type) {
    // The three strings are localization keys for header, message and rarity. A filled rarity
    // makes the header a format string: for PremiumGacha the text of "Rarity-Info-Rare" is
    // inserted into "Gacha-Name-Convention-Chest-Dynamic".
    switch (type) {
        case RewardType::HardCurrency:
            return {"HardCurrency", "", ""};
        case RewardType::Feathers:
            return {"Tokens-Gained-Popup-Title", "Loading-Tip18", ""};
        case RewardType::ArenaTicket:
            return {"Arena-Tickets-Title", "Arena-Tickets-Message", ""};
        case RewardType::BlackPearl:
            return {"Secondary-Currency-Name", "Start-Screen-Black-Pearls-Unlock", ""};
        case RewardType::Spell:
            return {"Daily-Quest-UseASpell-Advisor-Message", "Daily-Score-Challenge-Shop-Spell", ""};
        case RewardType::PremiumGacha:
            return {"Gacha-Name-Convention-Chest-Dynamic", "Daily-Score-Challenge-Shop-Rare", "Rarity-Info-Rare"};
        case RewardType::LegendaryGacha:
            return {"Gacha-Name-Convention-Chest-Dynamic", "Daily-Score-Challenge-Shop-Legendary",
                    "Rarity-Info-Legendary"};
        case RewardType::FreeGacha:
            return {"Gacha-Name-Convention-Chest-Dynamic", "Daily-Score-Challenge-Shop-Common", "Rarity-Info-Common"};
        case RewardType::Avatar:
            return {"Unique-Avatar-Generic", "Unique-Avatar-Description", ""};
        case RewardType::RainbowFeathers:
            return {"Item-Rainbow-Feathers", "Item-Rainbow-Description", ""};
        case RewardType::TOFEntryTicket:
            return {"TOF-Entry-Ticket-Name", "TOFEntryTicket-Description", ""};
        // A type without an entry gets three empty keys, which leaves the popup's header and
        // message blank. Costumes end here too, but Setup takes their texts from CostumeTexts.
        default:
            return {};
    }
}

// The shop is looked up right here, while the callbacks look their services up when called.
// PlayPurchaseVisuals and Close stay empty because they need a particular popup; ResolveServices
// adds them.
GUIDirurEzorConfirmationPopup::Services GUIDirurEzorConfirmationPopup::Services::FromServiceLocator() {
    Services services;
    services.Shop = ::ServiceLocator<IEagleShopFetch>::Service();
    services.TestConnection = []() -> Runtime::Task<bool> {
        auto checker = ::ServiceLocator<Online::IConnectionChecker>::Service();
        // No checker counts as no connection, which stops the purchase before any coins are spent.
        if (!checker) co_return false;
        auto popups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
        std::shared_ptr<UI::IConnectingPopup> connecting =
            popups
                ? popups->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection})
                : nullptr;
        const bool connected = co_await checker->CheckConnectionAsync(true, false, false);
        if (connecting) connecting->BackAfterTween();
        co_return connected;
    };
    // Returns the bird's name only when the player is known to lack it. An empty result means
    // either that the bird is there or that it cannot be told, and in both cases the purchase goes
    // on.
    services.MissingCostumeBird = [](const Rewards::RewardPtr& reward) -> std::optional<std::string> {
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        auto player = ::ServiceLocator<Player::PlayerController>::Service();
        if (!costume || !player) return std::nullopt;
        const std::string birdId = costume->CostumePartId().BirdId;
        if (player->GetCard(birdId)) return std::nullopt;
        auto birds = ::ServiceLocator<Flock::IBirdLocalization>::Service();
        // Without the localization service the bird's id itself is used as the text key.
        return LocalizedText(birds ? birds->GetNameLocaKeyForBird(birdId) : birdId);
    };
    services.CreateArt = [](const Rewards::RewardPtr& reward, Engine::Transform* parent) -> Engine::GameObject* {
        auto art = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
        if (!art || !reward) return nullptr;
        // Unlike the tile, the popup has no costume case here, because ShowReward shows costumes
        // on the bird flock and does not come this way.
        const Rewards::RewardContainerType type = reward->Amount() <= 1
                                                      ? Rewards::RewardContainerType::WithArt
                                                      : Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway;
        Engine::GameObject* container =
            art->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium, type, -1, "");
        if (container && parent) container->Transform()->SetParent(parent, false);
        return container;
    };
    // No result means the texts could not be found, and the popup then leaves header and message
    // empty. The icon and the multiplier are optional: without their services they keep their
    // default values.
    services.CostumeTexts = [](const Rewards::RewardPtr& reward) -> std::optional<DirurEzorCostumeTexts> {
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        auto controller = ::ServiceLocator<Costumes::ICostumeController>::Service();
        if (!costume || !controller) return std::nullopt;
        const Costumes::CostumePartId part = costume->CostumePartId();
        DirurEzorCostumeTexts texts;
        texts.Name = controller->GetLocalizedSetName(part.SetId, false);
        texts.Description = LocalizedText("SetDescription-" + part.SetId);
        if (auto icons = ::ServiceLocator<UI::IBirdPowerIconSpriteProvider>::Service())
            texts.PowerIcon = icons->GetSpriteNameForCostume(part.SetId);
        if (auto multipliers = ::ServiceLocator<Costumes::ICostumeControllerScoreMultiplier>::Service())
            texts.ScoreMultiplier = multipliers->GetScoreMultiplierForCostumePart(part, true);
        return texts;
    };
    services.EagleCoins = []() -> int32_t {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        // Without a backend player the balance reads as 0, so anything with a price above 0 is
        // refused as too expensive.
        return backend ? backend->GetEagleCoins() : 0;
    };
    services.AnimateEagleCoinBar = [](int32_t from, int32_t to) -> Runtime::Task<void> {
        auto bars = ::ServiceLocator<UI::Components::IResourceInventoryBarProvider>::Service();
        std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> bar = bars ? bars->Get("EagleCoin") : nullptr;
        if (!bar) co_return;
        co_await bar->UpdateWithAnimationAsync(from, to);
    };
    // The delta is negative for a spend. It travels in the hard currency field, and the currency
    // type is what marks it as eagle shop coins, so a listener has to read both.
    services.ReportSpend = [](int32_t delta, int32_t itemId) {
        auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
        if (!events) return;
        Player::InventoryChangeEventArgs change;
        change.HardCurrencyDelta = delta;
        change.Type = Player::InventoryChangeType::AquilorShop;
        change.CurrencyType = Player::InventoryChangeCurrencyType::AquilorCoins;
        change.Details = std::to_string(itemId);
        events->Send(change);
    };
    services.GiveReward = GiveShopRewardAsync;
    services.Text = LocalizedText;
    services.Format = [](const std::string& key, const std::vector<std::string>& arguments) {
        std::vector<Runtime::FormatArg> args(arguments.begin(), arguments.end());
        return Frameworks::Localization::LocalizationStore::Format(key, args);
    };
    services.AdvisorSay = AdvisorSays;
    return services;
}

// Fills only what has not been set, as the tile does, then adds the two defaults that act on this
// popup.
void GUIDirurEzorConfirmationPopup::ResolveServices() {
    Services located = Services::FromServiceLocator();
    // Generic because each entry has a different function or pointer type; it works for anything
    // that can be tested for empty and moved.
    auto fill = [](auto& mine, auto& theirs) {
        if (!mine) mine = std::move(theirs);
    };
    fill(m_services.Shop, located.Shop);
    fill(m_services.TestConnection, located.TestConnection);
    fill(m_services.MissingCostumeBird, located.MissingCostumeBird);
    fill(m_services.CostumeTexts, located.CostumeTexts);
    fill(m_services.CreateArt, located.CreateArt);
    fill(m_services.EagleCoins, located.EagleCoins);
    fill(m_services.AnimateEagleCoinBar, located.AnimateEagleCoinBar);
    fill(m_services.ReportSpend, located.ReportSpend);
    fill(m_services.GiveReward, located.GiveReward);
    fill(m_services.Text, located.Text);
    fill(m_services.Format, located.Format);
    fill(m_services.AdvisorSay, located.AdvisorSay);
    if (!m_services.PlayPurchaseVisuals) {
        const Engine::Ref<GUIDirurEzorConfirmationPopup> self(this);
        m_services.PlayPurchaseVisuals = [self] {
            if (!self) return;
            for (const auto& particles : self->m_purchaseParticles)
                if (particles) particles->Play();
            // The art disappears as the particles start. For costumes m_container is the bird
            // flock's object, so the bird is hidden in the same way.
            if (self->m_container) self->m_container->SetActive(false);
        };
    }
    if (!m_services.Close) {
        const Engine::Ref<GUIDirurEzorConfirmationPopup> self(this);
        m_services.Close = [self]() -> Runtime::Task<void> {
            if (!self) co_return;
            co_await self->BackAfterTweenAsync();
        };
    }
}

void GUIDirurEzorConfirmationPopup::Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context,
                                         UI::FullScreenPopupStack& popupStack,
                                         std::shared_ptr<UI::UICoordinator> coordinator) {
    // The cast comes before the base Init, so a wrong context throws before anything is set up. It
    // also gives a second owner, which stays usable after context has been moved into the base.
    auto own = std::dynamic_pointer_cast<InitContext>(context);
    if (!own) throw Runtime::ArgumentException("The eagle shop confirmation needs its own context.");
    UI::GUIPopup::Init(std::move(context), popupStack, std::move(coordinator));
    Setup(std::move(own));
}

// Fills the popup from the context: price, texts, art, then the buy button. Without a context it
// stops after the services and the button gets no handler.
void GUIDirurEzorConfirmationPopup::Setup(std::shared_ptr<InitContext> context) {
    ResolveServices();
    m_context = std::move(context);
    if (!m_context) return;
    if (Shops::UI::GUIPriceLabel* price = m_priceLabel.Get())
        price->Init(m_context->Cost, nullptr, Shops::UI::CurrencyType::EagleCoins, false, true);
    // Blanked first because the branches below may set nothing, for instance when costume texts
    // are missing or a reward type has no message. Otherwise the template's own text would stay
    // visible.
    if (m_headerLabel) m_headerLabel->SetText("");
    if (m_topMessageLabel) m_topMessageLabel->SetText("");
    if (m_flockpowerContainer) m_flockpowerContainer->SetActive(false);
    if (m_context->Reward && m_context->Reward->RewardType() == RewardType::Costume) {
        std::optional<DirurEzorCostumeTexts> costume =
            m_services.CostumeTexts ? m_services.CostumeTexts(m_context->Reward) : std::nullopt;
        if (costume) {
            if (m_headerLabel) m_headerLabel->SetText(costume->Name);
            if (m_topMessageLabel) m_topMessageLabel->SetText(costume->Description);
            if (m_flockpowerContainer) m_flockpowerContainer->SetActive(true);
            if (m_flockpowerSprite) m_flockpowerSprite->SetSpriteName(costume->PowerIcon);
            if (m_score) m_score->SetText(ScoreMultiplierText(costume->ScoreMultiplier));
        }
    } else if (m_context->Reward) {
        const DirurEzorRewardTexts texts = RewardTextsFor(m_context->Reward->RewardType());
        std::string header;
        // A rarity key turns the header into a format call; without one the header is plain text.
        // With neither key the header stays empty and no lookup is made.
        if (!texts.Rarity.empty()) header = m_services.Format(texts.Header, {m_services.Text(texts.Rarity)});
        else if (!texts.Header.empty()) header = m_services.Text(texts.Header);
        if (m_headerLabel) m_headerLabel->SetText(header);
        if (m_topMessageLabel && !texts.Message.empty()) m_topMessageLabel->SetText(m_services.Text(texts.Message));
    }
    ShowReward();
    if (UI::GUI::AnimatedButton* buy = m_buyButton.Get()) {
        const Engine::Ref<GUIDirurEzorConfirmationPopup> self(this);
        UI::UIHelper::SetClickAsyncDelegate(GetInteractionLayer(), buy, [self]() -> Runtime::Task<void> {
            if (!self) co_return;
            co_await self->OnBuyClickedAsync();
        });
    }
}

// Expects a context, which Setup has checked. Whatever is shown is kept in m_container, so that
// the purchase visuals can hide it.
void GUIDirurEzorConfirmationPopup::ShowReward() {
    const Rewards::RewardPtr& reward = m_context->Reward;
    if (!reward) return;
    if (reward->RewardType() == RewardType::Costume) {
        // The costume's own bird wearing it, as in the wardrobe.
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(reward.get());
        UI::VisualBirdFlock* flock = m_birdFlock.Get();
        if (!costume || !flock) return;
        const Costumes::CostumePartId part = costume->CostumePartId();
        flock->RemoveAllLoadersExcept(part.BirdId);
        flock->Init(3600, true, part.SetId, false, false, false, true);
        m_container = Engine::Ref<Engine::GameObject>(flock->GameObject());
        return;
    }
    if (m_services.CreateArt)
        m_container = Engine::Ref<Engine::GameObject>(m_services.CreateArt(reward, m_itemParent.Get()));
}

void GUIDirurEzorConfirmationPopup::Say(const std::string& text, float seconds, const std::string& character) {
    if (m_services.AdvisorSay) m_services.AdvisorSay(text, seconds, character);
}

// Runs the checks in order: connection, then the costume's bird, then the balance. Each failed
// check returns with the popup still open, so the player can try again. A missing bird or too few
// coins gets an advisor line; a failed connection test adds none here.
Runtime::Task<void> GUIDirurEzorConfirmationPopup::OnBuyClickedAsync() {
    if (!m_context) co_return;
    bool connected = false;
    if (m_services.TestConnection) connected = co_await m_services.TestConnection();
    if (!connected) co_return;
    if (m_context->Reward && m_context->Reward->RewardType() == RewardType::Costume && m_services.MissingCostumeBird) {
        std::optional<std::string> bird = m_services.MissingCostumeBird(m_context->Reward);
        if (bird) {
            Say(m_services.Format(BirdMissingKey, {*bird}), 2.0f, BirdMissingCharacter);
            co_return;
        }
    }
    // Read after the connection test, so a balance that changed during the wait is the one
    // compared.
    const int32_t coins = m_services.EagleCoins ? m_services.EagleCoins() : 0;
    // An exact balance is enough: 100 coins buy an item that costs 100, while 99 do not.
    if (coins < m_context->Cost) {
        Say(m_services.Text(CantAffordKey), 3.0f, GUIDirurEzorItem::AdvisorCharacter);
        co_return;
    }
    co_await PurchaseAsync();
}

Runtime::Task<void> GUIDirurEzorConfirmationPopup::PurchaseAsync() {
    if (!m_services.Shop) {
        const std::string message = "No eagle shop is set.";
        throw Runtime::InvalidOperationException(message);
    }
    // A local owner keeps the context, with its cost, reward and callback, alive across the awaits
    // below, whatever happens to the member meanwhile.
    std::shared_ptr<InitContext> context = m_context;
    EagleShopPurchase purchase = co_await m_services.Shop->BuyAsync(context->ItemId);
    // A failed purchase ends quietly: no report, no reward, no call to the tile, and the popup
    // stays open.
    if (!purchase.Succeeded) co_return;
    // The new balance is stored already; the bar runs down from what the player had.
    const int32_t coins = m_services.EagleCoins ? m_services.EagleCoins() : 0;
    std::optional<Runtime::Task<void>> bar;
    // If 380 coins are left after paying 120, the bar runs from 500 to 380. The task is kept and
    // awaited after the reward, so the report, the transaction and the visuals do not wait for the
    // animation.
    if (m_services.AnimateEagleCoinBar) bar.emplace(m_services.AnimateEagleCoinBar(coins + context->Cost, coins));
    if (m_services.ReportSpend) m_services.ReportSpend(-context->Cost, context->ItemId);
    // Comes before the reward is given, so the transaction id has been passed on even if handing
    // out the reward throws.
    m_services.Shop->SaveTransaction(purchase.TransactionId);
    if (m_services.PlayPurchaseVisuals) m_services.PlayPurchaseVisuals();
    if (context->Reward && m_services.GiveReward) {
        // The reward is turned into data because the exclusions below have to be added before
        // GiveReward builds a new reward from it.
        Rewards::RewardData data = context->Reward->ToDictionary();
        Events::ExcludeEventConfiguration exclusion;
        exclusion.ExcludeFeatherSwap = true;
        exclusion.ExcludeMutableAmount = true;
        exclusion.IgnoreRewardReplacementEvents = false;
        // Replaces an "ExcludeEvents" entry the reward may already carry, so these settings are
        // the ones that count.
        data.insert_or_assign("ExcludeEvents", Rewards::Box(exclusion.ToDictionary()));
        co_await m_services.GiveReward(std::move(data));
    }
    if (bar) co_await std::move(*bar);
    // The tile counts the purchase as the popup starts closing.
    std::optional<Runtime::Task<void>> close;
    if (m_services.Close) close.emplace(m_services.Close());
    if (context->PurchaseDone) context->PurchaseDone();
    // The close is awaited last, after the tile has been told, so the tile's new state is in place
    // by the time the buy click ends.
    if (close) co_await std::move(*close);
}

}  // namespace Brask::Tezra::ScoreTournament
