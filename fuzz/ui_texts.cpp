// Texts the UI reads from outside: colour texts of configuration, the JSON the game's helper reads
// (the start-screen section of the master configuration) and player names trimmed for labels.

#include <string>

#include "FuzzInput.h"
#include "engine/math/Color.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonRecord.h"
#include "ui/popups/StartScreenConfiguration.h"
#include "ui/widgets/Helpers.h"
#include "ui/widgets/PlayerNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const uint8_t variant = input.TakeByte();
    const std::string text(input.Rest());
    switch (variant % 3) {
        case 0: {
            Engine::Color color;
            try {
                Brask::Tezra::UI::Widgets::ColorStr{text}.TryGetColor(color);
            } catch (const Runtime::FormatException&) {
            } catch (const Runtime::OverflowException&) {
            }
            break;
        }
        case 1:
            try {
                Brask::Tezra::UI::Widgets::KXJSON::Deserialize<Brask::Tezra::UI::StartScreenConfiguration>(text);
            } catch (const Runtime::Json::JsonException&) {
            }
            break;
        default: {
            const std::string trimmed = Brask::Tezra::UI::Widgets::PlayerNameHelper::GetTrimmedName(text, variant / 3);
            if (trimmed.size() > text.size()) __builtin_trap();
            break;
        }
    }
    return 0;
}
