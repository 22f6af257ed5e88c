/*
 * Finds the sections of a player document by their exact C++ type, with an optional property name
 * to tell apart properties that share a type. The provider template in the header runs the same
 * walk twice: at construction against an empty probe document, to refuse an unknown type early,
 * and in Value against the document held at that moment.
 */
#include "player/controller/PersistentDataProviderUsingPlayerData.h"

#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Player::Detail {

namespace {

// The type's short name, as its TypeInfo gives it (section types are no templates), without
// instantiating TypeOf for every section type.
std::string PersistentDataProviderUsingPlayerDataShortTypeName(const std::type_info& type) {
    std::string name = Runtime::TypeRegistry::FullNameOf(type);
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return name.substr(name.rfind('.') + 1);
}

struct SectionsOfType {
    const std::type_info& type;
    std::string_view name;
    PlayerDataSectionMatch match;

    template <class U>
    void operator()(const char* propertyName, std::shared_ptr<U>& section) {
        if (typeid(U) != type) return;
        if (!name.empty() && name != propertyName) return;
        // The address of the document's own shared_ptr, valid only while that document lives. The
        // typeid test above is what makes the cast back to std::shared_ptr<T>* in Value correct.
        if (match.found == nullptr) match.found = &section;
        ++match.count;
    }
};

}  // namespace

void ThrowNoPlayerDataSection(const std::type_info& type, const std::string& name) {
    throw Runtime::ArgumentException("Couldn't find " + PersistentDataProviderUsingPlayerDataShortTypeName(type) +
                                     " property " + (name.empty() ? std::string() : "named " + name + " ") +
                                     "for type PlayerData");
}

std::shared_ptr<::PlayerData> HeldPlayerData(IPlayerDataProvider& provider) {
    // The cast gives null both for a missing document and for one of another class, so both raise.
    auto document = std::dynamic_pointer_cast<::PlayerData>(provider.GetPlayerData());
    if (!document) throw Runtime::InvalidOperationException("The player data provider holds no player document.");
    return document;
}

PlayerDataSectionMatch FindPlayerDataSections(::PlayerData& document, const std::type_info& type,
                                              std::string_view name) {
    SectionsOfType finder{type, name, {}};
    ::PlayerData::Sections(finder, document);
    return finder.match;
}

}  // namespace Brask::Tezra::Player::Detail
