/*
 * Keeps the list of costumes as JSON text under one preference key and turns it back into records.
 * Loading is strict about kinds and lenient about absence: a missing or null member keeps a
 * default, while a member of the wrong kind makes the whole text unreadable. The readers report
 * failure as false up through the record to the parser, which answers with no list, and the load
 * turns that into an empty one. Saving builds the complete text before it touches the preference.
 */
#include "costumes/released/CostumeCache.h"

#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "bootstrap/commons/engine/IPlayerPrefs.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Costumes {

namespace {

using Json = nlohmann::ordered_json;
using GameServer::Common::Models::Costumes::Costume;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using GameServer::Common::Models::Costumes::CostumeTierId;

// Each reader leaves `out` alone and answers true for an absent or null member (the record's
// default stays), false for a member of another kind.
bool ReadText(const Json& object, const char* key, std::string& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    out = found->get_ref<const std::string&>();
    return true;
}

bool ReadFlag(const Json& object, const char* key, bool& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_boolean()) return false;
    out = found->get<bool>();
    return true;
}

// Takes an enum by name or by whole number. A number only has to fit 32 bits and isn't compared
// with the enum's declared values, so callers can receive a value that has no name. Fractions,
// booleans and null are refused.
template <class E>
bool EnumOf(const Json& value, E& out) {
    if (value.is_string()) return Runtime::EnumTryParse(value.get_ref<const std::string&>(), out);
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test
    // below; here it exceeds 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<E>(static_cast<int32_t>(number));
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<E>(static_cast<int32_t>(number));
        return true;
    }
    return false;
}

template <class E>
bool ReadEnum(const Json& object, const char* key, E& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    return EnumOf(*found, out);
}

bool ReadDate(const Json& object, const char* key, Runtime::DateTime& out) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    return Runtime::DateTime::TryParse(found->get_ref<const std::string&>(), out);
}

// Fills the record in place, so after false it may be half filled and has to be dropped. Members
// with other names are ignored.
bool ReadCostume(const Json& object, Costume& costume) {
    if (!object.is_object()) return false;
    std::string id;
    if (!ReadText(object, "Id", id)) return false;
    costume.SetId(id);
    // The second name of the id wins when both are written, as the reader has it.
    std::string alias;
    auto aliasFound = object.find("CostumeId");
    // ReadText also answers true for an absent or null member, so without this test an empty alias
    // would be set over the id above.
    if (aliasFound != object.end() && !aliasFound->is_null()) {
        if (!ReadText(object, "CostumeId", alias)) return false;
        costume.SetCostumeId(alias);
    }
    Runtime::DateTime created;
    if (!ReadDate(object, "CreatedAt", created)) return false;
    costume.SetCreatedAt(created);
    // Set only when the member is there, so a costume without a modification date stays without
    // one. CreatedAt, by contrast, is set even when absent, to a default DateTime.
    auto modified = object.find("ModifiedAt");
    if (modified != object.end() && !modified->is_null()) {
        Runtime::DateTime when;
        if (!ReadDate(object, "ModifiedAt", when)) return false;
        costume.SetModifiedAt(when);
    }
    if (!ReadText(object, "MinimumSupportedVersion", costume.MinimumSupportedVersion)) return false;
    if (!ReadEnum(object, "TierId", costume.TierId)) return false;
    if (!ReadFlag(object, "PurchasableViaHatShop", costume.PurchasableViaHatShop)) return false;
    if (!ReadDate(object, "BasicReleaseDate", costume.BasicReleaseDate)) return false;
    if (!ReadDate(object, "UpgradedReleaseDate", costume.UpgradedReleaseDate)) return false;
    if (!ReadDate(object, "FinalReleaseDate", costume.FinalReleaseDate)) return false;
    if (!ReadEnum(object, "EvolutionTier", costume.EvolutionTier)) return false;
    auto lineup = object.find("BirdLineup");
    if (lineup != object.end() && !lineup->is_null()) {
        if (!lineup->is_array()) return false;
        // The array replaces whatever the record held by default; an empty array therefore gives
        // an empty lineup, while an absent one keeps the default.
        costume.BirdLineup.clear();
        for (const Json& bird : *lineup) {
            if (!bird.is_string()) return false;
            costume.BirdLineup.push_back(bird.get_ref<const std::string&>());
        }
    }
    auto tiers = object.find("EvolutionTiers");
    if (tiers != object.end() && !tiers->is_null()) {
        if (!tiers->is_array()) return false;
        costume.EvolutionTiers.clear();
        for (const Json& tier : *tiers) {
            CostumeEvolutionTier value{};
            // A null inside the array fails the record, unlike a null member, since EnumOf has no
            // default to fall back on.
            if (!EnumOf(tier, value)) return false;
            costume.EvolutionTiers.push_back(value);
        }
    }
    return true;
}

}  // namespace

CostumeCache::CostumeCache(std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs) : m_prefs(std::move(prefs)) {}

std::optional<CostumeList> CostumeCache::Parse(const std::string& text) noexcept {
    try {
        // The false argument turns parse exceptions off: malformed text comes back as a discarded
        // value, tested next.
        const Json document = Json::parse(text, nullptr, false);
        if (document.is_discarded() || !document.is_array()) return std::nullopt;
        CostumeList costumes;
        costumes.reserve(document.size());
        for (const Json& entry : document) {
            Costume costume;
            // One unreadable entry rejects the whole list, so a caller never gets a partial one.
            if (!ReadCostume(entry, costume)) return std::nullopt;
            costumes.push_back(std::move(costume));
        }
        return costumes;
    } catch (...) {
        // Only memory exhaustion gets here; the cache then reads as empty all the same.
        return std::nullopt;
    }
}

CostumeList CostumeCache::LoadCostumes() {
    // A missing preference store, a missing key and unreadable text all give the same empty list,
    // which callers can't tell from a saved empty one.
    if (!m_prefs || !m_prefs->HasKey(Key)) return {};
    std::optional<CostumeList> costumes = Parse(m_prefs->GetString(Key));
    return costumes ? std::move(*costumes) : CostumeList{};
}

void CostumeCache::SaveCostumes(const CostumeList& costumes) {
    if (!m_prefs) return;
    std::string text;
    // Serializing ahead of SetString means a failure here leaves the previously stored list as it
    // was.
    try {
        text = Runtime::Json::Serialize(costumes);
    } catch (const std::exception&) {
        return;
    }
    m_prefs->SetString(Key, text);
}

}  // namespace Brask::Tezra::Costumes
