#pragma once
// The device's copy of the last list of released costumes, under the preference
// "costume_cache_local" as the JSON array the JSON writer makes of the records. The preference can
// be edited on the device, so reading never raises: any text that is not such an array (or holds
// a member of the wrong kind) reads as the empty list. NullCostumeCache keeps nothing.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::Commons::Stagebind {
class IPlayerPrefs;
}

namespace Brask::Tezra::Costumes {

using CostumeList = std::vector<GameServer::Common::Models::Costumes::Costume>;

class ICostumeCache {
public:
    virtual ~ICostumeCache() = default;
    virtual CostumeList LoadCostumes() = 0;
    virtual void SaveCostumes(const CostumeList& costumes) = 0;
};

class CostumeCache final : public ICostumeCache {
public:
    static constexpr const char* Key = "costume_cache_local";

    using Interfaces = std::tuple<ICostumeCache>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Stagebind::IPlayerPrefs>>;

    explicit CostumeCache(std::shared_ptr<Commons::Stagebind::IPlayerPrefs> prefs);

    CostumeList LoadCostumes() override;
    // Nothing is stored when the list cannot be written.
    void SaveCostumes(const CostumeList& costumes) override;

    // The records of a cached text; none for anything but an array of costume records whose
    // members all have the kinds the writer gives them. Never raises.
    static std::optional<CostumeList> Parse(const std::string& text) noexcept;

private:
    std::shared_ptr<Commons::Stagebind::IPlayerPrefs> m_prefs;
};

class NullCostumeCache final : public ICostumeCache {
public:
    CostumeList LoadCostumes() override { return {}; }
    void SaveCostumes(const CostumeList&) override {}
};

}  // namespace Brask::Tezra::Costumes
