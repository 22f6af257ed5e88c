// Arena match answers from the game server: an opponent's recorded run, read alone or inside
// a match. The dump of a recording must hold for any indices its bird backs carry, and a
// recording written and read back must keep its cards.

#include "Fail.h"
#include "FuzzInput.h"
#include "competitive/arena/ArenaMatchmakingRecords.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"

namespace Arena = Brask::Tezra::Competitive::Arena;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

void CheckRecording(const Arena::ArenaRunRecording& recording) {
    recording.ToString();
    const auto again = Runtime::Json::Deserialize<Arena::ArenaRunRecording>(
        Runtime::Json::Serialize(recording, WireJsonSettings), WireJsonSettings);
    if (again.CardsPlayed.size() != recording.CardsPlayed.size() || again.AllBirds.size() != recording.AllBirds.size())
        Fuzz::Fail("a recording lost cards or birds on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const bool match = input.TakeByte() % 2 == 0;
    try {
        if (match) {
            CheckRecording(
                Runtime::Json::Deserialize<Arena::GetMatchResult>(input.Rest(), WireJsonSettings).RunRecording);
        } else {
            CheckRecording(Runtime::Json::Deserialize<Arena::ArenaRunRecording>(input.Rest(), WireJsonSettings));
        }
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
