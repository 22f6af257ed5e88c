/*
 * Builds the strike summary text for analytics and the default deck of test runs.
 */
#include "game/birds/RunRecords.h"

#include <utility>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Run {

std::string StrikeAnalyticsDataProvider::Get(const std::vector<std::vector<std::string>>& birdsPerRoom) {
    Runtime::OrderedDictionary<std::string, int32_t> counts;
    for (const auto& room : birdsPerRoom) {
        // Empty rooms and rooms with several birds are skipped. Rooms {DarEzid}, {DarEzid,
        // ZoruDevu}, {}, {ZoruDevu}, {DarEzid} give "DarEzid_2,ZoruDevu_1".
        if (room.size() == 1) ++counts[room.front()];
    }
    std::string text;
    for (const auto& [bird, count] : counts) {
        if (!text.empty()) text += ',';
        text += bird + "_" + std::to_string(count);
    }
    return text;
}

TestRunDeckPreset TestRunDeckPreset::Default() {
    TestRunDeckPreset preset;
    for (CardTemplateName bird :
         {CardTemplateName::DarEzid, CardTemplateName::ZoruDevu, CardTemplateName::VudariZizu,
          CardTemplateName::RadirEvar, CardTemplateName::DazizOvev, CardTemplateName::GreenBird,
          CardTemplateName::PurpleBird, CardTemplateName::OrangeBird, CardTemplateName::PinkBird,
          CardTemplateName::SnortleyBird, CardTemplateName::LyssaBird, CardTemplateName::BrumbleBird}) {
        // The level is set explicitly because the record itself starts at 0; the empty string
        // means no rule-breaking variant.
        preset.birds.push_back(TestRunDeckBird{bird, 1, {}});
    }
    return preset;
}

}  // namespace Brask::Tezra::Run
