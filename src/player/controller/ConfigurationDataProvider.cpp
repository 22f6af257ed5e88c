#include "player/controller/ConfigurationDataProvider.h"

#include "player/config/GameMasterDataSections.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Player::Detail {

Player::GameMasterData& SectionTypeProbe() {
    static Player::GameMasterData probe;
    return probe;
}

namespace {

// The type's short name, as its TypeInfo gives it (section types are no templates), without
// instantiating TypeOf for every section type.
std::string ShortTypeName(const std::type_info& type) {
    std::string name = Runtime::TypeRegistry::FullNameOf(type);
    return name.substr(name.rfind('.') + 1);
}

struct SectionOfType {
    const std::type_info& type;
    void* found = nullptr;

    template <class U>
    void operator()(const char*, std::shared_ptr<U>& member) {
        if (found == nullptr && typeid(U) == type) found = &member;
    }
};

}  // namespace

void ThrowNoSection(const std::type_info& type) {
    throw Runtime::ArgumentException("Couldn't find " + ShortTypeName(type) + " property for type GameMasterData");
}

void* FindSectionOfType(Player::GameMasterData& document, const std::type_info& type) {
    SectionOfType finder{type};
    Player::GameMasterData::JsonFields(finder, document);
    return finder.found;
}

}  // namespace Brask::Tezra::Player::Detail
