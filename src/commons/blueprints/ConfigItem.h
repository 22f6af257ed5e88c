#pragma once
// One stored configuration: the key as id and the configuration object as
// JSON (after a round trip through the file it is the parsed JSON of the
// object).

#include <string>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Commons::Blueprints::Configuration {

class ConfigItem : public System::DataAccess::RepositoryItemBase<std::string> {
public:
    Runtime::Json::JsonValue Value;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        System::DataAccess::RepositoryItemBase<std::string>::JsonFields(v, s);
        v("Value", s.Value);
    }
};
TEZRA_JSON_RECORD(ConfigItem);

}  // namespace Brask::Commons::Blueprints::Configuration
