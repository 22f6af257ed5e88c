/*
 * Compares positions and builds the text forms of positions and room events.
 */
#include "server/model/runs/RoomEventConfig.h"

#include <cmath>

#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::GameServer::Common::Models::Shared {

namespace {

// NaN never equals itself under ==, hence the second test; 0 and -0 count as equal.
bool SameCoordinate(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool Position::operator==(const Position& other) const {
    return SameCoordinate(X, other.X) && SameCoordinate(Y, other.Y) && SameCoordinate(Z, other.Z);
}

std::string Position::ToString() const {
    return "Position { X = " + Runtime::ToStringInvariant(X) + ", Y = " + Runtime::ToStringInvariant(Y) +
           ", Z = " + Runtime::ToStringInvariant(Z) + " }";
}

std::string RoomEventConfig::ToString() const {
    // The Shared:: prefix is needed because the member ToString hides the namespace function of
    // that name.
    return "RoomEventConfig { Boss = " + Shared::ToString(m_boss) + ", EventPrefabGuid = " + m_eventPrefabGuid +
           ", Position = " + m_position.ToString() + " }";
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Shared
