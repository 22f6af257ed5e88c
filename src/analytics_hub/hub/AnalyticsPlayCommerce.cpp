// The hub's commerce events: purchases, shop screens, offers, ads, chests and the Tower of
// Fortune; and the reward-naming helpers.

#include <string>
#include <vector>

#include "analytics_hub/apptracker/AppTrackers.h"
#include "analytics_hub/hub/Analytics.h"
#include "analytics_hub/hub/AnalyticsPlaySupport.h"
#include "backend/partners/AdEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "engine/PlayerPrefs.h"
#include "game/screens/PurchasedContinueEvent.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "player/config/TuningRecords.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/ports/store/PurchaseCompletedEvent.h"
#include "player/document/FeatureUnlock.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "rewards/screens/GachaScreenEvents.h"
#include "runtime/Enum.h"
#include "store/offers/OfferAnalytics.h"
#include "store/offers/OfferEvents.h"
#include "store/shop/IAPLastEntryPointController.h"
#include "store/shop/ShopEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {

using GameServer::Common::Models::Rewards::RewardType;

// Successful and failed purchases share this handler and the same fields; the event name tells
// them apart. The entry point is not part of the message: it is whatever the shared controller
// last stored, which OnShopScreenLifecycleChange sets.
void Analytics::OnHardCurrencyPurchaseCompleted(const Billing::HardCurrencyPurchaseCompletedEvent& e) {
    // Only the two bundle types below look up how often their offer was shown. Any other product
    // reports a count of 0, which here does not prove that no offer was displayed.
    int32_t displayed = 0;
    if (e.Product.Type == Configuration::TEZRAIAPType::EarlyBird) {
        displayed = Offers::OfferShownCounter::TimesOfferShown("PrincePaidBundleOffer");
    } else if (e.Product.Type == Configuration::TEZRAIAPType::SuperFanBundle) {
        displayed = Offers::OfferShownCounter::TimesOfferShown("RodeBundle");
    }
    AnalyticsFields fields = StampedFields();
    fields.Add("iap_receipt_id", e.ReceiptId);
    fields.Add("iap_product_id", e.Product.Id());
    fields.Add("iap_status_code", e.StatusCode);
    fields.Add("iap_offer_id", e.OfferId);
    fields.Add("offer_displayed_count", std::to_string(displayed));
    fields.Add("entry_point", Runtime::EnumToString(m_lastIAPEntryPointController->Get()));
    if (!e.ActiveBundleInfo.empty()) fields.Add("active_bundle_info", e.ActiveBundleInfo);
    // -1 marks that there is no exit floor to report, and the field is then left out. Floor 0
    // would still be sent.
    if (m_towerOfFortuneExitFloor != -1) fields.Add("tof_floor", std::to_string(m_towerOfFortuneExitFloor));
    if (!e.Successful) {
        LogEvent("in_app_failed", fields);
        return;
    }
    // Must stay below the failure return, or failed purchases would be counted as revenue. The
    // tracker is optional, and it gets the product's reference price with a fixed "USD", so the
    // two have to stay in the same currency.
    if (m_appTracker) m_appTracker->TrackPurchase(e.Product.ReferencePrice(), "USD");
    LogEvent("in_app_purchase", fields);
}

void Analytics::OnShopScreenLifecycleChange(const Shop::ShopScreenLifecycleEventArgs& e) {
    // Stored on entering and on exiting alike, so that a purchase reported later can name the
    // screen's entry point. A purchase handled before this call would report the previous value.
    m_lastIAPEntryPointController->Set(e.EntryPoint);
    AnalyticsFields fields = StampedFields();
    fields.Add("entry_point", Runtime::EnumToString(e.EntryPoint));
    fields.Add("context", e.Context);
    AddProductsAsDetails(e.Products, fields);
    if (!e.ActiveBundleInfo.empty()) fields.Add("active_bundle_info", e.ActiveBundleInfo);
    // One message type covers both directions. The fields above are common to the two events, and
    // only the entered event gets a "status".
    if (e.Exiting) {
        LogEvent("iap_screen_exited", fields);
        return;
    }
    // This is the literal text "null", not a missing value.
    fields.Add("status", "null");
    LogEvent("iap_screen_entered", fields);
}

void Analytics::OnShopScreenTabChanged(const Shop::GemShopTabChangeEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    switch (e.ShopScreenTabType) {
        case Shop::GemShopTabType::Shop:
            fields.Add("active_tab", "shop");
            break;
        case Shop::GemShopTabType::Bonus:
            fields.Add("active_tab", "bonus");
            break;
        case Shop::GemShopTabType::DailyDeals:
            fields.Add("active_tab", "daily_deals");
            break;
        // A tab type not listed above still logs the event, just without "active_tab". A new tab
        // needs its own case to be told apart.
        default:
            break;
    }
    LogEvent("iap_screen_active", fields);
}

// The offer's shown counter belongs to OfferShownCounter, which hears the same message; counting
// here too would double every figure.
void Analytics::OnOfferWasShown(const Offers::OfferWasShownEventArgs&) {}

void Analytics::OnOfferUnlocked(const Offers::OfferUnlockedEventArgs& e) {
    // An exception while building or logging the event ends here and is noted as a dropped event,
    // so it does not reach whoever raised the offer message. OnOfferClaimed does the same.
    try {
        AnalyticsFields fields;
        // Adds the player state to empty fields and does not start from StampedFields as most
        // handlers here do.
        SetPlayerState(fields);
        fields.Add("details", e.OfferId);
        fields.Add("level_type", e.LevelType);
        LogEvent("offer_unlocked", fields);
    } catch (...) {
        PlaySupport::LogDropped(m_logger, "offer_unlocked");
    }
}

void Analytics::OnOfferClaimed(const Offers::OfferClaimedEventArgs& e) {
    try {
        AnalyticsFields fields = StampedFields();
        // An empty offer id is left out, while the product id is added in either case.
        if (!e.OfferProduct.Id.empty()) fields.Add("details", e.OfferProduct.Id);
        fields.Add("iap_product_id", e.OfferProduct.ProductId);
        LogEvent("offer_claimed", fields);
    } catch (...) {
        PlaySupport::LogDropped(m_logger, "offer_claimed");
    }
}

void Analytics::OnPurchasedContinue(const RunScreens::PurchasedContinueEvent& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("details", e.Details);
    LogEvent("confirmation_popup_continue", fields);
}

// The message itself is the signal: its arguments are not read, and only a fixed name is passed
// on. OnPurchaseAbove4ReferencePrice works the same way.
void Analytics::OnSpenderMadePurchase(const Player::SpenderMadePurchaseEventArgs&) {
    LogPostInstall("SpenderMadePurchase");
}

void Analytics::OnPurchaseAbove4ReferencePrice(const Player::PurchaseAbove4ReferencePriceEventArgs&) {
    LogPostInstall("PurchaseAbove4ReferencePrice");
}

namespace {

// The run info, the current run and its progress may each be absent, for instance when no run is
// under way. Each gap counts as no pig, so the ad events send "0" both for "no run" and for "no
// pig".
bool GoldenPigInPreviousRoom(const PlayerStateServices& services) {
    if (!services.RunInfo || !services.RunInfo->CurrentRun()) return false;
    const auto* progress = services.RunInfo->CurrentRun()->RunProgress();
    return progress && progress->GoldenPigPresentInPreviousRoom;
}

}  // namespace

void Analytics::OnAdDisplayedEventArgs(const Ads::AdDisplayedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("ad_type", e.Placement);
    fields.Add("golden_pig_present", GoldenPigInPreviousRoom(CurrentServices()) ? "1" : "0");
    LogEvent("native_ad_display", fields);
}

void Analytics::OnAdClickedEventArgs(const Ads::AdClickedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("ad_type", e.Placement);
    fields.Add("golden_pig_present", GoldenPigInPreviousRoom(CurrentServices()) ? "1" : "0");
    LogEvent("native_ad_click", fields);
}

namespace {

// The pointer form of dynamic_cast gives null for a reward that has no identifier, where the
// reference form would throw. Such a reward yields an empty string.
std::string IdentifierOf(const Rewards::IReward& reward) {
    const auto* withIdentifier = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward);
    return withIdentifier ? withIdentifier->Identifier() : std::string();
}

}  // namespace

void Analytics::OnGachaOpened(const Saga::GachaOpenedEventArgs& e) {
    // Only client rewards are reported.
    if (!e.Reward) return;
    const auto& reward = *e.Reward;
    AnalyticsFields fields = StampedFields();
    std::string category;
    std::string type;
    // Sorts the reward into a broad category and a finer type. Gems, pearls and event currency
    // have nothing finer, so both get the same text; feathers and spells use the reward's
    // identifier as the type.
    switch (reward.RewardType()) {
        case RewardType::HardCurrency:
            category = type = "Gems";
            break;
        case RewardType::Feathers:
            category = "Feathers";
            type = IdentifierOf(reward);
            break;
        case RewardType::AquilorSpell:
        case RewardType::InflateSpell:
        case RewardType::ChiliSpell:
        case RewardType::MagicDuckSpell:
        case RewardType::BlizzardSpell:
        // All the spell reward types share one category, and the identifier alone tells them
        // apart. A new spell type must be listed here, or it falls to the default with no
        // category.
        case RewardType::Spell:
            category = "Spells";
            type = IdentifierOf(reward);
            break;
        case RewardType::BlackPearl:
            category = type = "Pearls";
            break;
        case RewardType::Costume:
            category = "Costume";
            // The set becomes the type and the bird gets a field of its own. If the reward does
            // not implement ICostumeReward, the category is still "Costume" but the type stays
            // empty and no bird is added.
            if (const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward)) {
                const auto part = costume->CostumePartId();
                type = part.SetId;
                fields.Add("gacha_costume_bird", part.BirdId);
            }
            break;
        case RewardType::RainbowFeathers:
            category = "Feathers";
            // Shares the "Feathers" category with the feathers that have an identifier, so the
            // reward type's own name is what sets these apart.
            type = Runtime::EnumToString(reward.RewardType());
            break;
        case RewardType::EventCurrency:
            category = type = "EventCurrency";
            break;
        // Other rewards are still logged, with their amount but with an empty category and type.
        default:
            break;
    }
    fields.Add("gacha_type", Runtime::EnumToString(e.Type));
    fields.Add("gacha_source", e.Source);
    fields.Add("gacha_reward_category", category);
    fields.Add("gacha_reward_type", type);
    fields.Add("gacha_reward_count", std::to_string(reward.Amount()));
    // The source info is optional; without it the event has neither "details" nor "context".
    if (e.RewardSourceInfo) {
        fields.Add("details", e.RewardSourceInfo->Details());
        fields.Add("context", e.RewardSourceInfo->Context());
    }
    LogEvent("gacha_opened", fields);
}

void Analytics::OnRepeatBuyPremiumGachas(const Rewards::Screens::RepeatBuyPremiumGachas& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("times_bought", std::to_string(e.TimesBought));
    LogEvent("premium_gacha_repeat", fields);
}

void Analytics::OnGachaClaimed(const Player::GachaClaimedEventArgs& e) {
    // Only the first claim counts as a post-install milestone: a count of 1 goes on, while 2 or
    // more returns here. The test relies on the sender's count, as the hub keeps none of its own.
    if (e.ClaimCount != 1) return;
    switch (e.GachaType) {
        // Premium and Epic chests report the same paid milestone, so whether it is logged twice
        // depends on whether the sender counts claims per type.
        case Player::GachaType::Premium:
        case Player::GachaType::Epic:
            LogPostInstall("treasure_paid_claim_1");
            break;
        case Player::GachaType::Free:
            LogPostInstall("treasure_free_claim_1");
            break;
        default:
            break;
    }
}

void Analytics::OnRezidEdUrereruOpened(const TowerOfFortune::RezidEdUrereruOpenedEventArgs& e) {
    // Like the chest claims, this is a milestone for the first visit only; later visits log
    // nothing here.
    if (e.VisitCount == 1) LogPostInstall("tof_visit_1");
}

// Some field keys differ from the members they carry: FoodGained goes out as "tof_apples_gained"
// and JackpotEggShardsGained as "tof_shards_gained". Counts are sent even when they are 0, so each
// action has the same set of tower fields.
void Analytics::OnRezidEdUrereruAction(const TowerOfFortune::RezidEdUrereruActionEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("tof_action", e.Action);
    fields.Add("tof_gems_gained", std::to_string(e.GemsGained));
    fields.Add("tof_feathers_gained", std::to_string(e.FeathersGained));
    fields.Add("tof_hats_gained", std::to_string(e.HatsGained));
    fields.Add("tof_spells_gained", std::to_string(e.SpellsGained));
    fields.Add("tof_apples_gained", std::to_string(e.FoodGained));
    fields.Add("tof_floor", std::to_string(e.Floor));
    fields.Add("tof_pigs_encountered", std::to_string(e.PigsEncountered));
    fields.Add("tof_gems_spent", std::to_string(e.GemsSpent));
    fields.Add("tof_blackpearls_gained", std::to_string(e.BlackPearlsGained));
    fields.Add("tof_freebirdtokens_gained", std::to_string(e.FreeBirdTokensGained));
    fields.Add("tof_tofexpresstickets_gained", std::to_string(e.TOFExpressTicketsGained));
    fields.Add("tof_pigdetector_gained", std::to_string(e.PigDetectorChargesGained));
    fields.Add("tof_event_currency_gained", std::to_string(e.EventCurrencyGained));
    fields.Add("tof_shards_gained", std::to_string(e.JackpotEggShardsGained));
    fields.Add("arg0", e.Data);
    fields.Add("arg1", std::to_string(e.InitialSeed));
    fields.Add("event_id", e.EventId);
    AddLiveEventIds(fields, FeatureUnlock::FeatureUnlock::RezidEdUrereru);
    LogEvent("tower_of_fortune_action", fields);
}

void Analytics::OnEggCollected(const Rewards::JackpotEggCollectedEventArgs& e) {
    AnalyticsFields fields = StampedFields();
    fields.Add("egg_tier", e.Id);
    fields.Add("tof_floor", std::to_string(e.TofFloor));
    fields.Add("collected_type", e.CollectedType);
    // Passes the same feature as the tower action event above, so both look up live events for the
    // same part of the game.
    AddLiveEventIds(fields, FeatureUnlock::FeatureUnlock::RezidEdUrereru);
    LogEvent("Jackpot_egg_collected", fields);
}

// Builds one name from the reward's type, what identifies it, and its amount. Feathers with the
// identifier "red" give "Feathers_red" for an amount of 1 and "Feathers_red_5" for 5. For costumes
// the set and bird ids replace the type name.
std::string Analytics::GetRewardAnalytics(const Rewards::IReward& reward) {
    std::string name;
    const auto type = reward.RewardType();
    if (type == RewardType::Feathers) {
        name = Runtime::EnumToString(type) + "_" + IdentifierOf(reward);
    } else if (type == RewardType::Costume) {
        const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward);
        // A costume reward that lacks the interface falls back to a default part, so the name is
        // built without a null access.
        const auto part = costume ? costume->CostumePartId() : Costumes::CostumePartId();
        name = part.SetId + "_" + part.BirdId;
    } else {
        name = Runtime::EnumToString(type);
    }
    // Only an amount of exactly 1 is left unsaid; 0 would be appended as "_0".
    if (reward.Amount() != 1) name += "_" + std::to_string(reward.Amount());
    return name;
}

// Adds a single field that lists all the rewards, and no field when the list is empty. Unlike
// GetRewardAnalytics it writes the amount even when it is 1 and leaves out identifiers: 50
// HardCurrency and 1 Feathers become "HardCurrency_50,Feathers_1".
void Analytics::TryAddArenaRewards(const std::vector<std::shared_ptr<Rewards::IReward>>& rewards,
                                   AnalyticsFields& parameters) {
    if (rewards.empty()) return;
    std::string text;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        // Tests the text and not the position, so a null reward at the front leaves no leading
        // comma.
        if (!text.empty()) text += ",";
        text += Runtime::EnumToString(reward->RewardType()) + "_" + std::to_string(reward->Amount());
    }
    parameters.Add("arena_reward", text);
}

}  // namespace Brask::Tezra::Analytics::Hub
