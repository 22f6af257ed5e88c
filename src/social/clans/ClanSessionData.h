#pragma once
// What the backend session reads of and hands to the clan model: the player's clan id (from the
// clan controller) and the clan chests on sale (to the clan chest controller).
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "backend/ports/social/SessionSocialData.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"

namespace Brask::Tezra::Social {

class ClanSessionData final : public IClanSessionData {
public:
    ClanSessionData(std::shared_ptr<ClanController> clans, std::shared_ptr<ClanChestController> chests)
        : m_clans(std::move(clans)), m_chests(std::move(chests)) {}

    std::optional<Runtime::Guid> ClanId() override { return m_clans->ClanId(); }
    void SetClanChests(std::vector<ClanChestProduct> clanChests) override { m_chests->SetClanChests(clanChests); }

private:
    std::shared_ptr<ClanController> m_clans;
    std::shared_ptr<ClanChestController> m_chests;
};

// The clan controller's read of one clan for the backend cache, which the controller needs in
// turn: the controller is resolved at the first read.
class LateClanInfoSource final : public IClanInfoSource {
public:
    explicit LateClanInfoSource(Runtime::DI::LateService<ClanController> clans) : m_clans(std::move(clans)) {}

    Runtime::Task<Online::HttpResponse<Clan>> GetClanInfoAsync(Runtime::Guid clanId) override {
        auto clans = m_clans();
        if (!clans) throw Runtime::InvalidOperationException("The clan controller is not registered.");
        return clans->GetClanInfoAsync(clanId);
    }

private:
    Runtime::DI::LateService<ClanController> m_clans;
};

}  // namespace Brask::Tezra::Social
