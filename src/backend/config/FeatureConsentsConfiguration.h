#pragma once
// The age gate's section of the master configuration (key "FeatureConsentsConfiguration"): the
// consent features each gated feature needs (all must be eligible), the switch of the age gate,
// and whether a picked age is confirmed in a second popup. A map given in the document replaces
// the built-in one whole.

#include <string>
#include <map>
#include <vector>

#include "backend/sdk/VantorTypes.h"

namespace Brask::Tezra::Backend {

struct FeatureConsentsConfiguration {
    // Feature identifier (the member name of a feature-access enumeration) to the consent features it needs.
    std::map<std::string, std::vector<::Vantor::ConsentsFev>> RequiredConsents = DefaultRequiredConsents();
    bool EnablePlayerAgeCheck = true;
    bool ShouldAskForConfirmation = true;

    static std::map<std::string, std::vector<::Vantor::ConsentsFev>> DefaultRequiredConsents() {
        using ::Vantor::ConsentsFev;
        return {
            {"SignInThirdParty", {ConsentsFev::Login3rdParty}},
            {"HatchlingCustomName", {ConsentsFev::TextInput}},
            {"PlayerCustomName", {ConsentsFev::TextInput}},
            {"Clans", {}},
            {"CreateClan", {ConsentsFev::TextInput}},
            {"Chat", {ConsentsFev::TextChat, ConsentsFev::TextInput}},
            {"Arena", {}},
            {"AQB", {}},
            {"EventAquilorBootcampCoinRush", {}},
            {"EventPickYourFlock", {ConsentsFev::TextChat, ConsentsFev::TextInput}},
            {"EventMiniMeta", {}},
            {"EventBracketTournament", {}},
            {"CostumeVauntyTier", {}},
            {"Shop", {ConsentsFev::PersonalizedOffers}},
        };
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RequiredConsents", s.RequiredConsents);
        v("EnablePlayerAgeCheck", s.EnablePlayerAgeCheck);
        v("ShouldAskForConfirmation", s.ShouldAskForConfirmation);
    }
};

}  // namespace Brask::Tezra::Backend
