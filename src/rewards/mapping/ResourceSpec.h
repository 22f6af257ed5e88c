#pragma once
// Resource specs: short texts that name a reward by its resource kind and
// dash-separated parts ("HardCurrency", "Spell-Blizzard",
// "costume-pirate-yellow-bird", "costume-random-rare"). The parser and the
// readings keep no state.

#include <optional>
#include <string>

namespace Brask::Tezra::Rewards::Mapping {

struct ResourceSpec {
    // The whole spec; none for a random spec.
    std::optional<std::string> ResourceId;
    // The first part: the kind of resource.
    std::string BaseResource;
    // The parts after the kind (after "random" for a random spec) joined with
    // "-"; none when there are none.
    std::optional<std::string> Extra;
    // The second part is exactly "random".
    bool IsRandom = false;
};

class ResourceSpecParser {
public:
    static ResourceSpec Parse(const std::string& resourceSpec);
};

// The readings of a spec. Bird names written with "bird" as a separate or
// trailing word ("yellow-bird", "purplebird") name the bird by its legacy
// name, which reads as the bird's identifier; a reading that names a known
// bird identifier (any case) gives that identifier.
class ResourceSpecExtensions {
public:
    // The second part of ResourceId; ArgumentException "Resource spec does
    // not contain an identifier" when there is none.
    static std::string GetResourceIdentifier(const ResourceSpec& resourceSpec);
    // The bird named in Extra by the word before "bird";
    // InvalidOperationException "Resource spec does not contain bird" when
    // there is no such word.
    static std::string GetBirdId(const ResourceSpec& resourceSpec);
    // The bird named in ResourceId (camel-cased, dash-separated or by its
    // identifier); InvalidOperationException "Resource spec does not contain
    // bird" when it names none.
    static std::string GetFeathersBirdId(const ResourceSpec& resourceSpec);
    static std::string GetBirdNameCamelCased(const ResourceSpec& resourceSpec);
    static std::string GetBirdNameSeparatedByDash(const ResourceSpec& resourceSpec);
    // The first part of Extra, capitalised; ArgumentException for a random
    // spec or one without Extra.
    static std::string GetCostumeSetId(const ResourceSpec& resourceSpec);
};

// The first character upper-cased (invariant), the rest unchanged.
std::string Capitalize(const std::string& text);

}  // namespace Brask::Tezra::Rewards::Mapping
