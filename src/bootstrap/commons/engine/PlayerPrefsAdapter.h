#pragma once
// IPlayerPrefs over the engine's preferences; Save writes them to disk.
// Main thread only.

#include <tuple>

#include "bootstrap/commons/engine/IPlayerPrefs.h"

namespace Brask::Tezra::Commons::Stagebind {

class PlayerPrefsAdapter final : public IPlayerPrefs {
public:
    using Interfaces = std::tuple<IPlayerPrefs>;

    std::string GetString(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void Save() override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
};

}  // namespace Brask::Tezra::Commons::Stagebind
