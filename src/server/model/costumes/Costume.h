#pragma once
// The definition of a costume set: the birds it exists for, its rarity tier,
// and the release date of each evolution tier. CostumeResponse is the older
// form of the same definition.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

// Its Id is the costume set's id.
class Costume : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // Deprecated second name of Id; in JSON a key of its own.
    std::string CostumeId() const { return Id(); }
    void SetCostumeId(std::string value) { SetId(std::move(value)); }

    // Lowest client version that may show the costume.
    std::string MinimumSupportedVersion;
    CostumeTierId TierId = CostumeTierId::Common;
    bool PurchasableViaHatShop = false;
    Runtime::DateTime BasicReleaseDate;
    Runtime::DateTime UpgradedReleaseDate;
    Runtime::DateTime FinalReleaseDate;
    // The birds the set exists for, in order.
    std::vector<std::string> BirdLineup;
    // Deprecated: EvolutionTiers replaces it.
    CostumeEvolutionTier EvolutionTier = CostumeEvolutionTier::Basic;
    std::vector<CostumeEvolutionTier> EvolutionTiers;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        if constexpr (std::is_const_v<Self>) {
            v("CostumeId", s.CostumeId());
        } else {
            std::optional<std::string> alias;
            v("CostumeId", alias);
            if (alias) s.SetCostumeId(std::move(*alias));
        }
        v("MinimumSupportedVersion", s.MinimumSupportedVersion);
        v("TierId", s.TierId);
        v("PurchasableViaHatShop", s.PurchasableViaHatShop);
        v("BasicReleaseDate", s.BasicReleaseDate);
        v("UpgradedReleaseDate", s.UpgradedReleaseDate);
        v("FinalReleaseDate", s.FinalReleaseDate);
        v("BirdLineup", s.BirdLineup);
        v("EvolutionTier", s.EvolutionTier);
        v("EvolutionTiers", s.EvolutionTiers);
    }
};
TEZRA_JSON_RECORD(Costume);

// Deprecated: Costume replaces it.
struct CostumeResponse {
    std::string CostumeId;
    std::string MinimumSupportedVersion;
    CostumeTierId TierId = CostumeTierId::Common;
    bool PurchasableViaHatShop = false;
    Runtime::DateTime ReleaseDate;
    CostumeEvolutionTier EvolutionTier = CostumeEvolutionTier::Basic;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeId", s.CostumeId);
        v("MinimumSupportedVersion", s.MinimumSupportedVersion);
        v("TierId", s.TierId);
        v("PurchasableViaHatShop", s.PurchasableViaHatShop);
        v("ReleaseDate", s.ReleaseDate);
        v("EvolutionTier", s.EvolutionTier);
    }
};
TEZRA_JSON_RECORD(CostumeResponse);

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
