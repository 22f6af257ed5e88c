// The downloaded terrain blocklist ("BlacklistedTerrains.json"): whatever the text, the blocklist's
// start-up unit either loads a list that answers exactly its names or fails with a JSON error and
// leaves the list empty; it never crashes.

#include <memory>
#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "runtime/json/JsonException.h"
#include "runtime/tasks/Task.h"
#include "shell/ShellInitializers.h"
#include "shell/app/ShellServices.h"

namespace Blocklist = Brask::Tezra::Terrain::Blocklist;

// Parses the text directly, then passes the same text through the start-up unit and requires both
// to agree on success. The direct result supplies the names to look up in the list the unit
// filled. Logging is silenced once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());

    std::vector<std::string> names;
    bool parsed = true;
    try {
        names = Blocklist::ParseTerrainBlocklist(text);
    } catch (const Runtime::Json::JsonException&) {
        parsed = false;
    }

    auto blocklist = std::make_shared<Blocklist::TerrainBlocklist>();
    // The reader callback ignores the name it is given and returns this input's text.
    Brask::Tezra::StartScreen::Initializers::TerrainBlocklistInitializer initializer(
        blocklist, [&text](const std::string&) { return text; });
    // The task is examined at once without waiting, so loading must have finished when this call
    // returns.
    Runtime::Task<void> loading = initializer.InitializeAsync();
    // Empty text is settled before the comparison, because the unit must succeed on it whatever
    // the parser said.
    if (text.empty()) {
        if (!loading.IsCompletedSuccessfully()) Fuzz::Fail("an empty file fails the unit");
        return 0;
    }
    if (parsed != loading.IsCompletedSuccessfully()) Fuzz::Fail("the unit and the parser disagree", text);
    if (!parsed) {
        if (!loading.IsFaulted() || loading.Exception() == nullptr) {
            Fuzz::Fail("a bad file does not fault the unit", text);
        }
        // The empty name serves as the probe for a list that should hold nothing.
        if (blocklist->IsTerrainBlocklisted("")) Fuzz::Fail("a failed load filled the list");
        return 0;
    }
    for (const std::string& name : names) {
        if (!blocklist->IsTerrainBlocklisted(name)) Fuzz::Fail("a listed name is not blocklisted", name);
    }
    return 0;
}
