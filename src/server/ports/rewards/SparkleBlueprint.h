#pragma once
// The sparkle trails' blueprint record, as the gateway's blueprint clients
// download and cache it. The resources and rewards subsystem owns it and
// takes it over from here; until it declares its members, every member
// beyond the repository item's is kept as it came.

#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Sparkles {

class SparkleBlueprint : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v.ExtensionData(s.Extra);
    }
};
TEZRA_JSON_RECORD(SparkleBlueprint);

}  // namespace Brask::Tezra::Sparkles
