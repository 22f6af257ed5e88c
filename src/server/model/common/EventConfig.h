/*
 * Defines three independent records that each add a single setting to a repository item with a
 * string key. Their JsonFields first hands the visitor to the base class and then adds the
 * record's own field, so one JSON object carries both.
 */
#pragma once
// Small configuration records the game server publishes as blueprints, keyed
// by a text identifier.

#include <cstdint>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

class EventConfig : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // Counted in minutes, while ClanTtlSeconds below is in seconds: 5 here is as long as 300
    // there.
    int32_t GracePeriodMinutes = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base has to be called explicitly, since this JsonFields hides the inherited one;
        // without the call the base's fields would be missing from the JSON.
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("GracePeriodMinutes", s.GracePeriodMinutes);
    }
};
TEZRA_JSON_RECORD(EventConfig);

class ClanBattleEventConfig : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // One number per entry.
    std::vector<int32_t> EggsDistribution;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("EggsDistribution", s.EggsDistribution);
    }
};
TEZRA_JSON_RECORD(ClanBattleEventConfig);

class PlayerActivityConfig : public Brask::Commons::System::DataAccess::RepositoryItemBase<std::string> {
public:
    // Zero until it is set, like the grace period above.
    int32_t ClanTtlSeconds = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<std::string>::JsonFields(v, s);
        v("ClanTtlSeconds", s.ClanTtlSeconds);
    }
};
TEZRA_JSON_RECORD(PlayerActivityConfig);

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
