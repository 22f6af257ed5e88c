// The hub's "currency_change" event and the card-data step.

#include <string>
#include <vector>

#include "analytics_hub/hub/Analytics.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/states/CustomRunState.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Enum.h"
#include "store/shop/IAPLastEntryPointController.h"

namespace Brask::Tezra::Analytics::Hub {

using ::Code::System::GameState;
using Player::InventoryChangeCurrencyType;
using Player::InventoryChangeType;

namespace {

// The context of a change made in the current game state: its own when it has one, else the
// state's name (a custom run's key, a branded run's name with "_Branded").
std::string StateContext(const PlayerStateServices& services, const std::optional<std::string>& own) {
    // The state stays empty without a state machine or a current state. The comparisons below are
    // then false, so the result is the change's own context, or an empty string when it has none.
    std::optional<GameState> state;
    if (services.StateMachine && services.StateMachine->HasCurrentState())
        state = services.StateMachine->CurrentState();
    std::string text = own && !own->empty() ? *own : (state ? Runtime::EnumToString(*state) : std::string());
    // In a custom run the key replaces even a context that the change brought along. A branded run
    // instead appends to whichever text was chosen, so an own context "Shop" becomes
    // "Shop_Branded". If either cast fails, the text chosen above stays.
    if (state == GameState::CustomRun) {
        const auto* machine = dynamic_cast<const GameStates::GameStateMachine*>(services.StateMachine.get());
        const auto* custom =
            machine ? dynamic_cast<const GameStates::CustomRunState*>(machine->CurrentStateImpl()) : nullptr;
        if (custom) text = custom->CustomRunStateKey();
    } else if (state == GameState::BrandedRun) {
        text += "_Branded";
    }
    return text;
}

// Cuts at each separator and keeps empty parts, so there is at least one part: "12;3" gives "12"
// and "3", "12;" gives "12" and "", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// Builds the event in stages: the type decides the free and paid split and extra fields, the
// currency then adjusts them, and details, direction, context and source follow. Both sends come
// last because they take the finished fields.
void Analytics::OnInventoryChanged(const Player::InventoryChangeEventArgs& change) {
    AnalyticsFields fields = StampedFields();
    const int32_t delta = change.HardCurrencyDelta;
    const std::string typeName = Runtime::EnumToString(change.Type);
    fields.Add("delta_gems", std::to_string(delta));
    fields.Add("category", typeName);
    // One marker per change type and device, written before the event may be dropped.
    const bool firstTime = !Engine::PlayerPrefs::HasKey(typeName);
    // HasKey tests only for presence, so the stored 0 has no meaning of its own. The key is the
    // type's name, which means that a renamed type counts as a first time again.
    if (firstTime) Engine::PlayerPrefs::SetInt(typeName, 0);
    fields.Add("first_time", firstTime ? "1" : "0");

    int32_t free = 0;
    int32_t paid = 0;
    const bool gems = change.CurrencyType == InventoryChangeCurrencyType::Gems;
    // Types that set neither amount, such as ChainOffer or those under default, report 0 for both
    // the free and the paid gems when the currency is gems, while delta_gems still carries the
    // change.
    switch (change.Type) {
        case InventoryChangeType::BonusBirdPack:
        case InventoryChangeType::Gift:
        case InventoryChangeType::MysteryPack:
        case InventoryChangeType::DailyGift:
        case InventoryChangeType::DailyVideoAd:
        case InventoryChangeType::HardCurrencyForSendingGift:
            free = delta;
            break;
        case InventoryChangeType::BuyMoreCardsInRun:
            fields.Set("room_number", change.Details);
            break;
        case InventoryChangeType::BoughtHardCurrency:
            // A purchase that moved no gems ends here, so neither the contextual data nor the
            // event is sent.
            if (delta == 0) return;
            paid = delta;
            break;
        case InventoryChangeType::PermanentExtraLife:
        case InventoryChangeType::ClanCreation:
        case InventoryChangeType::ReloadRoom:
            paid = delta;
            break;
        case InventoryChangeType::BuyCostume: {
            paid = delta;
            const auto parts = Split(change.Details, ';');
            // Costume details are expected as bird id and set id, as in "7;2". With fewer or more
            // parts both fields are left out, while the raw text still goes out under "details".
            if (parts.size() == 2) {
                fields.Add("costume_birdid", parts[0]);
                fields.Add("costume_setid", parts[1]);
            }
            break;
        }
        case InventoryChangeType::CostumeChest:
            if (gems) fields.Add("delta_gems_context", change.CurrencyDetails);
            paid = delta;
            break;
        case InventoryChangeType::DailyShopReward:
            fields.Add("entry_point", Runtime::EnumToString(Shop::IAPScreenEntryPointType::MainMenuShopButton));
            break;
        case InventoryChangeType::ChainOffer:
            // Gems from a paid step of the offer are reported under the purchase category. The
            // first-time marker was already stored under the change's real type name and is not
            // affected.
            if (gems && change.Context == "Paid") fields.Set("category", "BoughtHardCurrency");
            break;
        default:
            break;
    }

    bool dropSource = false;
    // For a currency other than gems the paid amount becomes the whole delta, whatever the switch
    // chose for it. This must therefore run after the switch and before the two amounts are added.
    if (!gems) {
        fields.Add("currency_type", Runtime::EnumToString(change.CurrencyType));
        if (change.CurrencyType == InventoryChangeCurrencyType::EventCurrency)
            fields.Add("currency_event_id", change.CurrencyDetails.value_or("nd"));
        paid = delta;
        if (change.CurrencyType == InventoryChangeCurrencyType::AquilorCoins) {
            fields.Add("aqb_lb_type", change.OriginalSource);
            if (change.OriginalSource == "Global") fields.Set("category", "aqb_season_ended_reward");
            // The source already went out as aqb_lb_type, so the plain "source" field is held back
            // further down.
            dropSource = true;
        }
    }
    fields.Add("delta_free_gems", std::to_string(free));
    fields.Add("delta_paid_gems", std::to_string(paid));

    std::string details = change.Details;
    SetDetailsForRewardVideoInterstitial(change, details);
    fields.Add("details", details);

    // The sign of the delta decides between "Spend" and "Gained", and 0 counts as gained. A
    // returned arena ticket is "Return" whatever its sign.
    const char* changeType = "Gained";
    if (change.Type == InventoryChangeType::ArenaTicketReturn) {
        changeType = "Return";
    } else if (delta < 0) {
        changeType = "Spend";
    }
    fields.Add("change_type", changeType);

    std::string context = StateContext(CurrentServices(), change.Context);
    bool fixed = false;
    if (change.CurrencyType == InventoryChangeCurrencyType::EventCurrency) {
        // Spending event currency overrides the context worked out from the game state; gaining it
        // keeps that context.
        if (delta < 0) context = "Event_shop";
        fixed = change.Type == InventoryChangeType::DailyChallengeReward;
    } else if (change.Type == InventoryChangeType::DailyChallengeReward) {
        if (change.CurrencyType == InventoryChangeCurrencyType::BirdKeys) context = "DailyChallengeReward";
        fixed = true;
    }
    if (!fixed) {
        // These two types are checked last and so win over the earlier choices: a WinningStreak
        // change of -5 in event currency is first given "Event_shop" and ends up as "Arena".
        if (change.Type == InventoryChangeType::GruntharPanicReward) context = "GruntharPanicReward";
        if (change.Type == InventoryChangeType::WinningStreak) context = "Arena";
    }
    fields.Add("context", context);

    if (!dropSource && !change.OriginalSource.empty()) fields.Add("source", change.OriginalSource);
    TrySendContextualData(fields);
    LogEvent("currency_change", fields);
}

// Overwrites the text only for the interstitial type or source; otherwise the caller's details
// pass through unchanged.
void Analytics::SetDetailsForRewardVideoInterstitial(const Player::InventoryChangeEventArgs& change,
                                                     std::string& details) {
    if (change.Type == InventoryChangeType::FreeGachaVideoInterstitial || change.OriginalSource == "interstitial")
        details = "interstitial";
}

// Unpacks the card and hands over to the overload that takes plain identifiers, so both ways of
// calling fill the same fields.
void Analytics::SetCardData(const Cards::Card& card, Player::Ports::Game::BirdUnlockSource source) {
    SetCardData(card.CardTemplateIdentifier(), card.IsSpell(), card.CardLevelIdentifier(), source);
}

}  // namespace Brask::Tezra::Analytics::Hub
