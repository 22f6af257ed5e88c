#pragma once
// The sparkle trails' blueprint record, as the gateway's blueprint clients
// download and cache it (its id is the sparkle's identifier). Owned by the
// resources and rewards subsystem; members it does not declare are kept as
// they came.

#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Sparkles {

class SparkleBlueprint : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    std::string Name;
    // The birds the sparkle belongs to.
    std::vector<std::string> BirdLineup;
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Name", s.Name);
        v("BirdLineup", s.BirdLineup);
        v.ExtensionData(s.Extra);
    }
};
TEZRA_JSON_RECORD(SparkleBlueprint);

}  // namespace Brask::Tezra::Sparkles
