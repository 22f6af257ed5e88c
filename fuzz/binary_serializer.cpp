// The binary form (MessagePack, plain or in one gzip member) read back into
// wire records; the first byte picks the form and the record.

#include <vector>

#include "FuzzInput.h"
#include "commons/serialization/BinarySerializer.h"
#include "commons/serialization/GZipBinarySerializer.h"
#include "runtime/Exception.h"
#include "server/model/events/ScheduledEventsResponse.h"
#include "server/model/players/PlayerResponses.h"

namespace Binary = Brask::Commons::System::Serialization::Binary;
using Brask::Commons::System::Serialization::ISerializer;

namespace {

// Writing the value back sits inside the try as well, so a Runtime::Exception from either
// direction is accepted while other exceptions escape. The written bytes are discarded, not
// compared.
template <class T>
void Read(ISerializer& serializer, const std::vector<uint8_t>& bytes) {
    try {
        const T value = serializer.Deserialize<T>(bytes);
        serializer.Serialize(value);
    } catch (const Runtime::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t pick = input.TakeByte();
    Binary::BinarySerializer plain;
    Binary::GZipBinarySerializer gzip;
    // Bit 0 picks the form and bit 1 the record; the other bits are ignored. A pick of 3 reads
    // gzip into QueryPlayersResponse, and 0 reads plain into ScheduledEventsResponse. The cast
    // gives both branches a common type, so the reference binds to the chosen object.
    ISerializer& serializer = (pick & 1) ? static_cast<ISerializer&>(gzip) : plain;
    const std::vector<uint8_t> bytes = input.RestBytes();
    if (pick & 2) {
        Read<Brask::Tezra::GameServer::Common::Http::Players::QueryPlayersResponse>(serializer, bytes);
    } else {
        Read<Brask::Tezra::GameServer::Common::Http::Events::ScheduledEventsResponse>(serializer, bytes);
    }
    return 0;
}
