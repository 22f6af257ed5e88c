#pragma once
// The type-name texts that key each blueprint kind in the server's
// last-update times. They must equal the server's texts exactly; a kind
// without an entry cannot use the download optimisation (it does not
// compile). Add one specialisation per blueprint record type:
//
//     template <> struct BlueprintTypeName<Models::Clans::ClanLeague> {
//         static constexpr const char* Value = "...";
//     };

namespace Brask::Tezra::GameServer::Common::Blueprints {

template <class TItem>
struct BlueprintTypeName;

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
