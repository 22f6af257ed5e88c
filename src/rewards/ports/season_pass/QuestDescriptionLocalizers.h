#pragma once
// How the season pass's quest sentences name what a quest's parameter stands for: a chest's
// rarity, a costume set, a costume tier. Declared here for the features that own those names;
// each gets the looked-up sentence, the quest's parameter and its count, and answers the sentence
// to show.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::SeasonPass {

class IGachaQuestDescriptionLocalizer {
public:
    virtual ~IGachaQuestDescriptionLocalizer() = default;
    virtual std::string Localize(const std::string& description, const std::string& questParams, int32_t count) = 0;
};

class ICollectCostumeSetQuestLocalizer {
public:
    virtual ~ICollectCostumeSetQuestLocalizer() = default;
    virtual std::string Localize(const std::string& description, const std::string& questParams, int32_t count) = 0;
};

class ICompleteCostumeSetQuestLocalizer {
public:
    virtual ~ICompleteCostumeSetQuestLocalizer() = default;
    virtual std::string Localize(const std::string& description, const std::string& questParams, int32_t count) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
