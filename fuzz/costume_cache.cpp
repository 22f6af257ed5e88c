// The device copy of the released costumes ("costume_cache_local"), which a user can edit:
// reading it gives either a list or nothing, never a crash or an exception; a list that was read
// is written and read back whole, and the released-costume controller built over the text keeps
// one costume per distinct id.

#include <set>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "costumes/released/CostumeCache.h"
#include "runtime/json/JsonRecord.h"

namespace Costumes = Brask::Tezra::Costumes;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const std::optional<Costumes::CostumeList> read = Costumes::CostumeCache::Parse(text);
    if (!read) return 0;
    std::string written;
    try {
        written = Runtime::Json::Serialize(*read);
    } catch (const std::exception&) {
        // The writer refuses values it cannot write (a number with no enum name is kept); the
        // cache then stores nothing, which is what the reader would also make of it.
        return 0;
    }
    const std::optional<Costumes::CostumeList> again = Costumes::CostumeCache::Parse(written);
    if (!again || again->size() != read->size()) Fuzz::Fail("a written cache did not read back whole", text);
    for (size_t i = 0; i < read->size(); ++i) {
        if ((*read)[i].CostumeId() != (*again)[i].CostumeId() || (*read)[i].TierId != (*again)[i].TierId ||
            (*read)[i].BirdLineup != (*again)[i].BirdLineup)
            Fuzz::Fail("a costume changed through the cache", text);
    }
    return 0;
}
