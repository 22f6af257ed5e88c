#pragma once
// The player's targeting criteria, sent to the backend services as profile fields. The factory
// makes one criterion per simple type and one per configured bird for the bird types (birds the
// bird list does not know are dropped; the set is fixed when the service is built, the values are
// read at each update). A value may be null (nothing to report): such a criterion, and a
// criterion with an empty name, is skipped. The shop-bundle tracker keeps the first shown bundle's
// product id in the device preference "ShopBundleTrackerProductId"; an empty or blank id keeps
// the stored one.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backend/compliance/CustomCriteria.h"
#include "player/sections/analytics/config/VantorCustomCriteriaConfiguration.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Analytics {

using CriteriaValue = std::variant<std::monostate, int32_t, float, bool, std::string>;
using Commons::Vantor::CriteriaType;

class ICriteria {
public:
    virtual ~ICriteria() = default;
    virtual std::string GetCriteriaName() const = 0;
    // std::monostate: nothing to report.
    virtual CriteriaValue GetCriteriaValue() const = 0;
};

class IShopBundleTracker {
public:
    virtual ~IShopBundleTracker() = default;
    virtual std::string GetProductId() = 0;
    virtual void SetProductId(const std::string& productId) = 0;
};

class ShopBundleTracker final : public IShopBundleTracker {
public:
    static constexpr const char* PRODUCT_ID_KEY = "ShopBundleTrackerProductId";
    std::string GetProductId() override;
    void SetProductId(const std::string& productId) override;
};

// The configured birds of a criteria type that the game knows, in the game's order.
class VantorCriteriaBirdsProvider {
public:
    VantorCriteriaBirdsProvider(
        std::function<std::vector<std::string>()> allBirdIds,
        std::function<std::shared_ptr<const VantorCustomCriteriaConfiguration>()> configuration);
    std::vector<std::string> Get(const std::string& criteriaType) const;

private:
    std::function<std::vector<std::string>()> m_allBirdIds;
    std::function<std::shared_ptr<const VantorCustomCriteriaConfiguration>()> m_configuration;
};

// Where the criteria read the player's state; a missing source fails the update that reads it.
struct CriteriaSources {
    std::function<std::string()> Environment;
    std::function<int32_t()> TotalFlockPower;
    std::function<int32_t()> Gems;
    std::function<int32_t()> BlackPearls;
    std::function<int32_t()> LastLevelUnlocked;
    std::shared_ptr<IShopBundleTracker> ShopBundles;
    // 0 for a bird the player does not own.
    std::function<float(const std::string& birdId)> BirdFlockpower;
    std::function<int32_t(const std::string& birdId)> CardLevel;
    std::function<std::optional<Runtime::DateTime>()> SeasonPassExpiration;
    std::function<Runtime::DateTime()> ServerNow;
    std::function<int32_t()> ClanBattleAttempts;
    std::function<std::vector<std::string>()> AllBirdIds;
    std::function<std::shared_ptr<const VantorCustomCriteriaConfiguration>()> Configuration;
};

using CriteriaList = std::vector<std::shared_ptr<ICriteria>>;

class CriteriaFactory {
public:
    explicit CriteriaFactory(CriteriaSources sources);
    std::map<CriteriaType, CriteriaList> Create(const std::vector<CriteriaType>& criteriaTypes) const;
    // ArgumentOutOfRangeException "criteriaType" for a number that is no type.
    CriteriaList Create(CriteriaType criteriaType) const;

private:
    std::shared_ptr<const CriteriaSources> m_sources;
};

class CustomCriteriaVantorProfile {
public:
    explicit CustomCriteriaVantorProfile(std::shared_ptr<Commons::Vantor::IVantorProfile> profile)
        : m_profile(std::move(profile)) {}
    void SetProfileField(const ICriteria& criteria);

private:
    std::shared_ptr<Commons::Vantor::IVantorProfile> m_profile;
};

class CustomCriteriaService final : public Commons::Vantor::ICustomCriteriaService {
public:
    CustomCriteriaService(std::shared_ptr<CustomCriteriaVantorProfile> profile,
                          std::map<CriteriaType, CriteriaList> criteriaMap);
    void UpdateAll() override;
    void UpdateCriteria(CriteriaType criteriaType) override;

private:
    std::shared_ptr<CustomCriteriaVantorProfile> m_vantorProfile;
    std::map<CriteriaType, CriteriaList> m_criteriaMap;
};

// Every type, in ascending order.
std::vector<CriteriaType> AllCriteriaTypes();

}  // namespace Brask::Tezra::Analytics
