#pragma once
// The app configuration's copy on the device: the remote app configuration provider keeps the last
// fetched text here (key "VantorAppConfig" of the device store, enciphered) and reads it back when
// a fetch fails or the session is offline. A device that holds no copy yet reads the one shipped
// with the build ("AppConfiguration.json" under the resource root: the master-configuration values
// this edition's content is made for, in the app configuration's own form), so an offline first
// start plays with the same configuration as a start that has fetched once.
//
// Main thread only; both calls answer before they return.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "backend/config/AppConfigProvider.h"

namespace Brask::Tezra::Player::Storage {

class LocalClientStorageProvider;

class AppConfigLocalStore final : public Commons::Vantor::IAppConfigLocalStore {
public:
    // A resource path: without its extension.
    static constexpr const char* ShippedCopyPath = "AppConfiguration";

    using Interfaces = std::tuple<Commons::Vantor::IAppConfigLocalStore>;
    using Dependencies = std::tuple<std::shared_ptr<LocalClientStorageProvider>>;

    explicit AppConfigLocalStore(std::shared_ptr<LocalClientStorageProvider> store);

    // Enciphered under the key; onError when the device refuses the write.
    void Save(const std::string& key, const std::string& value, std::function<void()> onSuccess,
              std::function<void()> onError) override;
    // The device's copy, else the shipped one, else onError.
    void Load(const std::string& key, std::function<void(const std::string&)> onSuccess,
              std::function<void()> onError) override;

private:
    std::shared_ptr<LocalClientStorageProvider> m_store;
};

}  // namespace Brask::Tezra::Player::Storage
