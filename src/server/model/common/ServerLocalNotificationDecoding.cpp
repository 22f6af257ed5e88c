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
    // The same bound as the MessagePack form, checked as the parser opens each array or object
    // (the parser keeps its own stack; the writer FromTree calls would follow the nesting on the
    // thread's stack): a value inside a record that is itself an array or object refuses the text.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                               nlohmann::json&) {
        if (event != nlohmann::json::parse_event_t::array_start && event != nlohmann::json::parse_event_t::object_start)
            return !tooDeep;
        if (static_cast<size_t>(depth) >= BoundedMessagePack::MaxDepth) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json tree = nlohmann::json::parse(json, bound, false);
    if (tooDeep || tree.is_discarded()) return std::nullopt;
    return FromTree(tree);
}

}  // namespace Brask::Tezra::GameServer::Common::Models
