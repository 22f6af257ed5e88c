/*
 * Parses JSON text into a tree and encodes that tree as MessagePack; malformed text makes parse
 * throw.
 */
#include "server/model/common/Obfuscator.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::GameServer::Common {

// nlohmann::json keeps object keys sorted, so the bytes follow key order, not the order of the
// record's fields.
std::vector<uint8_t> Obfuscator::JsonToBytes(std::string_view json) {
    return nlohmann::json::to_msgpack(nlohmann::json::parse(json));
}

}  // namespace Brask::Tezra::GameServer::Common
