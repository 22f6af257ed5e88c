#pragma once
// Serves the section of type T of the master configuration: the member of GameMasterData whose
// type is exactly T (the first one, in declaration order), read from the document installed at
// the moment of every call; nothing is kept. GetConfiguration raises the game data provider's
// "GameDataProvider is not initialized." before the master data is set up.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Player {

namespace Detail {

// Finds the first member of the document whose type is std::shared_ptr<T>.
template <class T>
struct SectionFinder {
    std::shared_ptr<T>* found = nullptr;
    const char* key = nullptr;

    template <class U>
    void operator()(const char* name, std::shared_ptr<U>& member) {
        if constexpr (std::is_same_v<U, T>) {
            if (found == nullptr) {
                found = &member;
                key = name;
            }
        }
    }
};

// One document, made once, on which the providers check at construction that their type is a
// member type (only the types of its members are looked at).
Player::GameMasterData& SectionTypeProbe();

template <class T>
std::shared_ptr<T>* FindSection(Player::GameMasterData& document) {
    SectionFinder<T> finder;
    Player::GameMasterData::JsonFields(finder, document);
    return finder.found;
}

}  // namespace Detail

template <class T>
class ConfigurationDataProvider final : public Commons::Configuration::IConfigurationDataProvider<T> {
public:
    using Interfaces = std::tuple<Commons::Configuration::IConfigurationDataProvider<T>>;
    using Dependencies = std::tuple<std::shared_ptr<IGameMasterDataProvider>>;

    // Raises ArgumentException when no member of the document has the type T.
    explicit ConfigurationDataProvider(std::shared_ptr<IGameMasterDataProvider> gameMasterDataProvider)
        : m_gameMasterDataProvider(std::move(gameMasterDataProvider)) {
        if (Detail::FindSection<T>(Detail::SectionTypeProbe()) == nullptr) {
            throw Runtime::ArgumentException("Couldn't find " + Runtime::TypeOf<T>().Name() +
                                             " property for type GameMasterData");
        }
    }

    T GetConfiguration() override { return *Section(); }

    // The section object itself, shared with every reader of the installed document.
    std::shared_ptr<T> Section() const {
        std::shared_ptr<Player::GameMasterData> document = m_gameMasterDataProvider->GameMasterData();
        return *Detail::FindSection<T>(*document);
    }

private:
    std::shared_ptr<IGameMasterDataProvider> m_gameMasterDataProvider;
};

}  // namespace Brask::Tezra::Player
