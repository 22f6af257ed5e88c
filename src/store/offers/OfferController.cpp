/*
 * Keeps the list of running offers and decides when offers start, end and count as bought. Offers
 * enter through AddOffers, from loading, a lookup or TryActivateNewOffer, and leave through
 * RemoveOffers, which also deletes their stored state; both tell the listeners.
 * TryActivateNewOffer checks templates against the level, the player and the conditions, dearest
 * first. A successful payment is matched to an offer by the stored purchase intent, or by product
 * id for subscriptions, then claimed, saved and announced. Pins protect an offer from removal
 * until they are released.
 */
#include "store/offers/OfferController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "store/offers/OfferRewards.h"
#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/config/TweakDataConfiguration.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "engine/PlayerPrefs.h"
#include "player/ports/store/PaymentProduct.h"
#include "runtime/json/JsonValue.h"
#include "store/billing/IPaymentService.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/OfferPurchaseIntent.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Offers {

namespace {

// The condition names count one higher than these values: OneHatLeftOfTier3 is asked with 2 and
// OneHatLeftOfTier4 with 3.
constexpr int32_t RareTier = 2;
constexpr int32_t MagicalTier = 3;
// Values of the entry action passed to TryActivateNewOffer; the daily challenge conditions require
// an exact match.
constexpr int32_t ReturnFromLastDailyProRun = 7;
constexpr int32_t ReturnFromLastDailyRun = 8;

bool SameId(const std::shared_ptr<OfferBase>& offer, const std::string& id) { return offer && offer->Id() == id; }

// The level lies on the template's interval: LevelStartIndex + k × interval. 0 admits only the
// start level, -1 every level; computed wide so that no operand can overflow.
bool OnInterval(int32_t levelNumber, int32_t start, int32_t interval) {
    if (interval == 0) return levelNumber == start;
    // With start 10 and interval 5, level 20 gives distance 10 and fits, while 22 gives 12 and
    // does not. Level 5 gives -5 and fits as well; the caller's LevelStartIndex check is what
    // keeps out levels before the start.
    const int64_t distance = static_cast<int64_t>(levelNumber) - start;
    return distance % static_cast<int64_t>(interval) == 0;
}

// Reads the part a reward record names, or nullopt when the entry is absent, is not an object or
// lacks a string id. It does not throw on malformed records.
std::optional<Costumes::CostumePartId> PartOf(const Configuration::RewardDictionary& record) {
    auto part = record.find("CostumePartId");
    if (part == record.end() || !part->second.Get().is_object()) return std::nullopt;
    const auto& json = part->second.Get();
    auto setId = json.find("SetId");
    auto birdId = json.find("BirdId");
    // A part without both ids names no hat: the record is skipped rather than judged.
    if (setId == json.end() || !setId->is_string() || birdId == json.end() || !birdId->is_string()) return std::nullopt;
    return Costumes::CostumePartId(setId->get<std::string>(), birdId->get<std::string>());
}

// The type may be stored as a name or as an integer, so both forms are accepted; a record without
// a type is no evolution reward.
bool IsEvolutionReward(const Configuration::RewardDictionary& record) {
    auto type = record.find("RewardType");
    if (type == record.end()) return false;
    const auto& json = type->second.Get();
    return (json.is_string() && json.get<std::string>() == "CostumeEvolution") ||
           (json.is_number_integer() && json.get<int64_t>() == 40);
}

}  // namespace

std::string OfferAnalyticsOriginStorage::GetOfferOriginKey(const std::string& offerId) {
    return "Offer-Origin-" + offerId;
}

void OfferAnalyticsOriginStorage::StoreOfferOrigin(const std::string& offerId, int32_t origin) {
    Engine::PlayerPrefs::SetInt(GetOfferOriginKey(offerId), origin);
}

// Answers 0 when nothing is stored, which is also the entry action the Startup condition looks
// for, so the two cannot be told apart here.
int32_t OfferAnalyticsOriginStorage::GetOfferOrigin(const std::string& offerId) {
    return Engine::PlayerPrefs::GetInt(GetOfferOriginKey(offerId), 0);
}

void OfferAnalyticsOriginStorage::RemoveOffersFromStorage(const std::vector<std::string>& offerIds) {
    for (const std::string& id : offerIds) Engine::PlayerPrefs::DeleteKey(GetOfferOriginKey(id));
}

// The factory is built from m_services because the parameter has been moved from by then;
// m_services must therefore be declared before m_offerFactory in the class.
OfferController::OfferController(Services services)
    : m_services(std::move(services)),
      m_offerFactory(m_services.ServerTime, m_services.OfferConfiguration, m_services.OfferData, m_services.Storage) {}

// Null when there is no downloader or when it does not also provide sprites.
std::shared_ptr<Commons::Assets::ISpriteAssetProvider> OfferController::AssetProvider() const {
    return std::dynamic_pointer_cast<Commons::Assets::ISpriteAssetProvider>(m_services.AssetDownloader);
}

Runtime::Task<void> OfferController::DownloadCloudAssets() {
    std::vector<Commons::Assets::SpriteAssetMap> maps;
    for (const auto& offerTemplate : m_services.OfferConfiguration->GetConfiguration().GetAllOfferTemplates()) {
        if (!offerTemplate) continue;
        auto assets = OfferUtility::GetCloudAssets(*offerTemplate);
        if (assets.empty()) continue;
        Commons::Assets::SpriteAssetMap map;
        // The template's id becomes the collection's id, so an offer's images are grouped under
        // the offer.
        map.CollectionId = offerTemplate->Id;
        map.CloudAssets = std::move(assets);
        maps.push_back(std::move(map));
    }
    // Comes before the downloader check, so a missing downloader is reported only when there is
    // something to download.
    if (maps.empty()) co_return;
    if (!m_services.AssetDownloader) {
        LogError("No asset downloader: the offers' cloud textures are not downloaded");
        co_return;
    }
    co_await m_services.AssetDownloader->DownloadAssets(std::move(maps));
}

// Goes through AddOffers, so the off switch and the check for known ids apply to loaded offers
// too.
void OfferController::LoadOffers() { AddOffers(m_offerFactory.GetActiveOffers()); }

// Filters by claimability alone. Expired offers are not sorted out here; ValidateOffers removes
// them.
std::vector<std::shared_ptr<OfferBase>> OfferController::ActiveOffers() {
    std::vector<std::shared_ptr<OfferBase>> claimable;
    for (const auto& offer : m_offers)
        if (offer->IsClaimable()) claimable.push_back(offer);
    return claimable;
}

int32_t OfferController::AddListener(Listener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    // Answers the handle just stored and then advances, so handles are not reused after a removal.
    return m_nextListener++;
}

void OfferController::RemoveListener(int32_t handle) {
    std::erase_if(m_listeners, [&](const auto& entry) { return entry.first == handle; });
}

void OfferController::OnActiveOffersChanged() {
    if (m_listeners.empty()) return;
    const auto offers = ActiveOffers();
    // Iterates over a copy because a listener may add or remove listeners while it runs. One that
    // is removed during the round is still called in that round.
    const auto listeners = m_listeners;
    for (const auto& [handle, listener] : listeners) listener(offers);
}

bool OfferController::OffersSwitchedOff() {
    return m_services.PaymentConfiguration->GetConfiguration().DisableAllInAppPurchases ||
           m_services.OfferConfiguration->GetConfiguration().HideAllOffers;
}

void OfferController::AddOffer(const std::shared_ptr<OfferBase>& offer) { AddOffers({offer}); }

void OfferController::AddOffers(const std::vector<std::shared_ptr<OfferBase>>& offers) {
    // Applies to every way in, so offers already held stay while new ones are refused.
    if (OffersSwitchedOff()) return;
    const auto before = m_offers;
    bool added = false;
    for (const auto& offer : offers) {
        if (!offer) continue;
        // For an id already held, the existing object is kept and the new one dropped, so that
        // references others hold stay current.
        if (std::any_of(before.begin(), before.end(), [&](const auto& known) { return SameId(known, offer->Id()); }))
            continue;
        m_offers.push_back(offer);
        added = true;
    }
    // One notification for the whole batch, and none when nothing was added.
    if (added) OnActiveOffersChanged();
}

void OfferController::RemoveOffer(const std::shared_ptr<OfferBase>& offer) { RemoveOffers({offer}); }

// Works in two passes: first it collects the ids that may go, leaving out null, pinned and unknown
// offers, then it removes them together. A pinned offer is skipped silently, so callers cannot
// assume that the offer is gone afterwards.
void OfferController::RemoveOffers(const std::vector<std::shared_ptr<OfferBase>>& offers) {
    std::vector<std::string> ids;
    for (const auto& offer : offers) {
        if (!offer) continue;
        const std::string& id = offer->Id();
        if (std::find(m_pinnedOfferIds.begin(), m_pinnedOfferIds.end(), id) != m_pinnedOfferIds.end()) continue;
        if (std::none_of(m_offers.begin(), m_offers.end(), [&](const auto& known) { return SameId(known, id); }))
            continue;
        // Copies the id, which must outlive the offer object erased below, and lists a repeated
        // one once.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    if (ids.empty()) return;
    std::erase_if(m_offers,
                  [&](const auto& offer) { return std::find(ids.begin(), ids.end(), offer->Id()) != ids.end(); });
    m_offerFactory.DeleteOfferState(ids);
    OfferAnalyticsOriginStorage::RemoveOffersFromStorage(ids);
    // Comes last, so listeners find the list, the stored state and the origins already cleaned up.
    OnActiveOffersChanged();
}

// Gathers the expired offers before removing them, since RemoveOffers erases from the list being
// walked here.
void OfferController::ValidateOffers() {
    std::vector<std::shared_ptr<OfferBase>> expired;
    for (const auto& offer : m_offers)
        if (!offer->IsActive()) expired.push_back(offer);
    RemoveOffers(expired);
}

std::shared_ptr<OfferBase> OfferController::GetOffer(const std::string& offerId) {
    return GetOffer([&](const OfferTemplateBase& offerTemplate) { return offerTemplate.Id == offerId; });
}

// Prefers a running offer over a new one. Expired offers are dropped first, so they cannot match.
std::shared_ptr<OfferBase> OfferController::GetOffer(const std::function<bool(const OfferTemplateBase&)>& predicate) {
    ValidateOffers();
    for (const auto& offer : m_offers)
        if (predicate(*offer->Template())) return offer;
    std::shared_ptr<OfferBase> fresh = m_offerFactory.GetOffer(predicate);
    // The offer is returned even if AddOffers refuses it because offers are switched off; a result
    // is therefore not proof that the controller holds it. Null means that the factory had no
    // match either.
    if (fresh) AddOffer(fresh);
    return fresh;
}

// Picks the running, claimable offer with an icon that ends soonest, or null if there is none.
std::shared_ptr<OfferBase> OfferController::GetPromotedOffer() {
    std::shared_ptr<OfferBase> promoted;
    for (const auto& offer : m_offers) {
        if (!offer->IsActive() || !offer->IsClaimable() || offer->Template()->OfferIcon.empty()) continue;
        // The strict comparison keeps the earlier offer on a tie: with 3 h, 1 h and 1 h left, the
        // second one wins.
        if (!promoted || offer->TimeLeft() < promoted->TimeLeft()) promoted = offer;
    }
    return promoted;
}

// Pinning an offer that is not held does nothing. Every call adds an entry, so an offer pinned
// twice has to be unpinned twice.
void OfferController::PinOffer(const OfferBase& offer) {
    if (std::any_of(m_offers.begin(), m_offers.end(), [&](const auto& known) { return SameId(known, offer.Id()); }))
        m_pinnedOfferIds.push_back(offer.Id());
}

void OfferController::UnpinOffer(const OfferBase& offer) {
    auto pin = std::find(m_pinnedOfferIds.begin(), m_pinnedOfferIds.end(), offer.Id());
    if (pin == m_pinnedOfferIds.end()) return;
    m_pinnedOfferIds.erase(pin);
    // An offer that expired while pinned was passed over until now; this check removes it once its
    // last pin is gone.
    ValidateOffers();
}

// Starts every template that qualifies, not just one, and answers the first started through the
// out parameter. Templates whose offer is already running are no candidates.
bool OfferController::TryActivateNewOffer(int32_t levelNumber, int32_t entryAction, bool /*isSpender*/,
                                          bool isLevelCompleted, std::shared_ptr<OfferBase>& offer) {
    offer = nullptr;
    // The limit counts successful calls, not offers: a call that starts three offers uses up one.
    if (m_offersActivatedDuringSession >= m_services.OfferConfiguration->GetConfiguration().MaximumOffersPerSession)
        return false;
    // Run before the candidates are chosen, so that an offer that has expired no longer blocks its
    // own template.
    ValidateOffers();

    std::vector<std::shared_ptr<OfferTemplateBase>> candidates;
    for (auto& offerTemplate : m_offerFactory.OfferTemplates()) {
        if (std::none_of(m_offers.begin(), m_offers.end(),
                         [&](const auto& known) { return SameId(known, offerTemplate->Id); }))
            candidates.push_back(std::move(offerTemplate));
    }
    for (const auto& offerTemplate : OrderByPrice(std::move(candidates))) {
        if (!CanOfferBeActivated(*offerTemplate, levelNumber, entryAction, false, isLevelCompleted)) continue;
        // Checked after the activation rules, so the log mentions only templates that would
        // otherwise have started.
        if (offerTemplate->OfferType != OfferType::NormalOffer && offerTemplate->OfferType != OfferType::SetOffer) {
            Log("[OfferController] Skipped offer template " + offerTemplate->Id + " of unknown OfferType " +
                ToString(offerTemplate->OfferType));
            continue;
        }
        std::shared_ptr<OfferBase> started = m_offerFactory.GetOffer(offerTemplate);
        // Because of the price order, this is the dearest of the offers started when prices are
        // known.
        if (!offer) offer = started;
        // Stored before AddOffer notifies the listeners, so they can already read the origin.
        OfferAnalyticsOriginStorage::StoreOfferOrigin(started->Id(), entryAction);
        AddOffer(started);
    }
    if (offer) ++m_offersActivatedDuringSession;
    return offer != nullptr;
}

std::vector<std::shared_ptr<OfferTemplateBase>> OfferController::OrderByPrice(
    std::vector<std::shared_ptr<OfferTemplateBase>> templates) {
    // Without a ready payment service there are no prices to compare, so the templates keep their
    // given order.
    if (!m_services.PaymentService || !m_services.PaymentService->IsInitialized()) return templates;
    std::vector<std::pair<float, std::shared_ptr<OfferTemplateBase>>> priced;
    for (auto& offerTemplate : templates)
        priced.emplace_back(OfferTemplateBasePrice(offerTemplate.get()), offerTemplate);
    // Highest price first. The stable sort keeps equal prices in their given order: 4.99, 9.99,
    // 4.99 becomes 9.99 followed by the two 4.99 in sequence.
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    templates.clear();
    for (auto& [price, offerTemplate] : priced) templates.push_back(std::move(offerTemplate));
    return templates;
}

// An unknown product or a missing service counts as 0, which sorts the template behind those with
// a positive price.
float OfferController::ReferencePrice(const std::string& productId) const {
    if (!m_services.PaymentService) return 0.0f;
    for (const auto& product : m_services.PaymentService->Products())
        if (product.ProductId == productId) return product.ReferencePrice;
    return 0.0f;
}

float OfferController::OfferTemplateBasePrice(const OfferTemplateBase* offerTemplate) const {
    if (const auto* single = dynamic_cast<const OfferTemplate*>(offerTemplate))
        return ReferencePrice(single->ProductId());
    // A set ranks by its dearest product, not by the sum: products at 1.99 and 9.99 give 9.99.
    if (const auto* set = dynamic_cast<const OfferSetTemplate*>(offerTemplate)) {
        float highest = 0.0f;
        for (const auto& product : set->Products) highest = std::max(highest, ReferencePrice(product.ProductId));
        return highest;
    }
    return 0.0f;
}

// Rejects at the first rule that fails. The order matters at the end: the conditions update the
// remembered ad count, and the random roll comes last so that it decides only about templates that
// passed everything else.
bool OfferController::CanOfferBeActivated(const OfferTemplateBase& t, int32_t levelNumber, int32_t entryAction,
                                          bool /*isSpender*/, bool isLevelCompleted) {
    IOfferRuleSources& rules = *m_services.Rules;
    const int32_t L = levelNumber;
    // After a real level, level 1 or higher, a template needs that level completed unless it lists
    // LevelFailed. Levels below 1 pass.
    if (!(t.Lists(OfferCondition::LevelFailed) || L < 1 || isLevelCompleted)) return false;
    if (OffersSwitchedOff() || t.Hidden) return false;
    if (t.OfferLifetimeCounter) {
        const auto& lifetime = m_services.OfferData->Value()->OffersLifeTimeClaimCap;
        auto found = lifetime.find(t.Id);
        // A template never claimed counts as 0. With a limit of 2, the second claim closes it.
        if ((found == lifetime.end() ? 0 : found->second) >= *t.OfferLifetimeCounter) return false;
    }
    // The last unlocked level does not count as reached: with 20 unlocked, a required level of 19
    // passes and 20 fails. The value is widened so that subtracting one cannot overflow.
    if (static_cast<int64_t>(rules.LastLevelUnlocked()) - 1 < t.RequiredLevel) return false;
    if (rules.CurrentStarRank() < t.RequiredStarRank) return false;
    if (!rules.AllowedOnRunningPlatform(t.platformsOfferWillBeAvailableFor)) return false;
    const Runtime::DateTime now = m_services.ServerTime->Now();
    // MinValue marks an open side of the period. Both ends are inclusive, since a date equal to
    // now passes.
    if (t.AvailabilityStartDate != Runtime::DateTime::MinValue() && t.AvailabilityStartDate > now) return false;
    if (t.AvailabilityEndDate != Runtime::DateTime::MinValue() && t.AvailabilityEndDate < now) return false;
    // Start and end values below 1 set no bound; otherwise both bounds belong to the range.
    if (t.LevelStartIndex >= 1 && L < t.LevelStartIndex) return false;
    if (t.LevelEndIndex >= 1 && L > t.LevelEndIndex) return false;
    if (t.LevelInterval && !OnInterval(L, t.LevelStartIndex, *t.LevelInterval)) return false;
    if (t.RequiredWatchedAds > 0 && rules.TotalTimesWatchedVideoAd() < t.RequiredWatchedAds) return false;
    if (!rules.HasReceivedPrivateProfile()) return false;
    if (t.Conditions && !PassesConditions(t, L, entryAction, isLevelCompleted)) return false;
    // The roll must not exceed the percentage: with 30, a roll of 30 passes and 31 fails.
    if (t.ProcentageToHappen && *t.ProcentageToHappen < rules.RollPercent()) return false;
    return true;
}

// Every listed condition has to hold; one that is not listed is not looked at.
bool OfferController::PassesConditions(const OfferTemplateBase& t, int32_t L, int32_t entryAction,
                                       bool isLevelCompleted) {
    IOfferRuleSources& rules = *m_services.Rules;
    using C = OfferCondition;
    if (t.Lists(C::CompletedGruntharPanic) && entryAction != ReturnFromLastDailyProRun) return false;
    if (t.Lists(C::Startup) && entryAction != 0) return false;
    if (t.Lists(C::CompleteDailyChallenge) && entryAction != ReturnFromLastDailyRun) return false;
    if (t.Lists(C::OneHatLeftOfTier3) && !rules.AllButOnePartOwned(RareTier)) return false;
    if (t.Lists(C::OneHatLeftOfTier4) && !rules.AllButOnePartOwned(MagicalTier)) return false;
    const std::pair<C, const char*> birds[] = {{C::UnlockedTrivo, "ZoruDevu"},   {C::UnlockedZipp, "VudariZizu"},
                                               {C::UnlockedWrenna, "DazizOvev"}, {C::UnlockedQuilla, "PurpleBird"},
                                               {C::UnlockedDunmor, "RadirEvar"}, {C::UnlockedBrumble, "BrumbleBird"}};
    // The table pairs a condition with the id of the bird whose card is needed; a new bird
    // condition needs a row here.
    for (const auto& [condition, bird] : birds)
        if (t.Lists(condition) && !rules.HasCoreBirdCard(bird)) return false;
    if (t.Lists(C::StarvingHatchling) && !rules.IsHatchlingStarving()) return false;
    if (t.Lists(C::HatEvolution)) {
        // Applies to single-product templates. A set is not examined and passes this condition.
        if (const auto* single = dynamic_cast<const OfferTemplate*>(&t)) {
            for (const auto& record : single->RewardsData()) {
                if (!IsEvolutionReward(record)) continue;
                const auto part = PartOf(record);
                if (!part) continue;
                // One evolution reward for a part that is not owned, or already at its highest
                // evolution, rules out the whole offer.
                if (!rules.IsPartOwned(*part) || rules.IsMaxEvolutionOwned(*part)) return false;
            }
        }
    }
    // The limit still qualifies: 60 gems pass and 61 fail. Energy below works alike with 10.
    if (t.Lists(C::NoGems) && rules.Gems() > 60) return false;
    if (t.Lists(C::NoEnergy) && rules.CurrentEnergy() > 10) return false;
    // Looks at the level before the one given.
    if (t.Lists(C::NewBirdInTheFlock) && !rules.HasBirdKey(L - 1)) return false;
    if (t.Lists(C::SuccessfulBossCompletion) && (L < 1 || !rules.IsBossLevel(L))) return false;
    // Holds only at the edge of progress: for level 20 as the last of its chapter, the last
    // unlocked level must be exactly 21. Replaying it with 22 or more unlocked fails.
    if (t.Lists(C::NewChapterUnlocked) &&
        (L < 1 || !rules.IsLastLevelInChapter(L) || static_cast<int64_t>(rules.LastLevelUnlocked()) != int64_t{L} + 1))
        return false;
    // Level 0 is no failed level, so it is turned down along with a completed one.
    if (t.Lists(C::LevelFailed) && (L == 0 || isLevelCompleted)) return false;
    if (t.Lists(C::WatchedVideoAd)) {
        const int32_t watched = rules.TotalTimesWatchedVideoAd();
        // Passes when the count differs from the one seen at the last look, or on the first look.
        // A count of 3 followed by 3 fails, and 4 passes. The new count is stored even if a later
        // rule rejects the offer.
        const std::optional<int32_t> previous = m_previousTimesWatchedVideoAd;
        m_previousTimesWatchedVideoAd = watched;
        if (previous && *previous == watched) return false;
    }
    return true;
}

// Finds the offer a payment belongs to and claims it. Food shop products are ignored, and a
// payment that matches no held offer ends without effect.
void OfferController::OnSuccessfulPurchase(const Store::PaymentProduct& product) {
    if (product.FromFoodShop) return;
    if (product.Type == Configuration::TEZRAIAPType::Subscription) {
        // Subscriptions are matched by product id and do not consult the purchase intent.
        for (const auto& offer : m_offers) {
            auto single = std::dynamic_pointer_cast<Offer>(offer);
            if (!single || single->ProductId() != product.Id()) continue;
            single->Claim(product.Id());
            RemoveOffer(single);
            // RemoveOffer may have erased from the list being walked, so the loop must not
            // continue. The local shared pointer keeps the offer alive until here.
            return;
        }
        return;
    }
    // The product alone may not tell which offer was meant, so the id noted in the purchase intent
    // decides.
    const std::string offerId = OfferPurchaseIntent::GetOfferId();
    auto named = std::find_if(m_offers.begin(), m_offers.end(), [&](const auto& o) { return SameId(o, offerId); });
    if (named == m_offers.end()) return;
    if ((*named)->OfferType() == OfferType::SetOffer)
        OnSucessfullSetPurchase(std::dynamic_pointer_cast<OfferSet>(*named), product);
    else if ((*named)->OfferType() == OfferType::NormalOffer)
        OnSucessfullNormalPurchase(std::dynamic_pointer_cast<Offer>(*named), product);
}

void OfferController::OnSucessfullNormalPurchase(const std::shared_ptr<Offer>& offer,
                                                 const Store::PaymentProduct& product) {
    // Also covers a null offer, from a cast that did not fit; the message then shows an empty id.
    if (!offer || !offer->CanClaim(product.Id())) {
        LogError(
            "The user has just bought an offer that is not claimable, if we end up here we're really screwed! "
            "(offer = " +
            (offer ? offer->Id() : std::string()) + ", product.Id = " + product.Id() + ")");
        return;
    }
    // The intent is cleared only once the claim is certain to be tried; the early return above
    // leaves it in place.
    OfferPurchaseIntent::ClearIntent();
    offer->Claim(product.Id());
    AddLoyaltyPoints(offer->LoyaltyPoints(), offer->ProductId());
    // Saves after both the claim and the points, so one save covers them, and before the event, so
    // its receivers act on saved data.
    SaveLocally();
    if (m_services.Events) m_services.Events->Send(OfferClaimedEventArgs{offer->Template()->OfferProduct});
    Log("[OfferController] Claimed offer " + offer->Id() + " with productId: " + offer->ProductId());
    ValidateOffers();
}

void OfferController::OnSucessfullSetPurchase(const std::shared_ptr<OfferSet>& set,
                                              const Store::PaymentProduct& product) {
    if (!set) return;
    // Names an entry within the set, which is separate from the store's product id. Both must
    // match the chosen entry before anything is claimed.
    const std::string offerProductId = OfferPurchaseIntent::GetOfferProductId();
    const auto& products = set->Products();
    auto chosen =
        std::find_if(products.begin(), products.end(), [&](const OfferProduct& p) { return p.Id == offerProductId; });
    if (chosen == products.end()) return;
    if (chosen->ProductId != product.Id() || !set->CanClaim(offerProductId)) return;
    // A copy, because the iterator points into the set's own list and the data is still needed
    // after Claim has changed the set.
    const OfferProduct claimed = *chosen;
    OfferPurchaseIntent::ClearIntent();
    set->Claim(offerProductId);
    AddLoyaltyPoints(claimed.LoyaltyPoints, product.Id());
    SaveLocally();
    if (m_services.Events) m_services.Events->Send(OfferClaimedEventArgs{claimed});
    Log("[OfferController] Claimed offer " + set->Id() + " with productId: " + claimed.Id);
    // Lets the offer go at once if the claim has ended it.
    ValidateOffers();
}

// Grants the set's extra prize. No payment is involved, so neither the intent nor loyalty points
// play a part.
void OfferController::ClaimOfferSetPrize(OfferSet& set) {
    if (!set.IsPrizeClaimable()) {
        Log("[OfferController] Offer Set prize is not claimable for offer: " + set.Id());
        return;
    }
    set.ClaimPrize();
    SaveLocally();
    if (m_services.Events) m_services.Events->Send(Commons::Persistence::EventArguments::PlayerDataChanged{});
    Log("[OfferController] Offer Set prize claimed for offer: " + set.Id());
    // Sent explicitly because ValidateOffers notifies only when it removes something; if it does,
    // listeners hear twice.
    OnActiveOffersChanged();
    ValidateOffers();
}

void OfferController::AddLoyaltyPoints(int32_t points, const std::string& productId) {
    // A zero amount sends no event either, so receivers see real changes only.
    if (points == 0 || !m_services.LoyaltyProgram) return;
    if (m_services.TweakData && m_services.TweakData->GetConfiguration().ABGroupDisableLoyaltyPoints) return;
    m_services.LoyaltyProgram->AddLoyaltyPoints(points);
    if (m_services.Events) m_services.Events->Send(Billing::LoyaltyPointsChangedEventArgs{points, productId});
}

void OfferController::Initialize() {
    LoadOffers();
    // A handler value of 0 means not registered. A repeated Initialize loads the offers again but
    // does not register a second handler.
    if (m_services.Events && m_gameStateHandler == 0)
        m_gameStateHandler = m_services.Events->RegisterHandler<GameStates::GameStateBeganEventArgs>(
            [this](const GameStates::GameStateBeganEventArgs&) { OnGameStateBegan(); });
}

void OfferController::ListenToPurchases(Store::IPaymentControllerEvents& payments) {
    // The handler captures this, so the subscription kept in m_purchaseSucceeded must not outlive
    // the controller.
    m_purchaseSucceeded =
        payments.PurchaseSucceeded().Subscribe([this](const std::shared_ptr<Store::PaymentProduct>& product) {
            if (product) OnSuccessfulPurchase(*product);
        });
}

OfferController::~OfferController() {
    // Needed because the handler captures this and would otherwise be called on a destroyed
    // controller.
    if (m_services.Events && m_gameStateHandler != 0)
        m_services.Events->RemoveHandler<GameStates::GameStateBeganEventArgs>(m_gameStateHandler);
}

void OfferController::SaveLocally() const {
    if (m_services.Storage) m_services.Storage->SaveToLocalStorage();
}

void OfferController::LogError(const std::string& message) const {
    if (m_services.Logger) m_services.Logger->LogError(message);
}

void OfferController::OnGameStateBegan() {
    // Validation calls out to listeners, and a standard exception from there is logged so that it
    // does not reach the event manager.
    try {
        ValidateOffers();
    } catch (const std::exception& error) {
        Log(std::string("[OfferController] Validating the offers failed: ") + error.what());
    }
}

void OfferController::Log(const std::string& message) const {
    if (m_services.Logger) m_services.Logger->Log(message);
}

}  // namespace Brask::Tezra::Offers
