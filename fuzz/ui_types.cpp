// The UI configuration ("UIConfigurations", a shipped resource that a
// download may replace) and the stored types inside it. The first byte
// picks the form:
//   0  one stored type's bytes: what reads writes bytes that read back to
//      the same type;
//   1  the configuration's JSON: what reads writes a text that reads back
//      to the same entries.
// The names the reader knows are those of the shipped configuration and a
// few generic definitions, registered once.

#include <span>
#include <string>
#include <vector>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "runtime/Exception.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UI.h"

using Brask::Tezra::UI::PopupConfigurations;
using Brask::Tezra::UI::SerializableType;
using Brask::Tezra::UI::TypeRef;

namespace {

void StoredType(std::span<const uint8_t> bytes) {
    std::optional<TypeRef> type;
    try {
        type = SerializableType::Read(bytes);
    } catch (const Runtime::FormatException&) {
        return;
    }
    std::vector<uint8_t> written;
    SerializableType::Write(written, type);
    std::span<const uint8_t> reader(written);
    try {
        if (SerializableType::Read(reader) != type || !reader.empty())
            Fuzz::Fail("a stored type changes when written", "");
    } catch (const Runtime::FormatException& error) {
        Fuzz::Fail("a written type does not read back", error.Message());
    }
}

void Configuration(std::string_view text) {
    PopupConfigurations configuration;
    try {
        configuration = PopupConfigurations::Parse(std::string(text));
    } catch (const Runtime::Exception&) {
        return;
    }
    const std::string written = configuration.ToJson();
    try {
        const PopupConfigurations back = PopupConfigurations::Parse(written);
        const auto& before = configuration.SerializedTemplateMap.entries;
        const auto& after = back.SerializedTemplateMap.entries;
        if (before.size() != after.size()) Fuzz::Fail("a configuration loses entries when written", written);
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i].first.type != after[i].first.type || before[i].second != after[i].second)
                Fuzz::Fail("a configuration entry changes when written", written);
        }
    } catch (const Runtime::Exception& error) {
        Fuzz::Fail("a written configuration does not read back", error.Message() + "\n" + written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    for (const char* name : {"Engine.Widgets.Root", "Brask.Tezra.UI.GUIErrorPopup", "Brask.Tezra.UI.GUIPopup"})
        TypeRef::RegisterName(name, 0);
    TypeRef::RegisterName("Brask.Tezra.UI.SerializableDictionary`2", 2);
    TypeRef::RegisterName("System.Collections.Generic.List`1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    if (input.TakeByte() % 2 == 0) {
        const std::vector<uint8_t> bytes = input.RestBytes();
        StoredType(bytes);
    } else {
        Configuration(input.Rest());
    }
    return 0;
}
