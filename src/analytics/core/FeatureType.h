/*
 * Gives each followed feature a named constant that wraps its text, and declares the interface
 * through which screens report that a feature or sub-feature was entered or left. The constants
 * are declared inside the struct and defined after it, and the interface takes them by reference.
 * Since only the text counts in a comparison, two constants with the same text would be the same
 * feature.
 */
#pragma once
// The features whose use analytics follows, named by their text (the value
// the events carry). Values compare by their text; a default value holds
// none and equals only another default value.

#include <optional>
#include <string>

namespace Brask::Tezra::Analytics {

struct FeatureType {
    // Null and "" are different values here and compare unequal, though ToString gives "" for
    // both.
    std::optional<std::string> Value;

    std::string ToString() const { return Value.value_or(""); }
    friend bool operator==(const FeatureType&, const FeatureType&) = default;

    // Only declared here, because the struct is still incomplete inside its own body and cannot
    // yet have a member object of its own type. A new feature needs a line here and a matching
    // definition below; with the declaration alone, code that uses it does not link.
    static const FeatureType Home;
    static const FeatureType ProfileMain;
    static const FeatureType ProfileSignIn;
    static const FeatureType Saga;
    static const FeatureType DailyChallenge;
    static const FeatureType GruntharPanic;
    static const FeatureType AquilorBootcamp;
    static const FeatureType Arena;
    static const FeatureType Clans;
    static const FeatureType RezidEdUrereru;
    static const FeatureType Treasures;
    static const FeatureType DailyQuests;
    static const FeatureType DailyQuestsFeats;
    static const FeatureType Shop;
    static const FeatureType ShopDailyDeals;
    static const FeatureType ShopBonus;
    static const FeatureType HatShop;
    static const FeatureType Hatchling;
    static const FeatureType PiggyMail;
    static const FeatureType SeasonPass;
    static const FeatureType PowerGrind;
    static const FeatureType JetpackRun;
};

// Inline, so that every source file including this header shares one object instead of defining
// its own and clashing at link time.
inline const FeatureType FeatureType::Home{"Home"};
inline const FeatureType FeatureType::ProfileMain{"ProfileMain"};
inline const FeatureType FeatureType::ProfileSignIn{"ProfileSignIn"};
inline const FeatureType FeatureType::Saga{"Saga"};
inline const FeatureType FeatureType::DailyChallenge{"DailyChallenge"};
inline const FeatureType FeatureType::GruntharPanic{"GruntharPanic"};
inline const FeatureType FeatureType::AquilorBootcamp{"AquilorBootcamp"};
inline const FeatureType FeatureType::Arena{"Arena"};
inline const FeatureType FeatureType::Clans{"Clans"};
inline const FeatureType FeatureType::RezidEdUrereru{"RezidEdUrereru"};
inline const FeatureType FeatureType::Treasures{"Treasures"};
inline const FeatureType FeatureType::DailyQuests{"DailyQuests"};
inline const FeatureType FeatureType::DailyQuestsFeats{"DailyQuestsFeats"};
inline const FeatureType FeatureType::Shop{"Shop"};
inline const FeatureType FeatureType::ShopDailyDeals{"ShopDailyDeals"};
inline const FeatureType FeatureType::ShopBonus{"ShopBonus"};
inline const FeatureType FeatureType::HatShop{"HatShop"};
inline const FeatureType FeatureType::Hatchling{"Hatchling"};
inline const FeatureType FeatureType::PiggyMail{"PiggyMail"};
inline const FeatureType FeatureType::SeasonPass{"SeasonPass"};
inline const FeatureType FeatureType::PowerGrind{"PowerGrind"};
inline const FeatureType FeatureType::JetpackRun{"JetpackRun"};

// Entering names the feature but leaving does not, so a caller cannot say which feature it exits;
// an implementation that needs to know has to remember it from the earlier calls.
class IFeatureAccessTrackingService {
public:
    virtual ~IFeatureAccessTrackingService() = default;
    virtual void SubFeatureAccessed(const FeatureType& feature) = 0;
    virtual void FeatureAccessed(const FeatureType& feature) = 0;
    virtual void FeatureExited() = 0;
};

}  // namespace Brask::Tezra::Analytics
