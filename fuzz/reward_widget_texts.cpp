// The two texts of a season-pass reward that its widget parses by hand. The first byte picks the
// parser (others are ignored), the rest is the text:
//   0  an avatar reward's identifier (16-bit): parsing throws only the runtime's exceptions; an
//      accepted id reads back the same from its decimal text.
//   1  an arena coin boost's minutes (32-bit): the same.

#include <cstdint>
#include <string>

#include "Fail.h"
#include "runtime/Exception.h"
#include "season_pass/ui/RewardWidgetTexts.h"

namespace {

namespace Widgets = Brask::Tezra::SeasonPass::Rewards::UI::Widgets;

template <class Parse>
void ReadsBack(const std::string& text, Parse parse) {
    int64_t value = 0;
    try {
        value = parse(text);
    } catch (const Runtime::Exception&) {
        return;
    }
    if (parse(std::to_string(value)) != value) Fuzz::Fail("a parsed number reads back differently", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 0:
            ReadsBack(text, [](const std::string& value) { return int64_t{Widgets::ParseAvatarId(value)}; });
            break;
        case 1:
            ReadsBack(text, [](const std::string& value) { return int64_t{Widgets::ParseBoostMinutes(value)}; });
            break;
        default:
            break;
    }
    return 0;
}
