/*
 * Sells spells and arena tickets for gems in three bundles. FindShopItems picks the records for
 * one consumable, the presenter holds them and runs the purchase, and the popup is its view: it
 * clones one item widget per record and passes card and buy presses back by bundle number. A buy
 * press goes through the optional confirmation, then the gem withdrawal, then the delivery, and
 * last the gems bar update and the bought event. The popup's Init has to run before presses or
 * ConsumableBought, because it creates the presenter. Its changes to the gems and tickets bars
 * last until TearDown.
 */
#include "game/screens/in_run/OutOfConsumablesPopup.h"

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "ui/ports/deck/CardVisualView.h"
#include "game/run/hud/SpendConfirmationStrategies.h"
#include "player/account/WalletExtensions.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/Card.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberFormatting.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

namespace {

// Each row holds amount, price and discount in that order, and its position becomes the bundle
// number. Row 1 of {{3, 80, 0}, {9, 220, 10}, {18, 360, 25}} becomes bundle 1: 9 pieces for 220
// gems, shown with a 10 percent discount. The price is final; the discount is not applied to it
// again.
std::vector<ConsumableShopItemData> Bundles(const std::string& name, const std::string& visual,
                                            std::array<std::array<int32_t, 3>, 3> amountPriceDiscount) {
    std::vector<ConsumableShopItemData> items;
    for (int32_t bundle = 0; bundle < 3; ++bundle) {
        const auto& values = amountPriceDiscount[static_cast<size_t>(bundle)];
        items.push_back(ConsumableShopItemData{name, bundle, visual, values[1], values[2], values[0], false});
    }
    return items;
}

// Built on the first call and kept for the life of the program, so FindShopItems can hold a
// reference to it just as it does to a list from the tuning data.
const std::vector<ConsumableShopItemData>& BuiltInSpellShopItems() {
    static const std::vector<ConsumableShopItemData> items = [] {
        std::vector<ConsumableShopItemData> all;
        auto add = [&all](std::vector<ConsumableShopItemData> more) {
            all.insert(all.end(), more.begin(), more.end());
        };
        add(Bundles("MagicDuck", "ftue_spell_duck", {{{3, 80, 0}, {9, 220, 10}, {18, 360, 25}}}));
        add(Bundles("Blizzard", "ftue_spell_freezer", {{{3, 80, 0}, {9, 220, 10}, {18, 360, 25}}}));
        add(Bundles("Chili", "ftue_spell_chilipepper", {{{3, 120, 0}, {9, 330, 10}, {18, 540, 25}}}));
        add(Bundles("PigInflater", "ftue_spell_inflater", {{{3, 160, 0}, {9, 440, 10}, {18, 720, 25}}}));
        add(Bundles("AquilorCaller", "ftue_spell_eagle_tin", {{{3, 300, 0}, {6, 540, 10}, {9, 680, 25}}}));
        return all;
    }();
    return items;
}

// Prices group their digits as the player's language does; without a locale, as the invariant culture does.
std::string PriceText(int32_t price) {
    if (auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service())
        return locale->ConvertNumberToString(price);
    return Runtime::Format("{0:N0}", price);
}

const std::vector<ConsumableShopItemData>& BuiltInTicketShopItems() {
    static const std::vector<ConsumableShopItemData> items =
        Bundles("TicketBundle", "ticket", {{{3, 99, 0}, {10, 299, 10}, {35, 899, 20}}});
    return items;
}

}  // namespace

// Fills one slot per bundle number with a copy of the first record that matches both name and
// bundle, looking at spells before tickets. A slot stays empty, with an error logged, when no
// record matches or the record has no visual; the popup then shows no item there and the presenter
// refuses to buy it.
std::array<std::optional<ConsumableShopItemData>, 3> FindShopItems(const Configuration::TweakDataConfiguration& tuning,
                                                                   const std::string& name) {
    // Each list left out of the tuning data has its built-in records: tuning
    // that sets only the spell bundles still sells tickets.
    const auto& spellItems = tuning.SpellShopItems.empty() ? BuiltInSpellShopItems() : tuning.SpellShopItems;
    // A configured list replaces the built-in one as a whole and is not merged with it: a tuning
    // list that holds only Chili leaves the three Blizzard slots empty.
    const auto& ticketItems = tuning.TicketShopItems.empty() ? BuiltInTicketShopItems() : tuning.TicketShopItems;
    std::array<std::optional<ConsumableShopItemData>, 3> items;
    for (int32_t bundle = 0; bundle < 3; ++bundle) {
        auto matches = [&](const ConsumableShopItemData& item) {
            return item.Name == name && item.BoundleID == bundle;
        };
        for (const auto* list : {&spellItems, &ticketItems}) {
            auto found = std::find_if(list->begin(), list->end(), matches);
            if (found != list->end()) {
                items[static_cast<size_t>(bundle)] = *found;
                break;
            }
        }
        if (!items[static_cast<size_t>(bundle)]) {
            Engine::Debug::LogError(
                Runtime::Format("[GUIOutOfConsumablesPopup] No shop item {0} of bundle {1}.", name, bundle));
        } else if (!ItemTemplateIndex(*items[static_cast<size_t>(bundle)])) {
            Engine::Debug::LogError(
                Runtime::Format("[GUIOutOfConsumablesPopup] No item visual for {0} of bundle {1}.", name, bundle));
            // A record that cannot be drawn is dropped here, so the later steps can take a filled
            // slot to have a template index.
            items[static_cast<size_t>(bundle)].reset();
        }
    }
    return items;
}

// The result indexes m_itemTemplates of the item widget, so the order here has to match the order
// of that list. Spells take 0 to 4 whatever their bundle, as all three bundles share one visual;
// tickets have one visual per bundle, so TicketBundle with bundle 2 gives 7. An unknown name or a
// ticket bundle outside 0 to 2 gives none.
std::optional<int32_t> ItemTemplateIndex(const ConsumableShopItemData& data) {
    static const char* const spells[] = {"Blizzard", "MagicDuck", "Chili", "PigInflater", "AquilorCaller"};
    for (int32_t i = 0; i < 5; ++i) {
        if (data.Name == spells[i]) return i;
    }
    if (data.Name == "TicketBundle" && data.BoundleID >= 0 && data.BoundleID <= 2) return 5 + data.BoundleID;
    return std::nullopt;
}

// The confirmation is told of at least one piece, even when a record carries an amount of 0 or
// less.
int32_t ConfirmationAmount(const ConsumableShopItemData& data) { return std::max(data.Amount, 1); }

// 25 gives "-25%"; 0 and negative values give an empty text, which clears the label.
std::string DiscountText(int32_t discountPercentage) {
    return discountPercentage >= 1 ? "-" + std::to_string(discountPercentage) + "%" : std::string();
}

ConsumableShopServices ConsumableShopServices::FromServiceLocator() {
    ConsumableShopServices services;
    services.Payment = InGameActionServices::FromServiceLocator();
    // The cards are created at the highest card level, or at level 1 without a level table. Cards
    // the provider does not return are left out, so the list can be shorter than the amount, and
    // it is empty without a provider.
    services.MakeSpellCards = [](const std::string& spell, int32_t amount) {
        std::vector<std::shared_ptr<Cards::Card>> cards;
        auto provider = ::ServiceLocator<Cards::ICardProvider>::Service();
        auto levels = ::ServiceLocator<Flock::ICardLevelTable>::Service();
        if (!provider) return cards;
        const int32_t level = levels ? levels->GetMaxCardLevel() : 1;
        for (int32_t i = 0; i < amount; ++i) {
            if (auto card = provider->CreateCard(spell, level, 0)) cards.push_back(std::move(card));
        }
        return cards;
    };
    // Tests the same things GrantTickets needs but changes nothing, so the presenter can ask
    // before any gems are taken.
    services.CanGrantTickets = [] {
        auto documents = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
        auto document = documents ? documents->GetDocument() : nullptr;
        return document && document->ArenaPlayerState &&
               ::ServiceLocator<Player::IPlayerDataStorageController>::Service() &&
               ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    };
    services.GrantTickets = [](int32_t amount) {
        auto documents = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
        auto storage = ::ServiceLocator<Player::IPlayerDataStorageController>::Service();
        auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        auto document = documents ? documents->GetDocument() : nullptr;
        // Looked up and tested again, because the services or the document may have changed since
        // CanGrantTickets was asked. False means that nothing was added or saved.
        if (!document || !document->ArenaPlayerState || !storage || !clock) return false;
        document->ArenaPlayerState->AddConsumableTickets(amount, clock->Now());
        storage->SaveToLocalStorage();
        return true;
    };
    services.TicketsBar = []() -> Profile::ITicketsBarView* {
        auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
        Profile::IGUIPlayerInfo* info = uiCore ? uiCore->PlayerInfo() : nullptr;
        return info ? info->TicketsBar() : nullptr;
    };
    return services;
}

// m_self is a shared cell with the presenter's address. Callbacks that may run late hold the cell
// instead of the bare pointer and take a null in it to mean that the presenter is gone.
OutOfConsumablesPopupPresenter::OutOfConsumablesPopupPresenter(IOutOfConsumablesPopupView& view,
                                                               ConsumableShopServices services, Context context)
    : m_view(view),
      m_services(std::move(services)),
      m_context(std::move(context)),
      m_self(std::make_shared<OutOfConsumablesPopupPresenter*>(this)) {}

// Has to run before any press is handled, since it fills m_items. FindShopItems returns copies, so
// the temporary configuration used when there is no tuning data may end with the statement.
void OutOfConsumablesPopupPresenter::Open() {
    const InGameActionServices& payment = m_services.Payment;
    m_view.SetTexts(payment.Text(m_context.HeaderText), payment.Text(m_context.TopMessage),
                    payment.Text(m_context.BottomMessage));
    m_items = FindShopItems(payment.TweakData ? *payment.TweakData : Configuration::TweakDataConfiguration(),
                            m_context.ConsumableIdentifier);
}

// Tells every filled slot whether it is the pressed one, so the item opened before folds up again:
// pressing bundle 2 sends false to 0 and 1 and true to 2. Empty slots have no widget and are
// skipped.
void OutOfConsumablesPopupPresenter::CardPressed(int32_t bundle) {
    for (int32_t other = 0; other < 3; ++other) {
        if (!m_items[static_cast<size_t>(other)]) continue;
        m_view.SetBuyButtonVisibility(other, other == bundle);
    }
    m_focused = bundle;
}

// The returned operation stands for the whole press, from the confirmation to the end of the
// purchase. An out-of-range or empty bundle gives an operation that is already finished, so the
// caller never waits for a purchase that cannot start.
std::shared_ptr<UI::UIOperation> OutOfConsumablesPopupPresenter::BuyButtonPressed(int32_t bundle) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (bundle < 0 || bundle > 2 || !m_items[static_cast<size_t>(bundle)]) {
        operation->MarkAsFinished();
        return operation;
    }
    const ConsumableShopItemData& item = *m_items[static_cast<size_t>(bundle)];
    // May run after the popup has closed, since the confirmation decides when to call it. It
    // therefore captures the shared cell and not this; with the presenter gone it buys nothing and
    // just finishes the operation.
    auto buy = [self = m_self, bundle, operation] {
        if (*self == nullptr) {
            operation->MarkAsFinished();
            return;
        }
        auto purchase = (*self)->BuyConsumables(bundle);
        if (purchase->HasFinished()) {
            operation->MarkAsFinished();
        } else if (auto* async = dynamic_cast<UI::AsyncOperation*>(purchase.get())) {
            // The press ends when the purchase does, for example when the gem shop closes or the
            // ticket delay has passed.
            async->AddListener([operation] { operation->MarkAsFinished(); });
        } else {
            // An unfinished operation of another kind offers no listener here, so the press ends
            // at once instead of staying open for good.
            operation->MarkAsFinished();
        }
    };
    if (m_services.Payment.Confirmation) {
        m_services.Payment.Confirmation->ShowConfirmation(
            operation,
            std::make_shared<Code::GUI::Popup::SpellSelect::ConfirmationStrategies::ConsumableShopItemStrategy>(item),
            item.Price, buy, true, ConfirmationAmount(item));
    } else {
        buy();
    }
    return operation;
}

// Checks that the goods can be delivered, withdraws the gems, delivers, and only then refreshes
// the gems bar and raises the bought event. The slot must be filled, which BuyButtonPressed has
// checked. Each early return skips the bought event, so its listeners hear of delivered purchases
// only.
std::shared_ptr<UI::UIOperation> OutOfConsumablesPopupPresenter::BuyConsumables(int32_t bundle) {
    // A copy, so the record stays the same through the calls to the view and to event listeners
    // below.
    const ConsumableShopItemData item = *m_items[static_cast<size_t>(bundle)];
    const InGameActionServices& payment = m_services.Payment;
    const bool tickets = m_context.ConsumableType == Player::InventoryChangeType::ArenaTicket;
    // Nothing is charged for what cannot be delivered: gems handed back after the
    // withdrawal would not undo its saved record nor its paid-gem share.
    if (tickets && (!m_services.GrantTickets || (m_services.CanGrantTickets && !m_services.CanGrantTickets()))) {
        Engine::Debug::LogError("[GUIOutOfConsumablesPopup] No arena section to grant tickets to.");
        return std::make_shared<UI::FinishedOperation>();
    }
    Player::PurchaseStatus status =
        payment.Player ? payment.Player->RequestGemWithdrawal(item.Price, m_context.ConsumableType, item.Name)
                       : Player::PurchaseStatus::Failed;
    // A failed withdrawal, which includes having no player service, leads to the gem shop. The
    // operation lasts until the shop flow ends, and the purchase is not tried again by itself: the
    // player has to press buy once more.
    if (status == Player::PurchaseStatus::Failed) {
        auto operation = std::make_shared<UI::AsyncOperation>();
        OpenGemShop(payment, Shop::IAPScreenEntryPointType::BuyMoreSpellsScreen, operation);
        return operation;
    }
    // Any other status than success ends the press with nothing delivered and no shop opened.
    if (status != Player::PurchaseStatus::Success) return std::make_shared<UI::FinishedOperation>();
    std::shared_ptr<UI::UIOperation> result;
    if (tickets) {
        if (!m_services.GrantTickets(item.Amount)) {
            Engine::Debug::LogError("[GUIOutOfConsumablesPopup] The tickets could not be granted; the gems go back.");
            // Player cannot be null here: without it the status would be Failed and the method
            // would have returned above.
            if (auto wallet = payment.Player->GetWallet())
                wallet->Gems = Tezra::Player::AddToBalance(wallet->Gems, item.Price, "gems");
            SendGemsVisually(payment);
            return std::make_shared<UI::FinishedOperation>();
        }
        auto operation = std::make_shared<UI::AsyncOperation>();
        // The ticket path does not close the popup; it only holds the operation open for
        // kTicketPurchaseDelay seconds. Without a host to run the routine nothing would ever
        // finish it, so it is finished at once.
        if (Engine::Behaviour* host = m_view.RoutineHost()) {
            host->StartCoroutine(FinishAfterGameSeconds(kTicketPurchaseDelay, operation));
        } else {
            operation->MarkAsFinished();
        }
        // The event goes out before the particles are started; the tickets themselves are already
        // granted and saved by then.
        if (payment.Events) payment.Events->Send(Profile::UpdateArenaTicketsVisually{});
        m_view.SendTicketParticles(bundle, item.Amount);
        result = operation;
    } else if (m_context.ConsumableType == Player::InventoryChangeType::BuySpells) {
        // Spells close the popup, and the press lasts as long as the closing does. The cards
        // travel to their listeners in the reward event, followed by the purchase sound event.
        result = m_view.CloseAfterTween();
        auto cards = m_services.MakeSpellCards ? m_services.MakeSpellCards(m_context.ConsumableIdentifier, item.Amount)
                                               : std::vector<std::shared_ptr<Cards::Card>>();
        if (payment.Events) {
            payment.Events->Send(Player::SpellRewardEventArgs(cards));
            payment.Events->Send(BuySpellAudioEventArgs{});
        }
    } else {
        result = std::make_shared<UI::FinishedOperation>();
    }
    SendGemsVisually(payment);
    m_consumableBought.Raise(m_context.ConsumableIdentifier);
    // BuyButtonPressed uses the result without a null check, so a view that returns no operation
    // gets a finished one here.
    return result ? result : std::make_shared<UI::FinishedOperation>();
}

// The operation is taken by value, so the suspended routine keeps it alive through the wait. The
// wait runs on the host, so it depends on the host still running its routines.
Engine::Routine OutOfConsumablesPopupPresenter::FinishAfterGameSeconds(float seconds,
                                                                       std::shared_ptr<UI::AsyncOperation> operation) {
    co_yield Engine::WaitForSeconds(seconds);
    operation->MarkAsFinished();
}

GUIOutOfConsumablesPopup::GUIOutOfConsumablesPopup() = default;
GUIOutOfConsumablesPopup::~GUIOutOfConsumablesPopup() = default;

// Reads all it needs from the context before the base Init takes it, then borrows the bars, and
// creates the presenter before the widgets, which need its items and texts. A context of another
// type, or none, gives default texts and the service locator's services.
void GUIOutOfConsumablesPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    auto* own = dynamic_cast<InitContext*>(context.get());
    ConsumableShopServices services =
        own && own->Services ? *own->Services : ConsumableShopServices::FromServiceLocator();
    OutOfConsumablesPopupPresenter::Context shopContext =
        own ? static_cast<OutOfConsumablesPopupPresenter::Context>(*own) : OutOfConsumablesPopupPresenter::Context{};
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (services.Payment.GemsBar) m_gemsBar = services.Payment.GemsBar();
    // Paired with RemoveDependency in TearDown, which has to pass the same arguments.
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->AddDependency(this, true);
    if (services.TicketsBar) m_ticketsBar = services.TicketsBar();
    if (Profile::ITicketsBarView* tickets = m_ticketsBar.Get()) {
        if (UI::GUI::Button* getMore = tickets->GetMoreButton(); getMore && getMore->GameObject()->ActiveSelf()) {
            getMore->GameObject()->SetActive(false);
            // Set only when this popup hid the button itself, so TearDown does not show a button
            // that was already hidden before.
            m_ticketGetMoreButtonActive = true;
        }
    }
    // The services are moved away here, which is why both bars are fetched from them earlier.
    m_presenter = std::make_unique<OutOfConsumablesPopupPresenter>(*this, std::move(services), std::move(shopContext));
    m_presenter->Open();
    for (int32_t bundle = 0; bundle < 3; ++bundle) {
        const auto& item = m_presenter->Items()[static_cast<size_t>(bundle)];
        Engine::GameObject* container =
            static_cast<size_t>(bundle) < m_ShopItemContainers.size() ? m_ShopItemContainers[bundle].Get() : nullptr;
        Engine::GameObject* templateObject = m_shopItemTemplate.Get();
        // A missing item, container or template leaves this bundle without a widget; the other
        // bundles are still built.
        if (!item || container == nullptr || templateObject == nullptr) continue;
        Engine::GameObject* copy = Engine::Object::Instantiate(templateObject, container->Transform());
        // The template may wait hidden inside the popup's own template.
        copy->SetActive(true);
        auto* widget = copy->GetComponent<GUIConsumableShopItem>();
        if (widget == nullptr) continue;
        widget->Init(*item, GetInteractionLayer(), GetUICoordinator(), m_presenter->Text("Button-Buy"));
        // The handlers go through the widget's own record, so the bundle number sent to the
        // presenter is that of the item shown.
        widget->CardClicked = [this](GUIConsumableShopItem& pressed) {
            m_presenter->CardPressed(pressed.ConsumableInfo().BoundleID);
        };
        widget->BuyButtonClicked = [this](GUIConsumableShopItem& pressed) {
            return m_presenter->BuyButtonPressed(pressed.ConsumableInfo().BoundleID);
        };
        // Kept so that the presenter's calls by bundle number can reach the widget again, for the
        // buy button and as the start of the ticket particles.
        m_consumableItems[static_cast<size_t>(bundle)] = widget;
    }
}

// Undoes what Init did to the shared bars before the base class tears down. The flag and both
// references are cleared, so a second call finds nothing left to undo.
void GUIOutOfConsumablesPopup::TearDown() {
    if (Profile::ITicketsBarView* tickets = m_ticketsBar.Get(); tickets && m_ticketGetMoreButtonActive) {
        if (UI::GUI::Button* getMore = tickets->GetMoreButton()) getMore->GameObject()->SetActive(true);
    }
    m_ticketGetMoreButtonActive = false;
    m_ticketsBar = nullptr;
    if (Profile::IInfoBarView* bar = m_gemsBar.Get()) bar->RemoveDependency(this, true);
    m_gemsBar = nullptr;
    UI::GUIFullscreenPopup::TearDown();
}

// The event source lives in the presenter, so there is nothing to return before Init; subscribers
// have to come after it.
Runtime::EventSource<std::string>& GUIOutOfConsumablesPopup::ConsumableBought() {
    if (!m_presenter) throw Runtime::InvalidOperationException("The consumable shop is not initialised.");
    return m_presenter->ConsumableBought();
}

void GUIOutOfConsumablesPopup::SetTexts(const std::string& header, const std::string& top, const std::string& bottom) {
    if (auto* label = m_headerLabel.Get()) label->SetText(header);
    if (auto* label = m_topMessage.Get()) label->SetText(top);
    if (auto* label = m_bottomMessage.Get()) label->SetText(bottom);
}

void GUIOutOfConsumablesPopup::SetBuyButtonVisibility(int32_t bundle, bool visible) {
    if (bundle < 0 || bundle > 2) return;
    if (GUIConsumableShopItem* item = m_consumableItems[static_cast<size_t>(bundle)].Get()) {
        item->SetBuyButtonVisibility(visible);
    }
}

// The particles start at the bought item, or at the popup's own position when that bundle has no
// widget. Without a tickets bar nothing is shown; the grant does not depend on it.
void GUIOutOfConsumablesPopup::SendTicketParticles(int32_t bundle, int32_t amount) {
    Profile::ITicketsBarView* tickets = m_ticketsBar.Get();
    if (tickets == nullptr || bundle < 0 || bundle > 2) return;
    GUIConsumableShopItem* item = m_consumableItems[static_cast<size_t>(bundle)].Get();
    tickets->SendTicketParticles(item ? item->Transform()->Position() : Transform()->Position(), amount, 0.0f);
}

// Fills the widget from one record and leaves it unfocused, with the buy button group hidden until
// the card is pressed. Each scene reference is optional, and a missing one skips only its own
// step.
void GUIConsumableShopItem::Init(const ConsumableShopItemData& data, std::shared_ptr<UI::UIInteractionLayer> layer,
                                 std::shared_ptr<UI::UICoordinator> coordinator, const std::string& buyButtonText) {
    m_consumableInfo = data;
    for (const auto& icon : {m_smallIconSprite, m_smallIconSpriteShadow}) {
        if (Engine::Widgets::Sprite* sprite = icon.Get()) {
            sprite->SetSpriteName(data.VisualIdentifier);
            sprite->MakePixelPerfect();
        }
    }
    // The bounds test covers a template list shorter than the indices in use: index 7 needs eight
    // entries, and with fewer the item keeps its icon and texts but gets no large visual.
    if (auto index = ItemTemplateIndex(data); index && static_cast<size_t>(*index) < m_itemTemplates.size()) {
        Engine::GameObject* visual = m_itemTemplates[static_cast<size_t>(*index)].Get();
        Engine::GameObject* container = m_itemContainer.Get();
        if (visual != nullptr && container != nullptr) {
            Engine::GameObject* copy = Engine::Object::Instantiate(visual, container->Transform());
            // Resets scale and position so that the copy sits at the container's origin, whatever
            // transform the template was saved with.
            copy->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
            copy->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
        }
    }
    // An item without a price hides the whole amount container instead of showing a cost of 0.
    if (data.Price < 1) {
        if (Engine::GameObject* amount = m_amountContainer.Get()) amount->SetActive(false);
    } else if (auto* cost = m_costText.Get()) {
        cost->SetText(PriceText(data.Price));
    }
    if (auto* amount = m_amountText.Get()) amount->SetText(std::to_string(data.Amount));
    if (auto* discount = m_discountText.Get()) discount->SetText(DiscountText(data.DiscountPercentage));
    if (auto* popular = m_PopularLabel.Get()) popular->GameObject()->SetActive(data.Popular);
    if (auto* card = m_cardButton.Get())
        card->SetClickDelegate(
            layer, [this] { return OnCardPressed(); }, coordinator);
    if (auto* buy = m_buyButton.Get())
        buy->SetClickDelegate(
            layer, [this] { return OnBuyButtonPressed(); }, coordinator);
    if (auto* label = m_buyButtonlabel.Get()) label->SetText(buyButtonText);
    if (Engine::GameObject* group = m_buyButtonGroup.Get()) group->SetActive(false);
}

// Showing always plays the tweens, but hiding works only on a focused item. On the first press of
// bundle 0, bundles 1 and 2 are told to hide and do nothing, as they were never open.
void GUIConsumableShopItem::SetBuyButtonVisibility(bool visible) {
    auto play = [](const Engine::Ref<Engine::PlayTween>& tween, bool forward) {
        if (Engine::PlayTween* target = tween.Get()) target->Play(forward);
    };
    if (visible) {
        if (Engine::GameObject* group = m_buyButtonGroup.Get()) group->SetActive(true);
        play(m_buyButtonTween, true);
        play(m_cardTweenFocus, true);
    } else if (m_focused) {
        // False plays a tween backwards, so the buy button leaves by the way it came.
        play(m_buyButtonTween, false);
        play(m_cardTweenUnfocus, false);
        // Without a tween to carry it out, the buy button group goes at once.
        if (m_buyButtonTween.Get() == nullptr) {
            if (Engine::GameObject* group = m_buyButtonGroup.Get()) group->SetActive(false);
        }
    }
    m_focused = visible;
}

// Only the card button is switched; the buy button keeps its state.
void GUIConsumableShopItem::SetEnabled(bool enabled) {
    if (UI::GUI::Button* card = m_cardButton.Get()) card->SetEnabled(enabled);
}

// The focus change has nothing to wait for, so the click is over at once.
std::shared_ptr<UI::UIOperation> GUIConsumableShopItem::OnCardPressed() {
    if (CardClicked) CardClicked(*this);
    return std::make_shared<UI::FinishedOperation>();
}

// Hands the presenter's operation back to the button, so the click lasts until the purchase ends;
// without a handler it ends at once.
std::shared_ptr<UI::UIOperation> GUIConsumableShopItem::OnBuyButtonPressed() {
    if (BuyButtonClicked) return BuyButtonClicked(*this);
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::RunScreens
