// The game server's local-notification payload and the device cache's JSON of it: either is
// refused or decodes to a list that writes back and decodes to the same list. The seeds hold a
// payload nested a million levels deep: libFuzzer takes the longest seed's length as its inputs'
// bound (fuzz.sh sets no -max_len), so the inputs can reach a depth that would exhaust the stack.

#include <vector>

#include "FuzzInput.h"
#include "runtime/json/JsonReader.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonWriter.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/common/Obfuscator.h"
#include "server/model/common/ServerLocalNotificationDecoding.h"

using Brask::Tezra::GameServer::Common::Obfuscator;
using Brask::Tezra::GameServer::Common::WireJsonSettings;
using Brask::Tezra::GameServer::Common::Models::ServerLocalNotificationDecoding;
using Brask::Tezra::GameServer::Common::Models::Shared::ServerLocalNotification;

namespace {

bool Same(const std::vector<ServerLocalNotification>& a, const std::vector<ServerLocalNotification>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].StartDate != b[i].StartDate || a[i].Type != b[i].Type || a[i].Id != b[i].Id) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    if (auto list = ServerLocalNotificationDecoding::TryDeobfuscateData(bytes)) {
        auto again = ServerLocalNotificationDecoding::TryDeobfuscateData(Obfuscator::ObfuscateData(*list));
        if (!again || !Same(*list, *again)) __builtin_trap();
    }
    Fuzz::Input input(data, size);
    if (auto list = ServerLocalNotificationDecoding::TryParseJson(input.Rest())) {
        auto again = ServerLocalNotificationDecoding::TryParseJson(Runtime::Json::Serialize(*list, WireJsonSettings));
        if (!again || !Same(*list, *again)) __builtin_trap();
    }
    return 0;
}
