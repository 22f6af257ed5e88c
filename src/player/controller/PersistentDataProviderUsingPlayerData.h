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

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "player/document/PlayerData.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Player {

namespace Detail {

// Counts the properties of the document whose type is std::shared_ptr<T> (and, when `name` is not
// empty, whose name it is), remembering the first.
template <class T>
struct PlayerDataSectionFinder {
    std::string_view name;
    std::shared_ptr<T>* found = nullptr;
    int count = 0;

    template <class U>
    void operator()(const char* propertyName, std::shared_ptr<U>& section) {
        if constexpr (std::is_same_v<U, T>) {
            if (!name.empty() && name != propertyName) return;
            if (found == nullptr) found = &section;
            ++count;
        }
    }
};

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
        Detail::PlayerDataSectionFinder<T> finder{m_dataName};
        ::PlayerData::Sections(finder, Detail::PlayerDataTypeProbe());
        if (finder.found == nullptr) {
            throw Runtime::ArgumentException("Couldn't find " + Runtime::TypeOf<T>().Name() + " property " +
                                             (m_dataName.empty() ? std::string() : "named " + m_dataName + " ") +
                                             "for type PlayerData");
        }
    }

    std::shared_ptr<T> Value() const override {
        auto document = std::dynamic_pointer_cast<::PlayerData>(m_playerDataProvider->GetPlayerData());
        if (!document) throw Runtime::InvalidOperationException("The player data provider holds no player document.");
        Detail::PlayerDataSectionFinder<T> finder{m_dataName};
        ::PlayerData::Sections(finder, *document);
        return *finder.found;
    }

private:
    std::shared_ptr<IPlayerDataProvider> m_playerDataProvider;
    // Empty: the first property of type T.
    std::string m_dataName;
};

}  // namespace Brask::Tezra::Player
