#pragma once
// The object store over the engine's device preferences: each operation is
// the preference operation of the same name, Persist is their save to disk.

#include <tuple>

#include "bootstrap/commons/persistence/IObjectStore.h"

namespace Brask::Tezra::Commons::Persistence {

class PlayerPrefsObjectStore final : public IObjectStore {
public:
    using Interfaces = std::tuple<IObjectStore>;

    void SetString(const std::string& key, const std::string& data) override;
    std::string GetString(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) override;
    // A failed save is logged by the preferences and stays pending for the
    // next Persist; the caller is not told.
    void Persist() override;
    void PersistWaiting() override;
    void DeleteKey(const std::string& key) override;
    bool LostToDamage() override;
};

}  // namespace Brask::Tezra::Commons::Persistence
