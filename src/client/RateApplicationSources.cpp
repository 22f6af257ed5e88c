/*
 * Answers the rate prompt from whatever the service locator holds at the moment of the call.
 * Nothing is kept between calls, so a configuration or document that arrives later is seen by the
 * next one.
 */
#include "client/RateApplicationSources.h"

#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/ObjectConvert.h"
#include "player/document/PlayerData.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// Visitor for PlayerData::Sections. A null section is written as JSON null, so its key still
// appears.
struct SectionsByName {
    nlohmann::ordered_json& out;
    template <class T>
    void operator()(const char* name, const std::shared_ptr<T>& section) {
        out[std::string(name)] =
            section ? Player::DictionaryExtensions::ToDictionary(*section) : nlohmann::ordered_json();
    }
};

}  // namespace

Platform::RateApplicationSettings RateApplicationSources::Settings() {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak = gameData ? gameData->TweakData() : nullptr;
    const Configuration::TweakDataConfiguration defaults;
    // The local tweak pointer keeps the section alive while source refers to it.
    const Configuration::TweakDataConfiguration& source = tweak ? *tweak : defaults;
    return Platform::RateApplicationSettings{source.UseNewAppRateSystem, source.AppRateSignificantEvents,
                                             source.AppRatePlayerCriteria};
}

std::optional<nlohmann::ordered_json> RateApplicationSources::PlayerDocument() {
    auto controller = ::ServiceLocator<Player::PlayerDataController>::Service();
    std::shared_ptr<::PlayerData> document = controller ? controller->GetDocument() : nullptr;
    // No controller and no document both give nullopt, which differs from an empty object.
    if (!document) return std::nullopt;
    // Started as an object, so that no sections would give {} and not null.
    nlohmann::ordered_json view = nlohmann::ordered_json::object();
    SectionsByName writer{view};
    ::PlayerData::Sections(writer, *document);
    return view;
}

}  // namespace Brask::Tezra::Bootstrap
