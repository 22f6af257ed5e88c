/*
 * Makes a RewardId from text, lower-casing before the GUID conversion so that letter case never
 * changes the identifier.
 */
#include "server/model/rewards/RewardId.h"

#include "commons/system/StringExtensions.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

RewardId::RewardId(std::string_view value)
    : m_value(Brask::Commons::System::StringExtensions::AsGuid(Runtime::ToLowerInvariant(value))) {}

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards
