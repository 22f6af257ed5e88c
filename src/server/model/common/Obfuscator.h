#pragma once
// Turns a record into bytes: the MessagePack form of its JSON under the wire
// settings. Hides nothing; not a cipher.

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace Brask::Tezra::GameServer::Common {

class Obfuscator {
public:
    template <class T>
    static std::vector<uint8_t> ObfuscateData(const T& value) {
        return JsonToBytes(Runtime::Json::Serialize(value, WireJsonSettings));
    }

private:
    static std::vector<uint8_t> JsonToBytes(std::string_view json);
};

}  // namespace Brask::Tezra::GameServer::Common
