// The consumable shop: bundle look-up, badge text, the confirmed amount, and what a purchase of
// spells or tickets delivers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/screens/in_run/OutOfConsumablesPopup.h"
#include "game/screens/in_run/tests/InRunPopupFakes.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/sections/saga/ArenaPlayerState.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/text/CultureInfo.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/tests/InfoBarFakes.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {
namespace {

// Writes what the presenter asks of it into one log, so tests can compare order as well as
// content. Closing returns an operation that has already finished, so no frames are needed for a
// closing tween.
struct FakeShopView final : IOutOfConsumablesPopupView {
    void SetTexts(const std::string& h, const std::string& t, const std::string& b) override {
        texts = h + "|" + t + "|" + b;
    }
    void SetBuyButtonVisibility(int32_t bundle, bool visible) override {
        log.push_back(std::to_string(bundle) + (visible ? " on" : " off"));
    }
    std::shared_ptr<UI::UIOperation> CloseAfterTween() override {
        log.push_back("close");
        return std::make_shared<UI::FinishedOperation>();
    }
    void SendTicketParticles(int32_t bundle, int32_t amount) override {
        log.push_back("particles " + std::to_string(bundle) + " x" + std::to_string(amount));
    }
    // The presenter's timed work runs on this behaviour, so host must be set before a purchase;
    // the fixture's constructor does that.
    Engine::Behaviour* RoutineHost() override { return host; }
    Engine::Behaviour* host = nullptr;
    std::string texts;
    std::vector<std::string> log;
};

class OutOfConsumablesPopupTests : public ::testing::Test, protected Testing::InRunServicesFixture {
protected:
    OutOfConsumablesPopupTests() {
        view.host = Engine::GameObject::Create("popup")->AddComponent<Testing::RoutineHost>();
        player->wallet->Gems = 1000;
        // The base fixture is constructed before this body runs, so services is already filled.
        // The copy still points to the same player, shop and event manager.
        shopServices.Payment = services;
        shopServices.MakeSpellCards = [](const std::string& spell, int32_t amount) {
            // Builds a list with the spell's name repeated amount times, so nine Blizzards become
            // nine cards. The amount must not be negative, as the cast would turn it into a huge
            // size.
            return Cardgame::Testing::MakeCards(std::vector<std::string>(static_cast<size_t>(amount), spell));
        };
        shopServices.GrantTickets = [this](int32_t amount) {
            arena.AddConsumableTickets(amount, Runtime::DateTime(2026, 12, 30, 1, 0, 0));
            // Counts as the save that follows the grant, so a test can tell whether it came before
            // the info bar was told.
            ++saves;
            return true;
        };
        // Adds up cards rather than events, so the total is the same whether the reward arrives in
        // one event or several.
        events->RegisterHandler<Player::SpellRewardEventArgs>(std::function<void(const Player::SpellRewardEventArgs&)>(
            [this](const Player::SpellRewardEventArgs& e) { spellsGiven += static_cast<int>(e.Cards().size()); }));
    }
    // Subscribes before opening, so no purchase can slip past boughtNames. Tests that replace a
    // service do it before calling this, so the presenter is built with the replacement.
    std::unique_ptr<OutOfConsumablesPopupPresenter> Open(const std::string& id, Player::InventoryChangeType type) {
        OutOfConsumablesPopupPresenter::Context context{id, "Header", "Top", "Bottom", type};
        auto presenter = std::make_unique<OutOfConsumablesPopupPresenter>(view, shopServices, context);
        bought = presenter->ConsumableBought().Subscribe([this](std::string name) { boughtNames.push_back(name); });
        presenter->Open();
        return presenter;
    }

    Engine::EngineLoop loop;
    FakeShopView view;
    ConsumableShopServices shopServices;
    Saga::ArenaPlayerState arena;
    int saves = 0;
    int spellsGiven = 0;
    std::vector<std::string> boughtNames;
    Runtime::Connection bought;
};

TEST_F(OutOfConsumablesPopupTests, TheSecondBlizzardBundleCosts220AddsNineCardsAndCloses) {
    auto presenter = Open("Blizzard", Player::InventoryChangeType::BuySpells);
    EXPECT_EQ(view.texts, "Header|Top|Bottom");
    presenter->CardPressed(1);
    // One press sets all three buttons in bundle order: the pressed one on and the other two off.
    EXPECT_EQ(view.log, (std::vector<std::string>{"0 off", "1 on", "2 off"}));
    auto operation = presenter->BuyButtonPressed(1);
    EXPECT_TRUE(operation->HasFinished());
    // The price comes from the built-in bundles, since this test configures none. Bundle indices
    // start at 0, so index 1 is the second one.
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"220 BuySpells Blizzard"});
    EXPECT_EQ(spellsGiven, 9);
    EXPECT_EQ(view.log.back(), "close");
    EXPECT_EQ(boughtNames, std::vector<std::string>{"Blizzard"});
}

TEST_F(OutOfConsumablesPopupTests, ATicketPurchaseGrantsTheTicketsAndSavesBeforeTheBarAnimates) {
    auto presenter = Open("TicketBundle", Player::InventoryChangeType::ArenaTicket);
    std::vector<std::string> order;
    events->RegisterHandler<Profile::UpdateArenaTicketsVisually>(
        std::function<void(const Profile::UpdateArenaTicketsVisually&)>([&](const auto&) {
            // Captures the ticket count and the number of saves at the moment the event arrives.
            // The single entry "bar with 35, saves 1" thus proves that both steps were done before
            // the bar was told.
            order.push_back("bar with " + std::to_string(arena.ConsumableTicketCount) + ", saves " +
                            std::to_string(saves));
        }));
    auto operation = presenter->BuyButtonPressed(2);
    EXPECT_EQ(player->withdrawals, std::vector<std::string>{"899 ArenaTicket TicketBundle"});
    EXPECT_EQ(arena.ConsumableTicketCount, 35);
    EXPECT_EQ(order, std::vector<std::string>{"bar with 35, saves 1"});
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "particles 2 x35"), 1);
    // Unlike a spell purchase, this one does not close at once: the operation stays open after the
    // particles are sent, and 1.1 seconds of frames are run before it is expected to have
    // finished.
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "close"), 0);
    EXPECT_FALSE(operation->HasFinished());
    loop.RunFrames(11, 0.1);
    EXPECT_TRUE(operation->HasFinished());
}

// Tickets that cannot be granted (no arena section to add them to) cost nothing: the gems stay
// where they are rather than being taken and handed back.
TEST_F(OutOfConsumablesPopupTests, TicketsThatCannotBeGrantedTakeNoGems) {
    bool grantAsked = false;
    shopServices.CanGrantTickets = [] { return false; };
    // The assignment doubles as the return value: the lambda notes that it was called and reports
    // success, so a grant tried despite the refusal would be caught below.
    shopServices.GrantTickets = [&grantAsked](int32_t) { return grantAsked = true; };
    auto presenter = Open("TicketBundle", Player::InventoryChangeType::ArenaTicket);
    TestSupport::ExpectLoggedErrors errors("grant tickets");
    auto operation = presenter->BuyButtonPressed(1);
    // A refused purchase still returns a finished operation, so a caller waiting on it is not held
    // up.
    EXPECT_TRUE(operation->HasFinished());
    // The balance alone could not tell an untouched wallet from gems taken and handed back. The
    // withdrawal list can, because the fake player notes each request.
    EXPECT_TRUE(player->withdrawals.empty());
    EXPECT_EQ(player->wallet->Gems, 1000);
    EXPECT_FALSE(grantAsked);
    EXPECT_TRUE(boughtNames.empty());
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "particles 1 x10"), 0);
    EXPECT_EQ(errors.Count(), 1u);
}

TEST_F(OutOfConsumablesPopupTests, TooFewGemsOpenTheGemShopAndDeliverNothing) {
    // Set before the purchase to a sum below the bundle's price, so the withdrawal cannot succeed.
    player->wallet->Gems = 50;
    auto presenter = Open("Chili", Player::InventoryChangeType::BuySpells);
    presenter->BuyButtonPressed(0);
    EXPECT_EQ(shop->entryPoints,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::BuyMoreSpellsScreen});
    EXPECT_EQ(spellsGiven, 0);
    EXPECT_TRUE(boughtNames.empty());
    // Ends the wait for the gem shop while the presenter still exists, so nothing is left pending
    // when the test finishes.
    shop->closed.SetResult();
}

TEST_F(OutOfConsumablesPopupTests, BadgeTextsAndItemVisuals) {
    // A discount above zero gets a minus sign and a percent sign; zero and negative values give an
    // empty text, so no badge reads "-0%" or "--5%".
    EXPECT_EQ(DiscountText(25), "-25%");
    EXPECT_EQ(DiscountText(1), "-1%");
    EXPECT_EQ(DiscountText(0), "");
    EXPECT_EQ(DiscountText(-5), "");
    ConsumableShopItemData item;
    // A spell's index does not follow its bundle: Blizzard's bundle 2 still gives 0. Tickets have
    // one template per bundle, starting at 5, so bundle 0 gives 5 and bundle 2 gives 7.
    for (auto [name, bundle, index] : {std::tuple{"Blizzard", 2, 0}, std::tuple{"AquilorCaller", 0, 4},
                                       std::tuple{"TicketBundle", 0, 5}, std::tuple{"TicketBundle", 2, 7}}) {
        item.Name = name;
        item.BoundleID = bundle;
        EXPECT_EQ(ItemTemplateIndex(item), std::optional<int32_t>(index)) << name << bundle;
    }
    item.Name = "TicketBundle";
    // Bundle 3 lies past the last ticket bundle, so there is no index at all rather than an 8.
    item.BoundleID = 3;
    EXPECT_EQ(ItemTemplateIndex(item), std::nullopt);
    // An amount of 0 is confirmed as 1; amounts of 1 and 9 stay as they are.
    for (auto [amount, confirmed] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{9, 9}}) {
        item.Amount = amount;
        EXPECT_EQ(ConfirmationAmount(item), confirmed) << amount;
    }
}

TEST_F(OutOfConsumablesPopupTests, AMissingBundleOrAnUnknownNameLeavesItsPlaceEmpty) {
    // Blizzard has bundles 0 and 2 but no 1, and Rocket has a configured bundle but is not a name
    // the shop knows.
    tweak->SpellShopItems = {{"Blizzard", 0, "a", 10, 0, 0, false},
                             {"Blizzard", 2, "c", 30, 0, 2, false},
                             {"Rocket", 0, "r", 10, 0, 1, false}};
    TestSupport::ExpectLoggedErrors errors;
    auto items = FindShopItems(*tweak, "Blizzard");
    EXPECT_TRUE(items[0].has_value());
    EXPECT_FALSE(items[1].has_value());
    // The place comes from the bundle number, not from the position in the list: the second
    // Blizzard entry has bundle 2 and lands in the third place.
    EXPECT_EQ(items[2]->Price, 30);
    auto unknown = FindShopItems(*tweak, "Rocket");
    // Being configured is not enough: Rocket has an entry for bundle 0, yet the place stays empty
    // because the name is unknown.
    EXPECT_FALSE(unknown[0].has_value());
    // One collector covers both look-ups, so this is the total for Blizzard and Rocket together.
    EXPECT_EQ(errors.Count(), 4u);
}

TEST_F(OutOfConsumablesPopupTests, TuningWithOnlySpellBundlesStillSellsTheBuiltInTicketBundles) {
    tweak->SpellShopItems = {{"Blizzard", 0, "a", 10, 0, 1, false},
                             {"Blizzard", 1, "b", 20, 0, 2, false},
                             {"Blizzard", 2, "c", 30, 0, 3, false}};
    EXPECT_EQ(FindShopItems(*tweak, "Blizzard")[1]->Price, 20);
    // The spell and ticket lists fall back separately, so configuring one does not empty the
    // other. With no tickets configured, the built-in bundles answer, the second at 299 gems.
    auto tickets = FindShopItems(*tweak, "TicketBundle");
    ASSERT_TRUE(tickets[0] && tickets[1] && tickets[2]);
    EXPECT_EQ(tickets[1]->Price, 299);
    EXPECT_EQ(tickets[2]->Amount, 35);
    EXPECT_EQ(tickets[2]->DiscountPercentage, 20);
    // And the other way round: configured tickets leave the built-in spell bundles.
    tweak->SpellShopItems.clear();
    // Clearing the spell list brings the built-in spell bundles back, which is why MagicDuck's
    // third bundle has a price although only a ticket is configured.
    tweak->TicketShopItems = {{"TicketBundle", 0, "t", 50, 0, 1, false}};
    EXPECT_EQ(FindShopItems(*tweak, "MagicDuck")[2]->Price, 360);
}

// Groups thousands with a dot, as German does.
class GroupingLocale final : public Frameworks::Localization::ILocale {
public:
    std::string ConvertNumberToString(int32_t number) override {
        std::string digits = std::to_string(number);
        // Works from the right, so a dot already inserted never shifts the next position. For 1200
        // the first position is 4 - 3 = 1, giving "1.200", and the next is below zero; 80 starts
        // at -1 and stays whole.
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ".");
        return digits;
    }
    std::string CurrentLocale() override { return "de_DE"; }
    Frameworks::Localization::SupportedLanguage GetLanguage() override {
        return Frameworks::Localization::SupportedLanguage::German;
    }
    // The culture stays invariant, so the dot expected in "1.200" has to come from
    // ConvertNumberToString.
    const Runtime::CultureInfo& GetCultureInfo() override { return Runtime::CultureInfo::InvariantCulture(); }
};

// A bundle's price is written in the player's language's number format; a price below 1 hides it.
TEST_F(OutOfConsumablesPopupTests, ABundlesPriceFollowsThePlayersNumberFormat) {
    ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(std::make_shared<GroupingLocale>());
    struct Case {
        int32_t price;
        const char* text;
        bool shown;
    };
    // Covers a price long enough to be grouped, one too short for it, and zero, where the label
    // stays empty and its container is hidden.
    for (const Case& c : {Case{1200, "1.200", true}, Case{80, "80", true}, Case{0, "", false}}) {
        auto* itemObject = Engine::GameObject::Create("item");
        auto* item = itemObject->AddComponent<GUIConsumableShopItem>();
        auto* amount = Engine::GameObject::Create("amount");
        amount->Transform()->SetParent(itemObject->Transform(), false);
        auto* cost = Engine::GameObject::Create("cost")->AddComponent<Engine::Widgets::Label>();
        // The label sits inside the amount container, so hiding the container takes the price with
        // it.
        cost->Transform()->SetParent(amount->Transform(), false);
        item->m_amountContainer = amount;
        item->m_costText = cost;
        ConsumableShopItemData data{"Chili", 1, "ftue_spell_chilipepper", c.price, 10, 9, false};
        item->Init(data, nullptr, nullptr, "Buy");
        EXPECT_EQ(cost->Text(), c.text) << c.price;
        EXPECT_EQ(amount->ActiveSelf(), c.shown) << c.price;
    }
    ::ServiceLocator<Frameworks::Localization::ILocale>::SetService(nullptr);
}

// The popup component fills each bundle's place from its item template, the buy label localised.
TEST_F(OutOfConsumablesPopupTests, EachBundlesBuyButtonTextIsLocalised) {
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    auto* itemObject = Engine::GameObject::Create("item");
    auto* item = itemObject->AddComponent<GUIConsumableShopItem>();
    auto* label = Engine::GameObject::Create("buy label")->AddComponent<Engine::Widgets::Label>();
    // As a child of the item, the label is part of what gets copied into each place, and each copy
    // is checked for its own text.
    label->Transform()->SetParent(itemObject->Transform(), false);
    item->m_buyButtonlabel = label;
    auto* popup = Engine::GameObject::Create("GUIOutOfConsumablesPopup")->AddComponent<GUIOutOfConsumablesPopup>();
    popup->m_shopItemTemplate = itemObject;
    // One place per bundle; the popup looks up three bundles for a consumable.
    for (int i = 0; i < 3; ++i) popup->m_ShopItemContainers.emplace_back(Engine::GameObject::Create("place"));
    popup->SetUICoordinator(coordinator);
    // Wraps the key in angle brackets, so the expected "<Button-Buy>" can only appear if the text
    // went through Localize. It is set before the services are handed to the context.
    shopServices.Payment.Localize = [](const std::string& key) { return "<" + key + ">"; };
    auto context = std::make_shared<GUIOutOfConsumablesPopup::InitContext>();
    context->ConsumableIdentifier = "Chili";
    context->Services = shopServices;
    popup->Init(context, *stack);
    for (const auto& place : popup->m_ShopItemContainers) {
        // An empty place is turned into a null pointer instead of asking for a child that is not
        // there, so the assertion below reports it.
        Engine::Transform* copy = place->Transform()->ChildCount() > 0 ? place->Transform()->GetChild(0) : nullptr;
        ASSERT_NE(copy, nullptr);
        auto* shopItem = copy->GameObject()->GetComponent<GUIConsumableShopItem>();
        ASSERT_NE(shopItem, nullptr);
        ASSERT_NE(shopItem->m_buyButtonlabel.Get(), nullptr);
        EXPECT_EQ(shopItem->m_buyButtonlabel->Text(), "<Button-Buy>");
        EXPECT_EQ(shopItem->ConsumableInfo().Name, "Chili");
    }
}

// The popup component: opening hides the tickets bar's get-more button and tear-down shows it again;
// tapping a bundle focuses it (its buy button and focus tweens) and unfocuses the one focused before.
TEST_F(OutOfConsumablesPopupTests, TheShopHidesTheTicketsGetMoreButtonAndFocusesOneBundleAtATime) {
    auto coordinator = std::make_shared<UI::UICoordinator>();
    auto stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    auto child = [](Engine::GameObject* parent, const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetParent(parent->Transform(), false);
        return object;
    };
    auto* ticketsBar = Engine::GameObject::Create("tickets")->AddComponent<Profile::Testing::FakeTicketsBar>();
    auto* more = child(ticketsBar->GameObject(), "more")->AddComponent<UI::GUI::Button>();
    Profile::Testing::UseGetMoreButton(*ticketsBar, more);
    // Asserted, because the checks further down dereference this button.
    ASSERT_NE(ticketsBar->GetMoreButton(), nullptr);
    shopServices.TicketsBar = [ticketsBar] { return ticketsBar; };
    auto* itemObject = Engine::GameObject::Create("item");
    auto* item = itemObject->AddComponent<GUIConsumableShopItem>();
    // The card button, buy group and icon are children of the item, so they are copied together
    // with it and each bundle can be focused on its own.
    item->m_cardButton = child(itemObject, "card")->AddComponent<UI::GUI::Button>();
    item->m_buyButtonGroup = child(itemObject, "buy group");
    item->m_smallIconSprite = child(itemObject, "icon")->AddComponent<Engine::Widgets::Sprite>();
    auto* popup = Engine::GameObject::Create("GUIOutOfConsumablesPopup")->AddComponent<GUIOutOfConsumablesPopup>();
    popup->m_shopItemTemplate = itemObject;
    for (int i = 0; i < 3; ++i) popup->m_ShopItemContainers.emplace_back(Engine::GameObject::Create("place"));
    popup->SetUICoordinator(coordinator);
    auto context = std::make_shared<GUIOutOfConsumablesPopup::InitContext>();
    context->ConsumableIdentifier = "TicketBundle";
    context->ConsumableType = Player::InventoryChangeType::ArenaTicket;
    context->Services = shopServices;
    popup->Init(context, *stack);
    // The button is hidden by Init already, before any bundle is pressed.
    EXPECT_FALSE(ticketsBar->GetMoreButton()->GameObject()->ActiveSelf());

    std::vector<GUIConsumableShopItem*> items;
    for (const auto& place : popup->m_ShopItemContainers)
        items.push_back(place->Transform()->GetChild(0)->GameObject()->GetComponent<GUIConsumableShopItem>());
    // The template's icon was given no sprite here, so a name on the copy shows that the popup
    // filled it in.
    EXPECT_FALSE(items[0]->m_smallIconSprite->SpriteName().empty());
    items[0]->OnCardPressed();
    items[1]->OnCardPressed();
    // The second press on the same card checks that focus is kept and not toggled off.
    items[1]->OnCardPressed();
    EXPECT_FALSE(items[0]->IsFocused());
    EXPECT_TRUE(items[1]->IsFocused());
    EXPECT_FALSE(items[0]->m_buyButtonGroup->ActiveSelf());
    EXPECT_TRUE(items[1]->m_buyButtonGroup->ActiveSelf());
    EXPECT_FALSE(items[2]->m_buyButtonGroup->ActiveSelf());

    player->wallet->Gems = 1000;
    items[1]->OnBuyButtonPressed();
    // The bar receives as many particles as the bundle has tickets, so the amount is compared with
    // the item's own data instead of a fixed number.
    EXPECT_EQ(ticketsBar->TicketParticlesSent(), items[1]->ConsumableInfo().Amount);
    // Called directly because this test runs no frames, so the delayed close after a ticket
    // purchase cannot happen by itself. The button must come back through the tear-down alone.
    popup->TearDown();
    EXPECT_TRUE(ticketsBar->GetMoreButton()->GameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
