#pragma once
// Serves the section of type T of the player document: the property of PlayerData whose type is
// exactly T, read from the document the player data provider holds at the moment of every call,
// so a merged or reloaded document is seen at once. Only types that one property alone has get a
// provider from the container (CardSpecificationCollection, which three share, has none); for such
// a type the named constructor picks the property, the unnamed one takes the first.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Player {

namespace Detail {

// The properties of the document whose type is std::shared_ptr<X> with typeid(X) == `type` (and,
// when `name` is not empty, whose name it is): how many, and the first (a std::shared_ptr<X>*,
// null when there is none). One walk of the properties serves every section type.
struct PlayerDataSectionMatch {
    void* found = nullptr;
    int count = 0;
};
PlayerDataSectionMatch FindPlayerDataSections(::PlayerData& document, const std::type_info& type,
                                              std::string_view name = {});

// Raises the ArgumentException of a type (and name) that no property of the document has.
[[noreturn]] void ThrowNoPlayerDataSection(const std::type_info& type, const std::string& name);

// The player document the provider holds; InvalidOperationException when it holds none.
std::shared_ptr<::PlayerData> HeldPlayerData(IPlayerDataProvider& provider);

// One document, made once, on which the providers check at construction that their type is a
// property type (only the types of its properties are looked at).
inline ::PlayerData& PlayerDataTypeProbe() {
    static ::PlayerData probe;
    return probe;
}

}  // namespace Detail

template <class T>
class PersistentDataProviderUsingPlayerData final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    using Interfaces = std::tuple<Commons::Persistence::IPersistentDataProvider<T>>;
    using Dependencies = std::tuple<std::shared_ptr<IPlayerDataProvider>>;

    // Raises ArgumentException when no property of the document has the type T.
    explicit PersistentDataProviderUsingPlayerData(std::shared_ptr<IPlayerDataProvider> playerDataProvider)
        : PersistentDataProviderUsingPlayerData(std::move(playerDataProvider), std::string()) {}
    // The property of type T named `dataName`, for a type the document holds more than once.
    // Raises ArgumentException when there is none.
    PersistentDataProviderUsingPlayerData(std::shared_ptr<IPlayerDataProvider> playerDataProvider, std::string dataName)
        : m_playerDataProvider(std::move(playerDataProvider)), m_dataName(std::move(dataName)) {
        if (Detail::FindPlayerDataSections(Detail::PlayerDataTypeProbe(), typeid(T), m_dataName).found == nullptr) {
            Detail::ThrowNoPlayerDataSection(typeid(T), m_dataName);
        }
    }

    std::shared_ptr<T> Value() const override {
        std::shared_ptr<::PlayerData> document = Detail::HeldPlayerData(*m_playerDataProvider);
        return *static_cast<std::shared_ptr<T>*>(
            Detail::FindPlayerDataSections(*document, typeid(T), m_dataName).found);
    }

private:
    std::shared_ptr<IPlayerDataProvider> m_playerDataProvider;
    // Empty: the first property of type T.
    std::string m_dataName;
};

}  // namespace Brask::Tezra::Player
