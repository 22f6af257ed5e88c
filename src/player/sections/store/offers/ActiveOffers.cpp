/*
 * Turns offer templates into running offers and decides what may still be claimed from them.
 * OfferFactory picks the class by OfferType, then calls Initialize, which fixes the end date and,
 * for a set, makes sure a saved entry with one flag per product exists. A purchase goes through
 * CanClaim and then Claim: a single offer goes straight to the claim counters, while a set marks
 * the product's flag first and raises the counters when its rules say so. These objects share one
 * record, so a change made through one offer is visible to any other with the same Id.
 */
#include "player/sections/store/offers/ActiveOffers.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Offers {

namespace {

using Store::Offers::OfferSetState;
using Store::Offers::PersistentActiveOffersData;

// Only text in EndDateFormat is accepted. Callers treat a failure as no date: Initialize makes a
// new one, GetActiveOffers drops the offer.
bool ReadEndDate(const std::string& text, Runtime::DateTime& date) {
    return Runtime::DateTime::TryParseExact(text, PersistentActiveOffersData::EndDateFormat, date);
}

int32_t CountOf(const Runtime::OrderedDictionary<std::string, int32_t>& counts, const std::string& id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

OfferBase::OfferBase(std::shared_ptr<const OfferTemplateBase> offerTemplate,
                     std::shared_ptr<OfferDataProvider> offerData,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                     std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage)
    : m_template(std::move(offerTemplate)),
      m_offerData(std::move(offerData)),
      m_serverTime(std::move(serverTime)),
      m_storage(std::move(storage)) {
    // Id() and the claim rules dereference the template unchecked, so a null one has to stop here.
    if (!m_template) throw Runtime::ArgumentNullException("offerTemplate");
}

std::shared_ptr<PersistentActiveOffersData> OfferBase::OfferData() const { return m_offerData->Value(); }

Runtime::TimeSpan OfferBase::TimeLeft() const { return m_endDate - m_serverTime->Now(); }

// The end date itself is already outside the active time.
bool OfferBase::IsActive() const { return m_serverTime->Now() < m_endDate; }

int32_t OfferBase::TimesClaimed() const { return CountOf(OfferData()->OffersClaimedData, Id()); }

int32_t OfferBase::LifeTimeClaimed() const { return CountOf(OfferData()->OffersLifeTimeClaimCap, Id()); }

bool OfferBase::HasOfferBeenSeen() const {
    const auto& seen = OfferData()->OffersSeenData;
    auto found = seen.find(Id());
    return found != seen.end() && found->second;
}

void OfferBase::HasOfferBeenSeen(bool seen) { OfferData()->OffersSeenData.insert_or_assign(Id(), seen); }

// An unset cap sets no limit. With a lifetime cap of 3 and an activation cap of 1, counts of 2 and
// 0 allow a claim; after it they are 3 and 1, and both refuse. DeleteOfferState resets the second
// count to 0, but the lifetime cap still refuses.
bool OfferBase::CapsAllowClaim() const {
    const auto& lifetime = m_template->OfferLifetimeCounter;
    const auto& perActivation = m_template->TimesOfferCanBePurchasedTotal;
    if (lifetime && LifeTimeClaimed() >= *lifetime) return false;
    if (perActivation) return TimesClaimed() < *perActivation;
    return true;
}

bool OfferBase::IsClaimable() const { return CapsAllowClaim(); }

// A readable saved date wins even when it has passed, so making the same offer again never extends
// it: 30 minutes started at 12:00 still end at 12:30 when rebuilt at 12:10. A fresh activation
// needs DeleteOfferState first.
void OfferBase::Initialize() {
    auto data = OfferData();
    auto saved = data->ActiveOffersData.find(Id());
    if (saved != data->ActiveOffersData.end() && ReadEndDate(saved->second, m_endDate)) return;

    const Runtime::DateTime now = m_serverTime->Now();
    // Duration counts minutes and goes before the availability date, which is used only when set
    // and still ahead. Failing both, the offer runs 15 minutes.
    if (m_template->Duration >= 1) m_endDate = now.AddMinutes(m_template->Duration);
    else if (m_template->AvailabilityEndDate != Runtime::DateTime::MinValue() && m_template->AvailabilityEndDate > now)
        m_endDate = m_template->AvailabilityEndDate;
    else m_endDate = now.AddMinutes(15);
    data->ActiveOffersData.insert_or_assign(Id(), m_endDate.ToString(PersistentActiveOffersData::EndDateFormat));
    SaveLocally();
}

// Counts per offer, whichever product was bought. The caps are not checked here, so ask CanClaim
// first.
void OfferBase::Claim(const std::string&) {
    auto data = OfferData();
    data->OffersClaimedData.insert_or_assign(Id(), TimesClaimed() + 1);
    data->OffersLifeTimeClaimCap.insert_or_assign(Id(), LifeTimeClaimed() + 1);
    SaveLocally();
}

// Without a storage controller the change stays in the shared record and nothing is written.
void OfferBase::SaveLocally() const {
    if (m_storage) m_storage->SaveToLocalStorage();
}

std::shared_ptr<const OfferTemplate> Offer::Template() const {
    return std::dynamic_pointer_cast<const OfferTemplate>(m_template);
}

// The fallback is static because a reference to it leaves the function.
const std::string& Offer::ProductId() const {
    static const std::string none;
    auto single = Template();
    return single ? single->ProductId() : none;
}

int32_t Offer::LoyaltyPoints() const {
    auto single = Template();
    return single ? single->LoyaltyPoints() : 0;
}

bool Offer::CanClaim(const std::string& productId) const {
    auto single = Template();
    return IsClaimable() && single && productId == single->ProductId();
}

std::shared_ptr<const OfferSetTemplate> OfferSet::Template() const {
    return std::dynamic_pointer_cast<const OfferSetTemplate>(m_template);
}

const std::vector<OfferProduct>& OfferSet::Products() const {
    static const std::vector<OfferProduct> none;
    auto set = Template();
    return set ? set->Products : none;
}

// The pointer goes into the record's vector. Adding or erasing set states can invalidate it, so
// fetch it again after Initialize, DeleteOfferState or PruneInvalidOfferState.
OfferSetState* OfferSet::State() const {
    auto& states = OfferData()->OfferSetData;
    auto found = std::find_if(states.begin(), states.end(), [&](const OfferSetState& s) { return s.OfferId == Id(); });
    return found == states.end() ? nullptr : &*found;
}

std::vector<bool> OfferSet::Claimed() const {
    const OfferSetState* state = State();
    return state ? state->Claimed : std::vector<bool>{};
}

bool OfferSet::IsChoiceOffer() const {
    auto set = Template();
    return set && set->IsChoiceOffer;
}

bool OfferSet::IsChainedOffer() const {
    auto set = Template();
    return set && set->IsChainedOffer;
}

bool OfferSet::IsPrizeClaimed() const {
    const OfferSetState* state = State();
    return state && state->PrizeClaimed;
}

bool OfferSet::IsPrizeClaimable() const {
    const OfferSetState* state = State();
    return state && !state->PrizeClaimed &&
           std::all_of(state->Claimed.begin(), state->Claimed.end(), [](bool claimed) { return claimed; });
}

// With flags {true, false, false}, index 1 passes and index 2 fails at the second flag. Index 0
// has nothing before it and passes; a missing flag counts as not bought.
bool OfferSet::IsAllPreviousProductsClaimed(size_t productIndex) const {
    const std::vector<bool> claimed = Claimed();
    for (size_t i = 0; i < productIndex; ++i)
        if (i >= claimed.size() || !claimed[i]) return false;
    return true;
}

void OfferSet::ClaimPrize() {
    if (OfferSetState* state = State()) state->PrizeClaimed = true;
}

// A choice offer or one with a lifetime cap follows the counters. Other sets stay open while a
// flag is unset: {true, true, false} is claimable, three set flags are not.
bool OfferSet::IsClaimable() const {
    if (m_template->OfferLifetimeCounter || IsChoiceOffer()) return CapsAllowClaim();
    const std::vector<bool> claimed = Claimed();
    return std::any_of(claimed.begin(), claimed.end(), [](bool c) { return !c; });
}

void OfferSet::Initialize() {
    OfferBase::Initialize();
    // An existing entry is kept, so rebuilding a saved set does not lose its bought products.
    if (State()) return;
    OfferSetState state;
    state.OfferId = Id();
    state.Claimed.assign(Products().size(), false);
    OfferData()->OfferSetData.push_back(std::move(state));
}

bool OfferSet::CanClaim(const std::string& offerProductId) const {
    if (!IsClaimable()) return false;
    const auto& products = Products();
    auto product =
        std::find_if(products.begin(), products.end(), [&](const OfferProduct& p) { return p.Id == offerProductId; });
    if (product == products.end()) return false;
    // The position in the template's product list is also the flag's index, so reordering a set's
    // products would attach saved purchases to different ones.
    const size_t index = static_cast<size_t>(product - products.begin());
    const std::vector<bool> claimed = Claimed();
    // A saved state shorter than the product list reads the missing flags as not bought.
    if (index < claimed.size() && claimed[index]) return false;
    return !IsChainedOffer() || IsAllPreviousProductsClaimed(index);
}

void OfferSet::Claim(const std::string& offerProductId) {
    if (!CanClaim(offerProductId))
        throw Runtime::InvalidOperationException("OfferProduct with id " + offerProductId +
                                                 ", is not claimable in OfferSet id " + Id());
    // Used without a null check below, so Initialize must have run and the entry must not have
    // been deleted since.
    OfferSetState* state = State();
    const auto& products = Products();
    const size_t index = static_cast<size_t>(
        std::find_if(products.begin(), products.end(), [&](const OfferProduct& p) { return p.Id == offerProductId; }) -
        products.begin());
    if (state->Claimed.size() <= index) state->Claimed.resize(index + 1, false);
    state->Claimed[index] = true;
    // For a set of three, the first two purchases change flags alone; the third sets the last flag
    // and raises both counters by one. The qualified call reaches the base version instead of
    // recursing.
    if (std::all_of(state->Claimed.begin(), state->Claimed.end(), [](bool c) { return c; }))
        OfferBase::Claim(offerProductId);
    // Each pick in a choice offer is a claim of its own, so an activation cap of 1 closes the set
    // after the first pick.
    if (IsChoiceOffer()) OfferBase::Claim(offerProductId);
}

OfferFactory::OfferFactory(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                           std::shared_ptr<OfferConfigurationProvider> configuration,
                           std::shared_ptr<OfferDataProvider> offerData,
                           std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storage)
    : m_serverTime(std::move(serverTime)),
      m_configuration(std::move(configuration)),
      m_offerData(std::move(offerData)),
      m_storage(std::move(storage)) {}

std::vector<std::shared_ptr<OfferTemplateBase>> OfferFactory::OfferTemplates() const {
    return m_configuration->GetConfiguration().GetAllOfferTemplates();
}

std::shared_ptr<OfferBase> OfferFactory::GetOffer(const std::shared_ptr<const OfferTemplateBase>& offerTemplate) {
    if (!offerTemplate) throw Runtime::ArgumentNullException("offerTemplate");
    std::shared_ptr<OfferBase> offer;
    switch (offerTemplate->OfferType) {
        case OfferType::SetOffer:
            offer = std::make_shared<OfferSet>(offerTemplate, m_offerData, m_serverTime, m_storage);
            break;
        case OfferType::NormalOffer:
            offer = std::make_shared<Offer>(offerTemplate, m_offerData, m_serverTime, m_storage);
            break;
        default:
            throw Runtime::ArgumentException("No offer is made from OfferType " + ToString(offerTemplate->OfferType) +
                                                 " (template " + offerTemplate->Id + ")",
                                             "offerTemplate");
    }
    // Called after construction because a virtual call from the base constructor would not reach
    // OfferSet::Initialize.
    offer->Initialize();
    return offer;
}

// The accepted template is also started: its end date is saved if it had none. Templates after the
// first match are not tried.
std::shared_ptr<OfferBase> OfferFactory::GetOffer(const std::function<bool(const OfferTemplateBase&)>& predicate) {
    for (const auto& offerTemplate : OfferTemplates())
        if (predicate(*offerTemplate)) return GetOffer(offerTemplate);
    return nullptr;
}

std::vector<std::shared_ptr<OfferBase>> OfferFactory::GetActiveOffers() {
    std::unordered_map<std::string, std::shared_ptr<OfferTemplateBase>> templates;
    // emplace keeps the first template when an Id occurs twice.
    for (auto& offerTemplate : OfferTemplates()) templates.emplace(offerTemplate->Id, offerTemplate);
    const Runtime::DateTime now = m_serverTime->Now();

    auto data = m_offerData->Value();
    // A copy, because DeleteOfferState erases from the same map during the loop.
    std::vector<std::pair<std::string, std::string>> saved(data->ActiveOffersData.begin(),
                                                           data->ActiveOffersData.end());
    std::vector<std::shared_ptr<OfferBase>> offers;
    for (const auto& [id, text] : saved) {
        Runtime::DateTime endDate;
        auto found = templates.find(id);
        // Types that GetOffer would throw on count as unknown, so one such saved entry cannot stop
        // the others from loading.
        const bool known = found != templates.end() && (found->second->OfferType == OfferType::NormalOffer ||
                                                        found->second->OfferType == OfferType::SetOffer);
        if (!ReadEndDate(text, endDate) || now > endDate || !known) {
            DeleteOfferState(id);
            continue;
        }
        offers.push_back(GetOffer(found->second));
    }
    // Runs after the loop, so the seen flags of offers just dropped, which DeleteOfferState
    // leaves, go as well.
    PruneInvalidOfferState();
    return offers;
}

void OfferFactory::DeleteOfferState(const std::string& offerId) { DeleteOfferState(std::vector<std::string>{offerId}); }

// An offer started again after this gets a new end date and an activation count from zero.
void OfferFactory::DeleteOfferState(const std::vector<std::string>& offerIds) {
    auto data = m_offerData->Value();
    for (const std::string& id : offerIds) {
        data->ActiveOffersData.erase(id);
        data->OffersClaimedData.erase(id);
        std::erase_if(data->OfferSetData, [&](const OfferSetState& state) { return state.OfferId == id; });
    }
}

void OfferFactory::PruneInvalidOfferState() {
    auto data = m_offerData->Value();
    auto inactive = [&](const std::string& id) { return !data->ActiveOffersData.contains(id); };
    // Ids are collected first because erasing while iterating over the same map could invalidate
    // the iteration.
    std::vector<std::string> stale;
    for (const auto& [id, seen] : data->OffersSeenData)
        if (inactive(id)) stale.push_back(id);
    for (const auto& id : stale) data->OffersSeenData.erase(id);
    stale.clear();
    for (const auto& [id, count] : data->OffersClaimedData)
        if (inactive(id)) stale.push_back(id);
    for (const auto& id : stale) data->OffersClaimedData.erase(id);
    std::erase_if(data->OfferSetData, [&](const OfferSetState& state) { return inactive(state.OfferId); });
}

}  // namespace Brask::Tezra::Offers
