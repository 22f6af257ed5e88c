/*
 * Maps a C++ record type, at compile time, to the fixed text that names it to the server. Code
 * that has a kind as its template parameter reads Value from the matching specialisation; nothing
 * is computed, registered or stored at run time. The records are only forward-declared, so
 * including this header pulls in none of their definitions. A new kind needs both parts: a
 * declaration in its own namespace and a specialisation with the complete text.
 */
#pragma once
// The type-name texts that key each blueprint kind in the server's
// last-update times: the record type's assembly-qualified name (full dotted
// name, then the identity of the shared server model's module), which the
// server hashes into the kind's GUID. The texts must equal the server's
// exactly, so they are spelled out one by one rather than derived; a kind
// without an entry cannot use the download optimisation (it does not
// compile). The module identity below is the one agreed with the server.

namespace Brask::Tezra::GameServer::Common::Models::Configs {
// An incomplete type is enough as a template argument. Each declaration has to sit in the
// namespace that really holds the record: in another one it would introduce a second, unrelated
// type, and the real record would find no entry below.
class EventConfig;
class ClanBattleEventConfig;
class PlayerActivityConfig;
class RegionConfig;
class ClanRankLevelConfig;
class ScoreTournamentConfiguration;
}  // namespace Brask::Tezra::GameServer::Common::Models::Configs

namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class Costume;
}

namespace Brask::Tezra::GameServer::Common::Models::Clans {
class ClanLeague;
}

namespace Brask::Tezra::GameServer::Common::Models::Rewards {
class SeasonPassPointsReward;
class AvatarReward;
class CostumeReward;
class CostumeEvolutionReward;
class FeatherReward;
}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

namespace Brask::Tezra::Sparkles {
class SparkleBlueprint;
}
namespace Brask::Tezra::Sparkles::Rewards {
class SparkleReward;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonPassBlueprint;
}
namespace Brask::Tezra::RezidEdUrereru {
class TowerConfig;
}

namespace Brask::Tezra::GameServer::Common::Blueprints {

// Declared without a definition, so reading Value for an unlisted type stops at an incomplete
// type. The match is on the exact type: a derived class, a const-qualified record or a shared_ptr
// to it does not find the record's entry.
template <class TItem>
struct BlueprintTypeName;

// What follows the full name in every entry.
inline constexpr const char* BlueprintModelAssemblyIdentity =
    "Brask.Tezra.GameServer.Common, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The entries repeat the module identity inside their own literals, so a change to the constant
// above does not reach them: each text has to be edited along with it.
template <>
struct BlueprintTypeName<Models::Configs::EventConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.EventConfig, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Configs::ClanBattleEventConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.ClanBattleEventConfig, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Configs::PlayerActivityConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.PlayerActivityConfig, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Configs::RegionConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.RegionConfig, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Configs::ClanRankLevelConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.ClanRankLevelConfig, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Configs::ScoreTournamentConfiguration> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Configs.ScoreTournamentConfiguration, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Costumes::Costume> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Costumes.Costume, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

// The full name follows the record's own namespace, so this clan kind is under Clans while
// ClanRankLevelConfig and ClanBattleEventConfig are under Configs.
template <>
struct BlueprintTypeName<Models::Clans::ClanLeague> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Clans.ClanLeague, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Rewards::SeasonPassPointsReward> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Rewards.SeasonPassPointsReward, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

// The kinds below are keyed by the names their owners agree with the server;
// an owner that declares its record elsewhere keeps the text.
template <>
struct BlueprintTypeName<Models::Rewards::AvatarReward> {
    // If the C++ type moves, only the forward declaration and the template argument follow it;
    // Value stays as it is.
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Rewards.AvatarReward, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Rewards::CostumeReward> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Rewards.CostumeReward, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Rewards::CostumeEvolutionReward> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Rewards.CostumeEvolutionReward, Brask.Tezra.GameServer.Common, "
        "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<Models::Rewards::FeatherReward> {
    static constexpr const char* Value =
        "Brask.Tezra.GameServer.Common.Models.Rewards.FeatherReward, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

// This record lives outside Common, so its path is written from the global namespace. The two
// parts of the text are independent: the full name starts with Brask.Tezra.Sparkles, yet the
// module after the first comma is still Brask.Tezra.GameServer.Common.
template <>
struct BlueprintTypeName<::Brask::Tezra::Sparkles::Rewards::SparkleReward> {
    static constexpr const char* Value =
        "Brask.Tezra.Sparkles.Rewards.SparkleReward, Brask.Tezra.GameServer.Common, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<::Brask::Tezra::Sparkles::SparkleBlueprint> {
    static constexpr const char* Value =
        "Brask.Tezra.Sparkles.SparkleBlueprint, Brask.Tezra.GameServer.Common, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null";
};

// Inside this namespace a bare Blueprints means GameServer::Common::Blueprints, so the season pass
// one needs its full path.
template <>
struct BlueprintTypeName<::Brask::Tezra::SeasonPass::Blueprints::SeasonPassBlueprint> {
    static constexpr const char* Value =
        "Brask.Tezra.SeasonPass.Blueprints.SeasonPassBlueprint, Brask.Tezra.GameServer.Common, Version=1.0.0.0, "
        "Culture=neutral, PublicKeyToken=null";
};

template <>
struct BlueprintTypeName<::Brask::Tezra::RezidEdUrereru::TowerConfig> {
    static constexpr const char* Value =
        "Brask.Tezra.RezidEdUrereru.TowerConfig, Brask.Tezra.GameServer.Common, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null";
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
