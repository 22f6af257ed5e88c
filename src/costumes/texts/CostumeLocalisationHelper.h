#pragma once
// The text shown as the tier of a bird's best owned hat: the tier's own name, or the event header
// while a running costume event boosts the hat, with the owned evolution named for the hat of a
// running evolution Tower of Fortune event.
//
// Main thread only.

#include <string>

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Costumes {

class CostumeController;
class IEvolutionController;

class CostumeLocalisationHelper {
public:
    // An empty text for a bird without a best hat.
    static std::string GetLocalisedBestHatTier(const std::string& birdId, bool includeEvent,
                                               CostumeController& costumeController,
                                               Frameworks::Localization::ILocalizationAdapter& localizationAdapter,
                                               IEvolutionController& evolutionController);
};

}  // namespace Brask::Tezra::Costumes
