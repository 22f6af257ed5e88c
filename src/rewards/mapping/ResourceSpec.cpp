/*
 * Splits dash-separated resource texts into a ResourceSpec and reads identifiers, birds and
 * costume sets back out of it. Parse fills ResourceId only for texts that are not random, so the
 * getters built on it throw or give an empty name for random ones. GetBirdId and GetCostumeSetId
 * read Extra, the text after the base resource. Bird names end in BirdIdFromName, which gives the
 * listed spelling when the bird is known.
 */
#include "rewards/mapping/ResourceSpec.h"

#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Generator.h"
#include "runtime/text/StringUtil.h"
#include "server/model/common/CommonsConfig.h"

namespace Brask::Tezra::Rewards::Mapping {

namespace {

using Runtime::Split;
using Runtime::ToLowerInvariant;

std::vector<std::string> Parts(const std::string& text) { return Split(text, '-'); }

// Legacy names whose bird was renamed; the rest read as they are built.
std::string RenamedBird(const std::string& legacyName) {
    if (Runtime::CompareOrdinalIgnoreCase(legacyName, "YellowBird") == 0) return "VudariZizu";
    return {};
}

// The known bird identifier `name` spells (any case), else none.
std::optional<std::string> KnownBird(const std::string& name) {
    using Ids = GameServer::Common::CommonsConfig;
    // The result is the spelling from the list, not the caller's, so later exact comparisons can
    // match.
    for (const std::string& id : Ids::BirdIdentifiers::All())
        if (Runtime::CompareOrdinalIgnoreCase(id, name) == 0) return id;
    for (const std::string& id : Ids::GuestBirdIdentifiers::All())
        if (Runtime::CompareOrdinalIgnoreCase(id, name) == 0) return id;
    return std::nullopt;
}

// The rename goes first: "Yellow" becomes "YellowBird" and then "VudariZizu". A name in neither
// list is no error and comes back as built, with "Bird" added.
std::string BirdIdFromName(const std::string& capitalisedName) {
    std::string legacy = capitalisedName + "Bird";
    std::string renamed = RenamedBird(legacy);
    if (!renamed.empty()) return renamed;
    if (auto known = KnownBird(legacy)) return *known;
    return legacy;
}

// The noreturn mark lets functions that return a value end with this call.
[[noreturn]] void NoBird() { throw Runtime::InvalidOperationException("Resource spec does not contain bird"); }

}  // namespace

std::string Capitalize(const std::string& text) {
    if (text.empty()) return text;
    // The first code point may take more than one byte.
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // A text cut inside a character can be shorter than its lead byte promises. Without this limit
    // the second substr would start past the end and throw.
    if (length > text.size()) length = text.size();
    return Runtime::ToUpperInvariant(text.substr(0, length)) + text.substr(length);
}

// "costume-pirate-red-bird" keeps the whole text as ResourceId and "pirate-red-bird" as Extra.
// "costume-random-rare" sets IsRandom, leaves ResourceId unset and has "rare" as Extra.
ResourceSpec ResourceSpecParser::Parse(const std::string& resourceSpec) {
    std::vector<std::string> parts = Parts(resourceSpec);
    ResourceSpec spec;
    spec.BaseResource = parts.empty() ? std::string() : parts[0];
    size_t extraFrom = 1;
    if (parts.size() >= 2 && parts[1] == "random") {
        spec.IsRandom = true;
        extraFrom = 2;
    } else {
        spec.ResourceId = resourceSpec;
    }
    std::vector<std::string> extra;
    for (size_t i = extraFrom; i < parts.size(); ++i) extra.push_back(parts[i]);
    std::string joined = Runtime::Join("-", extra);
    // Extra stays unset instead of empty, as for "costume-random", because the readers test only
    // whether it is set.
    if (!joined.empty()) spec.Extra = std::move(joined);
    return spec;
}

std::string ResourceSpecExtensions::GetResourceIdentifier(const ResourceSpec& resourceSpec) {
    if (!resourceSpec.ResourceId || resourceSpec.ResourceId->find('-') == std::string::npos)
        throw Runtime::ArgumentException("Resource spec does not contain an identifier", "resourceSpec");
    return Parts(*resourceSpec.ResourceId)[1];
}

// Only a part that is exactly "bird" counts, in any case, and the word just before it is the name:
// "pirate-red-bird" gives "Red". "pirate-redbird" has no such part and throws.
std::string ResourceSpecExtensions::GetBirdId(const ResourceSpec& resourceSpec) {
    if (!resourceSpec.Extra) NoBird();
    std::vector<std::string> parts = Parts(ToLowerInvariant(*resourceSpec.Extra));
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != "bird") continue;
        // "bird" with no word before it names no bird.
        if (i == 0) NoBird();
        return BirdIdFromName(Capitalize(parts[i - 1]));
    }
    NoBird();
}

std::string ResourceSpecExtensions::GetBirdNameCamelCased(const ResourceSpec& resourceSpec) {
    if (!resourceSpec.ResourceId) return {};
    std::vector<std::string> parts = Parts(*resourceSpec.ResourceId);
    if (parts.size() < 2) return {};
    const std::string lowered = ToLowerInvariant(parts[1]);
    const size_t at = lowered.find("bird");
    if (at == std::string::npos) return {};
    // The search uses the lowered copy but the name is cut from the original, so inner capitals
    // stay: "blackKnightBird" gives "BlackKnight".
    return Capitalize(parts[1].substr(0, at));
}

std::string ResourceSpecExtensions::GetBirdNameSeparatedByDash(const ResourceSpec& resourceSpec) {
    if (!resourceSpec.ResourceId) return {};
    std::vector<std::string> parts = Parts(*resourceSpec.ResourceId);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (ToLowerInvariant(parts[i]) != "bird") continue;
        return i == 0 ? std::string() : Capitalize(parts[i - 1]);
    }
    return {};
}

// Tries "Feathers-redBird", then "Feathers-red-bird"; both getters return an empty name instead of
// throwing, which lets the next form be tried.
std::string ResourceSpecExtensions::GetFeathersBirdId(const ResourceSpec& resourceSpec) {
    std::string name = GetBirdNameCamelCased(resourceSpec);
    if (name.empty()) name = GetBirdNameSeparatedByDash(resourceSpec);
    if (!name.empty()) return BirdIdFromName(name);
    // Last, the second part may be a complete known id that does not contain "bird", which the two
    // forms above can't find.
    if (resourceSpec.ResourceId) {
        std::vector<std::string> parts = Parts(*resourceSpec.ResourceId);
        if (parts.size() >= 2)
            if (auto known = KnownBird(parts[1])) return *known;
    }
    NoBird();
}

std::string ResourceSpecExtensions::GetCostumeSetId(const ResourceSpec& resourceSpec) {
    // This comes before Extra is read because a random ResourceSpec holds the tier there, which
    // would otherwise pass for a set.
    if (resourceSpec.IsRandom) throw Runtime::ArgumentException("Resource spec is random", "resourceSpec");
    if (!resourceSpec.Extra)
        throw Runtime::ArgumentException("Resource spec does not contain costume set", "resourceSpec");
    return Capitalize(Parts(*resourceSpec.Extra)[0]);
}

}  // namespace Brask::Tezra::Rewards::Mapping
