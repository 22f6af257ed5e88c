/*
 * Builds named targeting values from game state and writes them to the player's profile.
 * CriteriaFactory turns each criterion type into a list of name and value-function pairs, and
 * CustomCriteriaService walks those lists and passes each criterion to
 * CustomCriteriaVantorProfile. Values are computed when they are read, not when the criterion is
 * built, so one set of criteria can be sent repeatedly with current numbers. An empty value means
 * there is nothing to send.
 */
#include "analytics/consent/TargetingCriteria.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "backend/session/TEZRACloud.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Analytics {

namespace {

// Pairs a fixed name with a function that runs again at every GetCriteriaValue, so two reads in a
// row may differ.
class Criterion final : public ICriteria {
public:
    Criterion(std::string name, std::function<CriteriaValue()> value)
        : m_name(std::move(name)), m_value(std::move(value)) {}
    std::string GetCriteriaName() const override { return m_name; }
    CriteriaValue GetCriteriaValue() const override { return m_value(); }

private:
    std::string m_name;
    std::function<CriteriaValue()> m_value;
};

// Called inside the value functions, so a missing source shows up when the value is read, not when
// the criterion is built. With Gems unset, Create(CriteriaType::Gems) succeeds and the first
// GetCriteriaValue throws, naming "gems".
template <class F>
auto Required(const F& source, const char* what) -> const F& {
    if (!source) throw Runtime::InvalidOperationException(std::string("No source for the criterion \"") + what + "\".");
    return source;
}

nlohmann::ordered_json ToJson(const CriteriaValue& value) {
    return std::visit(
        [](const auto& held) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(held)>;
            // Splits off the empty alternative at compile time, because a JSON value cannot be
            // constructed from std::monostate.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return nlohmann::ordered_json(held);
            }
        },
        value);
}

}  // namespace

// Counts from 0 up to ClanBattleAttempts, so it relies on the enumerators being consecutive with
// that one last. A type added after it is missed until the bound moves.
std::vector<CriteriaType> AllCriteriaTypes() {
    std::vector<CriteriaType> types;
    for (int32_t value = 0; value <= static_cast<int32_t>(CriteriaType::ClanBattleAttempts); ++value)
        types.push_back(static_cast<CriteriaType>(value));
    return types;
}

// The shop-bundle tracker.

std::string ShopBundleTracker::GetProductId() { return Engine::PlayerPrefs::GetString(PRODUCT_ID_KEY, ""); }

void ShopBundleTracker::SetProductId(const std::string& productId) {
    // An empty string is blank too, as all_of is true on an empty range; a blank id leaves the
    // stored one in place. The unsigned char parameter matters because isspace is undefined for
    // negative char values.
    const bool blank =
        std::all_of(productId.begin(), productId.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return;
    Engine::PlayerPrefs::SetString(PRODUCT_ID_KEY, productId);
}

// The birds.

VantorCriteriaBirdsProvider::VantorCriteriaBirdsProvider(
    std::function<std::vector<std::string>()> allBirdIds,
    std::function<std::shared_ptr<const VantorCustomCriteriaConfiguration>()> configuration)
    : m_allBirdIds(std::move(allBirdIds)), m_configuration(std::move(configuration)) {}

// The result keeps the order of all bird ids, not that of the configuration, and drops configured
// ids that no bird has. With birds a, b, c and a list of c, x, a it returns a, c. A type without
// an entry gives an empty list.
std::vector<std::string> VantorCriteriaBirdsProvider::Get(const std::string& criteriaType) const {
    auto config = m_configuration ? m_configuration() : nullptr;
    const VantorCustomCriteriaConfiguration defaults;
    // A reference into either config or defaults, so both locals have to live until the function
    // returns.
    const auto& criteria = (config ? *config : defaults).CustomCriteria;
    auto listed = criteria.find(criteriaType);
    if (listed == criteria.end()) return {};
    std::vector<std::string> birds;
    for (const std::string& id : m_allBirdIds ? m_allBirdIds() : std::vector<std::string>{}) {
        if (std::find(listed->second.begin(), listed->second.end(), id) != listed->second.end()) birds.push_back(id);
    }
    return birds;
}

// The factory.

CriteriaFactory::CriteriaFactory(CriteriaSources sources)
    : m_sources(std::make_shared<const CriteriaSources>(std::move(sources))) {}

std::map<CriteriaType, CriteriaList> CriteriaFactory::Create(const std::vector<CriteriaType>& criteriaTypes) const {
    std::map<CriteriaType, CriteriaList> map;
    // A type given twice is built twice and the later list replaces the earlier one.
    for (CriteriaType type : criteriaTypes) map[type] = Create(type);
    return map;
}

CriteriaList CriteriaFactory::Create(CriteriaType criteriaType) const {
    // The value functions below capture this pointer by copy, so criteria stay usable after the
    // factory is gone.
    const std::shared_ptr<const CriteriaSources> s = m_sources;
    auto one = [](std::string name, std::function<CriteriaValue()> value) {
        return CriteriaList{std::make_shared<Criterion>(std::move(name), std::move(value))};
    };
    // Makes one criterion per configured bird, named bird id plus suffix: "red" with "_cardlevel"
    // becomes "red_cardlevel". The set of birds is fixed at this point, while each value is still
    // read later. The inner function copies value and bird because it outlives this call.
    auto perBird = [&](const char* suffix, std::function<CriteriaValue(const std::string&)> value) {
        CriteriaList list;
        const VantorCriteriaBirdsProvider birds(s->AllBirdIds, s->Configuration);
        for (const std::string& bird : birds.Get(std::string(Runtime::EnumToString(criteriaType)))) {
            list.push_back(std::make_shared<Criterion>(bird + suffix, [value, bird] { return value(bird); }));
        }
        return list;
    };
    switch (criteriaType) {
        case CriteriaType::DebugTest:
            return one("test_id", [] { return CriteriaValue(int32_t{1}); });
        case CriteriaType::Environment:
            return one("environment", [s] { return CriteriaValue(Required(s->Environment, "environment")()); });
        case CriteriaType::DebugBuild:
            return one("debug_build", [] { return CriteriaValue(false); });
        case CriteriaType::Flockpower:
            return one("flock_power", [s] { return CriteriaValue(Required(s->TotalFlockPower, "flock_power")()); });
        case CriteriaType::Gems:
            return one("gems", [s] { return CriteriaValue(Required(s->Gems, "gems")()); });
        case CriteriaType::BlackPearls:
            return one("black_pearls", [s] { return CriteriaValue(Required(s->BlackPearls, "black_pearls")()); });
        case CriteriaType::SagaLevel:
            return one("saga_level", [s] { return CriteriaValue(Required(s->LastLevelUnlocked, "saga_level")()); });
        case CriteriaType::ShopBundleLevel:
            return one("shop_bundle_level", [s] {
                const std::string id = s->ShopBundles ? s->ShopBundles->GetProductId() : std::string();
                // Without a tracked product the value is empty, which keeps the field from being
                // sent at all.
                return id.empty() ? CriteriaValue() : CriteriaValue(id);
            });
        case CriteriaType::BirdFlockpower:
            return perBird("_flockpower", [s](const std::string& bird) {
                return CriteriaValue(Required(s->BirdFlockpower, "_flockpower")(bird));
            });
        case CriteriaType::CardLevel:
            return perBird("_cardlevel", [s](const std::string& bird) {
                return CriteriaValue(Required(s->CardLevel, "_cardlevel")(bird));
            });
        case CriteriaType::SeasonPassPurchased:
            return one("seasonpass_purchased", [s] {
                const std::optional<Runtime::DateTime> expiration =
                    Required(s->SeasonPassExpiration, "seasonpass_purchased")();
                // The comparison is strict, so a pass whose expiration equals the server time
                // counts as not purchased. Without an expiration the right side is not evaluated,
                // and the server clock source is not needed.
                return CriteriaValue(expiration.has_value() && *expiration > Required(s->ServerNow, "server now")());
            });
        case CriteriaType::ClanBattleAttempts:
            return one("clan_battle_attempts",
                       [s] { return CriteriaValue(Required(s->ClanBattleAttempts, "clan_battle_attempts")()); });
    }
    // Reached by a number cast to CriteriaType that matches no enumerator.
    throw Runtime::ArgumentOutOfRangeException("criteriaType");
}

// Sending.

void CustomCriteriaVantorProfile::SetProfileField(const ICriteria& criteria) {
    const std::string name = criteria.GetCriteriaName();
    // Read once into a local, so the value that is checked is the value that is sent.
    const CriteriaValue value = criteria.GetCriteriaValue();
    if (name.empty() || std::holds_alternative<std::monostate>(value) || !m_profile) return;
    m_profile->SetProfileField(name, Runtime::Json::JsonValue(ToJson(value)));
}

CustomCriteriaService::CustomCriteriaService(std::shared_ptr<CustomCriteriaVantorProfile> profile,
                                             std::map<CriteriaType, CriteriaList> criteriaMap)
    : m_vantorProfile(std::move(profile)), m_criteriaMap(std::move(criteriaMap)) {}

// Goes through the types in enum order. An exception from a missing source ends the loop, and the
// types after it are not updated in this call.
void CustomCriteriaService::UpdateAll() {
    for (const auto& [type, list] : m_criteriaMap) UpdateCriteria(type);
}

void CustomCriteriaService::UpdateCriteria(CriteriaType criteriaType) {
    auto found = m_criteriaMap.find(criteriaType);
    if (found == m_criteriaMap.end() || !m_vantorProfile) return;
    for (const auto& criteria : found->second) {
        // This check runs the value function once, and SetProfileField runs it again for the value
        // it sends. That method repeats the empty check, so a value that becomes empty between the
        // two reads is still not sent.
        if (criteria && !std::holds_alternative<std::monostate>(criteria->GetCriteriaValue()))
            m_vantorProfile->SetProfileField(*criteria);
    }
}

}  // namespace Brask::Tezra::Analytics
