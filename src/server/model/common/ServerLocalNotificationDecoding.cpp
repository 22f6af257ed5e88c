#include "server/model/common/ServerLocalNotificationDecoding.h"

#include <nlohmann/json.hpp>

#include "runtime/Exception.h"
#include "runtime/json/JsonReader.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonWriter.h"
#include "server/model/common/BoundedMessagePack.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace Brask::Tezra::GameServer::Common::Models {

namespace {

std::optional<std::vector<Shared::ServerLocalNotification>> FromTree(const nlohmann::json& tree) {
    if (!tree.is_array()) return std::nullopt;
    for (const nlohmann::json& entry : tree) {
        if (!entry.is_object() || entry.size() != 3) return std::nullopt;
        if (!entry.contains("StartDate") || !entry.contains("Type") || !entry.contains("Id")) return std::nullopt;
    }
    try {
        return Runtime::Json::Deserialize<std::vector<Shared::ServerLocalNotification>>(tree.dump(), WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<Shared::ServerLocalNotification>> ServerLocalNotificationDecoding::TryDeobfuscateData(
    const std::vector<uint8_t>& bytes) {
    // Within the bounds of every MessagePack payload first: the tree's reader follows nesting on
    // the stack, so it is given none deeper than a list of records.
    try {
        (void)BoundedMessagePack::Unpack(bytes);
    } catch (const Runtime::FormatException&) {
        return std::nullopt;
    }
    nlohmann::json tree = nlohmann::json::from_msgpack(bytes, true, false);
    if (tree.is_discarded()) return std::nullopt;
    return FromTree(tree);
}

std::optional<std::vector<Shared::ServerLocalNotification>> ServerLocalNotificationDecoding::TryParseJson(
    std::string_view json) {
    nlohmann::json tree = nlohmann::json::parse(json, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    return FromTree(tree);
}

}  // namespace Brask::Tezra::GameServer::Common::Models
