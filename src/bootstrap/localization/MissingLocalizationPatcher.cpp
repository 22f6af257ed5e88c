/*
 * Walks each entry of the table, the row of column names included, and copies English into empty
 * later columns.
 */
#include "bootstrap/localization/MissingLocalizationPatcher.h"

namespace Brask::Tezra::Frameworks::Localization {

void MissingLocalizationPatcher::Patch(LocalizationDictionary& dictionary) {
    for (auto& entry : dictionary) FillMissingLocaWithEnglish(entry.second);
}

void MissingLocalizationPatcher::FillMissingLocaWithEnglish(std::vector<std::string>& texts) {
    // Starting at 7 guarantees that index 4 exists whenever the body runs; rows of seven or fewer
    // texts stay unchanged.
    for (size_t i = STARTING_INDEX; i < texts.size(); ++i) {
        if (texts[i].empty()) texts[i] = texts[ENGLISH_LANGUAGE_INDEX];
    }
}

}  // namespace Brask::Tezra::Frameworks::Localization
