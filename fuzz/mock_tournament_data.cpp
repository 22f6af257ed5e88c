// The local tournament data that drives the server-less tournament controller, as the bundled
// asset holds it: any text gives the data it reads or the defaults (logged), never a crash or an
// error let out.

#include <optional>
#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "competitive/bootcamp/MockScoreTournamentController.h"
#include "runtime/json/JsonRecord.h"

namespace Bootcamp = Brask::Tezra::ScoreTournament;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    const Bootcamp::MockAQBDataProvider provider([&text]() -> std::optional<std::string> { return text; });
    try {
        (void)provider.GetData();
    } catch (...) {
        Fuzz::Fail("reading the local tournament data let an error out");
    }
    return 0;
}
