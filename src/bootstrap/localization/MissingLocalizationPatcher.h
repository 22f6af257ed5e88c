#pragma once
// Fills the empty texts of the optional language columns with English, so
// that a language without a translation of a key shows the English text.

#include <string>
#include <vector>

#include "bootstrap/localization/LocalizationDictionary.h"

namespace Brask::Tezra::Frameworks::Localization {

class MissingLocalizationPatcher {
public:
    MissingLocalizationPatcher() = delete;

    // The English column of every key's texts.
    static constexpr size_t ENGLISH_LANGUAGE_INDEX = 4;
    // The first language column that may be empty; the columns before it
    // (English among them) are never filled in.
    static constexpr size_t STARTING_INDEX = 7;

    static void Patch(LocalizationDictionary& dictionary);
    // Every empty text from STARTING_INDEX on becomes the English one.
    static void FillMissingLocaWithEnglish(std::vector<std::string>& texts);
};

}  // namespace Brask::Tezra::Frameworks::Localization
