#pragma once
// The Tower of Fortune's configuration record, delivered encrypted and cached
// sealed. The Tower of Fortune subsystem owns it and takes it over from
// here; until it declares its members, every member beyond the repository
// item's is kept as it came. Its id is the tower configuration's text id.

#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::RezidEdUrereru {

using TowerConfigId = std::string;

class TowerConfig : public Brask::Commons::System::DataAccess::RepositoryItemBase<TowerConfigId> {
public:
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<TowerConfigId>::JsonFields(v, s);
        v.ExtensionData(s.Extra);
    }
};
TEZRA_JSON_RECORD(TowerConfig);

}  // namespace Brask::Tezra::RezidEdUrereru
