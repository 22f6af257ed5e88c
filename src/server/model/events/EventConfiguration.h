#pragma once
// The base of every live-event configuration class: the header and bottom
// message keys and the cloud assets every kind has. A class of a kind derives
// from it, calls its JsonFields first and is registered with
// EventConfigurationRegistry.

#include <string>
#include <vector>

#include "runtime/json/JsonFwd.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

class EventConfiguration : public virtual IEventConfiguration {
public:
    const std::string& HeaderLocalizationKey() const override { return m_headerLocalizationKey; }
    void SetHeaderLocalizationKey(std::string value) override { m_headerLocalizationKey = std::move(value); }
    const std::string& BottomMessageLocalizationKey() const override { return m_bottomMessageLocalizationKey; }
    void SetBottomMessageLocalizationKey(std::string value) override {
        m_bottomMessageLocalizationKey = std::move(value);
    }
    const CloudAssetMap& CloudAssets() const override { return m_cloudAssets; }
    void SetCloudAssets(CloudAssetMap value) override { m_cloudAssets = std::move(value); }
    // Empty here; kinds with rewards override it.
    std::vector<Rewards::Reward> GetRewards() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HeaderLocalizationKey", s.m_headerLocalizationKey);
        v("BottomMessageLocalizationKey", s.m_bottomMessageLocalizationKey);
        v("CloudAssets", s.m_cloudAssets);
    }

private:
    std::string m_headerLocalizationKey;
    std::string m_bottomMessageLocalizationKey;
    CloudAssetMap m_cloudAssets;
};
TEZRA_JSON_RECORD(EventConfiguration);

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
