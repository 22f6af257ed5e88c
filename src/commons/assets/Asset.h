#pragma once
// Assets as the game loads them from the built-in resources or from asset
// bundles: a name and the stored bytes. A kind of asset derives from Asset,
// reads what it needs from the bytes, and offers
//     static std::shared_ptr<Kind> Create(std::string name, std::vector<uint8_t> bytes);
// which throws when the bytes are not an asset of that kind. AssetType names a
// kind at run time, so that the loaders' interfaces need no templates; their
// typed forms (Load<T>, ...) wrap them.
//
// Ownership: an asset belongs to whoever holds it; the loaders keep none.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Brask::Frameworks::Assets {

class Asset {
public:
    Asset(std::string name, std::vector<uint8_t> bytes);
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    // The file name without its extension (resources) or the name in the
    // bundle (bundles).
    const std::string& Name() const noexcept { return m_name; }
    const std::vector<uint8_t>& Bytes() const noexcept { return m_bytes; }

    static std::shared_ptr<Asset> Create(std::string name, std::vector<uint8_t> bytes);

private:
    std::string m_name;
    std::vector<uint8_t> m_bytes;
};

// A text asset: the bytes as UTF-8 text.
class TextAsset final : public Asset {
public:
    using Asset::Asset;

    std::string Text() const;

    static std::shared_ptr<TextAsset> Create(std::string name, std::vector<uint8_t> bytes);
};

template <class T>
concept AssetKind = std::is_base_of_v<Asset, T> && requires(std::string name, std::vector<uint8_t> bytes) {
    { T::Create(std::move(name), std::move(bytes)) } -> std::convertible_to<std::shared_ptr<T>>;
};

// A kind of asset, by value.
class AssetType {
public:
    using Factory = std::shared_ptr<Asset> (*)(std::string name, std::vector<uint8_t> bytes);
    using Test = bool (*)(const Asset& asset);

    template <AssetKind T>
    static AssetType Of() {
        return AssetType(
            [](std::string name, std::vector<uint8_t> bytes) -> std::shared_ptr<Asset> {
                return T::Create(std::move(name), std::move(bytes));
            },
            [](const Asset& asset) {
                // Every asset is an Asset; a cast to it would test a reference against null.
                if constexpr (std::is_same_v<T, Asset>) return true;
                else return dynamic_cast<const T*>(&asset) != nullptr;
            });
    }

    // The asset of this kind read from the bytes; throws when they are not one.
    std::shared_ptr<Asset> Create(std::string name, std::vector<uint8_t> bytes) const {
        return m_factory(std::move(name), std::move(bytes));
    }
    bool IsInstance(const Asset& asset) const { return m_test(asset); }

private:
    AssetType(Factory factory, Test test) : m_factory(factory), m_test(test) {}

    Factory m_factory;
    Test m_test;
};

}  // namespace Brask::Frameworks::Assets
