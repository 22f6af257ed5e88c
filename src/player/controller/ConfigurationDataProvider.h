#pragma once
// Serves the section of type T of the master configuration: the member of GameMasterData whose
// type is exactly T (the first one, in declaration order), read from the document installed at
// the moment of every call; the document last read and where the member sits in it are kept, so
// the members are walked again only for another document. GetConfiguration raises the game data provider's
// "GameDataProvider is not initialized." before the master data is set up.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Player {

namespace Detail {

// One document, made once, on which the providers check at construction that their type is a
// member type (only the types of its members are looked at).
Player::GameMasterData& SectionTypeProbe();

// The first member of the document whose type is std::shared_ptr<X> with typeid(X) == `type`
// (a std::shared_ptr<X>*), or null. One walk of the members serves every section type, so a
// provider does not instantiate the walk again for its own type.
void* FindSectionOfType(Player::GameMasterData& document, const std::type_info& type);

// Raises the ArgumentException of a type that no member of the document has.
[[noreturn]] void ThrowNoSection(const std::type_info& type);

template <class T>
std::shared_ptr<T>* FindSection(Player::GameMasterData& document) {
    return static_cast<std::shared_ptr<T>*>(FindSectionOfType(document, typeid(T)));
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
        if (Detail::FindSection<T>(Detail::SectionTypeProbe()) == nullptr) Detail::ThrowNoSection(typeid(T));
    }

    T GetConfiguration() override { return *Section(); }

    // The section object itself, shared with every reader of the installed document.
    std::shared_ptr<T> Section() const {
        std::shared_ptr<Player::GameMasterData> document = m_gameMasterDataProvider->GameMasterData();
        if (m_lastSection == nullptr || document != m_lastDocument) {
            m_lastSection = Detail::FindSection<T>(*document);
            m_lastDocument = std::move(document);
        }
        return *m_lastSection;
    }

private:
    std::shared_ptr<IGameMasterDataProvider> m_gameMasterDataProvider;
    // The document last read (held, so that no other takes its place unseen) and its member.
    mutable std::shared_ptr<Player::GameMasterData> m_lastDocument;
    mutable std::shared_ptr<T>* m_lastSection = nullptr;
};

}  // namespace Brask::Tezra::Player
