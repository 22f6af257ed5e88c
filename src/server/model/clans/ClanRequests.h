#pragma once
// The clan create, update, join and search bodies. The create, update and
// search requests check themselves before they are sent, against the clan
// limits of CommonsConfig.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/Clan.h"
#include "server/model/common/ValidationResult.h"

namespace Brask::Tezra::GameServer::Common::Http::Clans {

struct ClanResponse {
    std::optional<Models::Clans::Clan> Clan;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Clan", s.Clan);
    }
};
TEZRA_JSON_RECORD(ClanResponse);

class CreateClanRequest : public Validation::IValidator {
public:
    std::string ClanName;
    std::string Tag;
    std::string Description;
    int32_t Banner = 0;
    bool AutoJoin = false;
    std::string RegionId;

    // Name, then description, then banner; the context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanName", s.ClanName);
        v("Tag", s.Tag);
        v("Description", s.Description);
        v("Banner", s.Banner);
        v("AutoJoin", s.AutoJoin);
        v("RegionId", s.RegionId);
    }
};
TEZRA_JSON_RECORD(CreateClanRequest);

class UpdateClanRequest : public Validation::IValidator {
public:
    std::string Description;
    int32_t Banner = 0;
    bool AutoJoin = false;

    // Description, then banner; the context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Description", s.Description);
        v("Banner", s.Banner);
        v("AutoJoin", s.AutoJoin);
    }
};
TEZRA_JSON_RECORD(UpdateClanRequest);

struct JoinClanResponse {
    std::optional<Models::Clans::Clan> Clan;
    // The player is now a member (else the request awaits approval).
    bool HasJoined = false;
    Runtime::DateTime JoinDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Clan", s.Clan);
        v("HasJoined", s.HasJoined);
        v("JoinDate", s.JoinDate);
    }
};
TEZRA_JSON_RECORD(JoinClanResponse);

class SearchClansRequest : public Validation::IValidator {
public:
    std::string ClanName;
    std::string RegionId;
    // Filters on auto-join only when present.
    std::optional<bool> AutoJoin;
    int32_t MinMembers = 0;
    int32_t MaxMembers = 0;
    int32_t BaseFlockpowerThreshold = 0;
    std::optional<int32_t> MinRating;
    std::string LeagueName;

    // Both member counts; the context is not used.
    Validation::ValidationResult Validate(Validation::IValidationContext& context) override;
    Validation::ValidationResult Validate() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ClanName", s.ClanName);
        v("RegionId", s.RegionId);
        v("AutoJoin", s.AutoJoin);
        v("MinMembers", s.MinMembers);
        v("MaxMembers", s.MaxMembers);
        v("BaseFlockpowerThreshold", s.BaseFlockpowerThreshold);
        v("MinRating", s.MinRating);
        v("LeagueName", s.LeagueName);
    }
};
TEZRA_JSON_RECORD(SearchClansRequest);

struct SearchClanResponse {
    std::vector<Models::Clans::Clan> Clans;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Clans", s.Clans);
    }
};
TEZRA_JSON_RECORD(SearchClanResponse);

// A response body holding only the given model.
ClanResponse ToResponse(Models::Clans::Clan clan);
SearchClanResponse ToResponse(std::vector<Models::Clans::Clan> clans);

}  // namespace Brask::Tezra::GameServer::Common::Http::Clans
