// Resource specs as configuration tables name rewards ("Feathers-yellow-bird",
// "costume-random-rare"): the first line is read as a spec with every
// reading; the rest as the feathers configuration asset. Failures must be
// the readings' own argument and invalid-operation errors.

#include <string>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "rewards/mapping/ResourceSpec.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "runtime/Exception.h"

namespace Mapping = Brask::Tezra::Rewards::Mapping;

// Checks how a spec text is parsed and then tries each reading of the result, with the rest of the
// input going to the feathers configuration. The first line must parse without raising anything,
// while the individual readings may refuse it through Reading. The configuration part runs
// afterwards, whatever the readings did.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

// Swallows just the two permitted error types; anything else passes through and ends the run. Each
// reading gets its own call, so one refusal does not skip the next.
template <class F>
void Reading(F read) {
    try {
        read();
    } catch (const Runtime::ArgumentException&) {
    } catch (const Runtime::InvalidOperationException&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.TakeLine());
    const Mapping::ResourceSpec spec = Mapping::ResourceSpecParser::Parse(text);
    // Equal values are the failure: random with an identifier, or not random without one.
    if (spec.IsRandom == spec.ResourceId.has_value())
        Fuzz::Fail("a spec is random exactly when it has no identifier", text);
    // The dereference relies on the check above, so the order of the two matters.
    if (!spec.IsRandom && *spec.ResourceId != text) Fuzz::Fail("the identifier is the whole spec", text);
    Reading([&] { Mapping::ResourceSpecExtensions::GetResourceIdentifier(spec); });
    Reading([&] { Mapping::ResourceSpecExtensions::GetBirdId(spec); });
    Reading([&] { Mapping::ResourceSpecExtensions::GetFeathersBirdId(spec); });
    Reading([&] { Mapping::ResourceSpecExtensions::GetCostumeSetId(spec); });
    // Called outside Reading, so no error is accepted here, even for an empty line.
    Mapping::Capitalize(text);

    const std::string_view rest = input.Rest();
    try {
        auto configuration = Brask::Tezra::Rewards::UI::FeathersConfiguration::Create(
            "Rewards/FeathersConfiguration", std::vector<uint8_t>(rest.begin(), rest.end()));
        // Colours are converted inside the same try, so the first one refused ends the loop
        // quietly.
        for (const auto& bonus : configuration->GetBonusColorConfiguration())
            Brask::Tezra::Rewards::UI::FeatherBonusConfiguration::ToColor(bonus.CardBackColor);
    } catch (const Runtime::Exception&) {
    }
    return 0;
}
