// The extra-card sprite configuration as the bundled asset holds it, read through the helper that
// indexes it: any text gives an index or none (logged), never a crash, and every bird the text
// lists is answered with the sprite of its first entry.

#include <optional>
#include <string>
#include <unordered_map>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Bootcamp = Brask::Tezra::ScoreTournament;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    Bootcamp::ExtraCardSpriteHelper helper([&text]() -> std::optional<std::string> { return text; });
    std::optional<Bootcamp::ExtraCardSpriteConfiguration> configuration;
    try {
        configuration = Runtime::Json::Deserialize<Bootcamp::ExtraCardSpriteConfiguration>(text);
    } catch (const std::exception&) {
        // Unreadable: the helper must then answer no sprite for any bird.
    }
    if (!configuration) {
        if (!helper.GetSpriteNameByIdentifier("").empty()) Fuzz::Fail("a sprite from an unreadable configuration");
        return 0;
    }
    std::unordered_map<std::string, std::string> first;
    for (const auto& item : configuration->SpriteItems) first.emplace(item.BirdIdentifier, item.SpriteKey);
    for (const auto& [bird, sprite] : first) {
        if (helper.GetSpriteNameByIdentifier(bird) != sprite) Fuzz::Fail("a listed bird got another sprite");
    }
    return 0;
}
