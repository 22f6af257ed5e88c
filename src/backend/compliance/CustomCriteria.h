#pragma once
// The player's targeting criteria, reported to the backend services as
// profile fields. CustomCriteriaServiceAdapter is the one ICustomCriteriaService
// the game asks; it forwards to the real criteria service once Initialize has
// built it (late in start-up) and refuses to update before that.
//
// Threads: main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "runtime/Enum.h"

namespace Brask::Tezra::Player {
class IPlayerController;
}

namespace Brask::Tezra::Commons::Vantor {

class IVantorProfile;
class TEZRACloud;

// Its names are also the keys of the criteria configuration.
enum class CriteriaType : int32_t {
    DebugTest = 0,
    Environment = 1,
    DebugBuild = 2,
    Flockpower = 3,
    Gems = 4,
    BlackPearls = 5,
    SagaLevel = 6,
    ShopBundleLevel = 7,
    BirdFlockpower = 8,
    CardLevel = 9,
    SeasonPassPurchased = 10,
    ClanBattleAttempts = 11,
};
TEZRA_ENUM(CriteriaType, DebugTest, Environment, DebugBuild, Flockpower, Gems, BlackPearls, SagaLevel, ShopBundleLevel,
           BirdFlockpower, CardLevel, SeasonPassPurchased, ClanBattleAttempts)

class ICustomCriteriaService {
public:
    virtual ~ICustomCriteriaService() = default;
    virtual void UpdateAll() = 0;
    virtual void UpdateCriteria(CriteriaType type) = 0;
};

class CustomCriteriaServiceAdapter final : public ICustomCriteriaService {
public:
    static constexpr const char* NOT_INITIALIZED_MSG = "Custom Criteria Service has not been initialized.";

    // Builds the criteria service over the player controller and the
    // backend profile (the analytics' criteria factory); it may give nothing.
    using ServiceBuilder = std::function<std::shared_ptr<ICustomCriteriaService>(
        std::shared_ptr<Player::IPlayerController>, std::shared_ptr<IVantorProfile>)>;

    using Interfaces = std::tuple<ICustomCriteriaService>;

    // Without a builder: no criteria service is built, updates go nowhere.
    CustomCriteriaServiceAdapter();
    explicit CustomCriteriaServiceAdapter(ServiceBuilder builder);

    // Once: builds the service and sends every criterion; later calls do nothing.
    void Initialize(std::shared_ptr<Player::IPlayerController> playerController, std::shared_ptr<TEZRACloud> cloud);
    // InvalidOperationException with NOT_INITIALIZED_MSG before Initialize.
    void UpdateAll() override;
    void UpdateCriteria(CriteriaType type) override;

    bool IsInitialized() const noexcept { return m_isInitialized; }

private:
    ServiceBuilder m_builder;
    std::shared_ptr<ICustomCriteriaService> m_customCriteriaService;
    bool m_isInitialized = false;
};

}  // namespace Brask::Tezra::Commons::Vantor
