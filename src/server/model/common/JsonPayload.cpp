/*
 * Recognises payload texts without a value, which lets Parse return null before any deserializing.
 */
#include "server/model/common/JsonPayload.h"

#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common {

bool JsonPayload::HoldsNothing(std::string_view text) {
    // Trimming makes a padded null count as nothing; the comparison is case-sensitive, so "NULL"
    // goes on to the parser.
    const std::string_view trimmed = Runtime::Trim(text);
    return trimmed.empty() || trimmed == "null";
}

}  // namespace Brask::Tezra::GameServer::Common
