#pragma once
// The clan age restriction of the game-server configuration section, read
// anew at every call (13 until the server says otherwise).
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/TezraServerConfiguration.h"
#include "runtime/Exception.h"
#include "server/client/rest/OnlineModel.h"

namespace Brask::Tezra::Player {

class ClanAgeRestrictionProvider final : public Online::Model::IClanAgeRestrictionProvider {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<Configuration::TezraServerConfiguration>;
    using Interfaces = std::tuple<Online::Model::IClanAgeRestrictionProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Section>>;

    explicit ClanAgeRestrictionProvider(std::shared_ptr<Section> section) : m_section(std::move(section)) {
        if (!m_section) throw Runtime::ArgumentNullException("section");
    }
    int32_t ClanAgeRestriction() override { return m_section->GetConfiguration().ClanAgeRestriction; }

private:
    std::shared_ptr<Section> m_section;
};

}  // namespace Brask::Tezra::Player
