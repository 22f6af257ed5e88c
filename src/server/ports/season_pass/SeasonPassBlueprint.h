#pragma once
// The season pass's blueprint record, as the gateway's blueprint clients
// download and cache it. The season-pass subsystem owns it and takes it over
// from here; until it declares its members, every member beyond the
// repository item's is kept as it came, so the cached copy loses nothing.

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::SeasonPass {

class SeasonPassBlueprint : public Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v.ExtensionData(s.Extra);
    }
};
TEZRA_JSON_RECORD(SeasonPassBlueprint);

}  // namespace Brask::Tezra::SeasonPass
