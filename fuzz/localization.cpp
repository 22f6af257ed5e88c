// A downloaded localisation table: the CSV is read (replacing, then merging
// into, the table), and every key's text is looked up in each column and
// formatted with arguments, as the game shows it. Lines after a NUL byte are
// the single-language "key = value" form instead.

#include <string>
#include <vector>

#include "FuzzInput.h"
#include "QuietLog.h"
#include "bootstrap/localization/LocalizationStore.h"
#include "runtime/text/Format.h"

using Brask::Tezra::Frameworks::Localization::LocalizationStore;

namespace {

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void ShowEveryText() {
    static const std::vector<Runtime::FormatArg> arguments = {Runtime::FormatArg(12345), Runtime::FormatArg(-2.5),
                                                              Runtime::FormatArg(std::string("name"))};
    std::vector<std::string> keys;
    for (const auto& [key, texts] : LocalizationStore::Dictionary()) keys.push_back(key);
    std::vector<std::string> columns;
    if (const auto header = LocalizationStore::Dictionary().find(LocalizationStore::KeyRow);
        header != LocalizationStore::Dictionary().end()) {
        columns = header->second;
    }
    columns.push_back("missing");
    for (const std::string& column : columns) {
        LocalizationStore::SetLanguage(column);
        for (const std::string& key : keys) {
            LocalizationStore::Get(key, false);
            LocalizationStore::Format(key, arguments);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    LocalizationStore::Reset();
    const std::string_view text = input.Rest();
    const size_t nul = text.find('\0');
    if (nul == std::string_view::npos) {
        if (LocalizationStore::LoadCsv(BytesOf(text), false)) LocalizationStore::LoadCsv(BytesOf(text), true);
    } else {
        LocalizationStore::LoadCsv(BytesOf(text.substr(0, nul)), false);
        LocalizationStore::Set("Single", BytesOf(text.substr(nul + 1)));
    }
    ShowEveryText();
    return 0;
}
