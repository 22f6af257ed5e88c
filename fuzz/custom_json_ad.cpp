// The data of a custom branded advertisement as the advertisement service
// delivers it: bytes read as JSON into the ad's record. Parse refuses
// oversized or deeply nested data, logs any failure and answers the default;
// it must never raise.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "game/orchestration/utilities/CustomJsonAd.h"
#include "runtime/json/JsonRecord.h"

namespace {

// An ad record of the usual kinds of members: texts, numbers, flags, a list
// of nested records and a table of texts.
struct AdButton {
    std::string Label;
    std::string Url;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Label", s.Label);
        v("Url", s.Url);
    }
};

struct AdData {
    std::string Title;
    int32_t Priority = 0;
    double Weight = 0.0;
    bool Enabled = false;
    std::optional<std::string> Image;
    std::vector<AdButton> Buttons;
    std::map<std::string, std::string> Texts;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Title", s.Title);
        v("Priority", s.Priority);
        v("Weight", s.Weight);
        v("Enabled", s.Enabled);
        v("Image", s.Image);
        v("Buttons", s.Buttons);
        v("Texts", s.Texts);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (Fuzz::SilenceLog(), true);
    (void)silenced;
    const std::vector<uint8_t> bytes(data, data + size);
    const AdData ad = Brask::Tezra::GameStates::CustomJsonAd<AdData>::Parse(bytes);
    (void)ad;
    return 0;
}
