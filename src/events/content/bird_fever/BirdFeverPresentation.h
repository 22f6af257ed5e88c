#pragma once
// What the bird fever popup shows: the texts for one bird or several, and one power card per bird
// with its power without and with the fever. Presenters work on view interfaces; the scene views
// are in GUIBirdFeverEventContent.h.
//
// A fever the server configured badly still shows: more than three locked birds take the general
// disclaimer, a bird without a picture leaves it empty, more birds than containers use the largest
// container for the first birds, and a multiplier of 1 or less reads "x{n}" with normal = boosted.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}
namespace Brask::Tezra::Birds {
class IBirdLocalizationAdapter;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
class ITotalFlockPowerCalculator;
}  // namespace Brask::Tezra::Flock
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
class IMultiplierLocalization;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}

namespace Brask::Tezra::Events::BirdFever {

class BirdFeverService;

// The multiplier word ("Feather-Frenzy-Multiplier"...) above 1, "x{n}" otherwise.
std::string BirdFeverMultiplierText(Frameworks::Localization::IMultiplierLocalization& multipliers, int32_t multiplier);

class IBirdFeverLocalization {
public:
    virtual ~IBirdFeverLocalization() = default;
    virtual std::string GetHeader() = 0;
    virtual std::string GetTopMessage(int32_t multiplier) = 0;
    virtual std::string GetDisclaimer() = 0;
};

struct BirdFeverLocalizationServices {
    std::shared_ptr<Frameworks::Localization::IMultiplierLocalization> MultiplierLocalization;
    std::shared_ptr<Birds::IBirdLocalizationAdapter> BirdLocalizationAdapter;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> LocalizationAdapter;
};

class SingleBirdFeverLocalization final : public IBirdFeverLocalization {
public:
    static constexpr const char* HEADER = "Extra-Bird-Fever-Header-Male";
    static constexpr const char* TOP_MESSAGE = "Extra-Bird-Fever-Description";
    static constexpr const char* DISCLAIMER = "Extra-Bird-Fever-Disclaimer";

    SingleBirdFeverLocalization(BirdFeverLocalizationServices services, std::string birdId);
    std::string GetHeader() override;
    std::string GetTopMessage(int32_t multiplier) override;
    std::string GetDisclaimer() override;

private:
    BirdFeverLocalizationServices m_services;
    std::string m_birdId;
};

class MultipleBirdsFeverLocalization final : public IBirdFeverLocalization {
public:
    static constexpr const char* HEADER = "Multi-Bird-Fever-Title";
    static constexpr const char* TOP_MESSAGE = "Multi-Bird-Fever-Description";
    static constexpr const char* DISCLAIMER_DEFAULT = "Multi-Bird-Fever-Disclaimer";
    static constexpr const char* DISCLAIMER_1_LOCKED = "Extra-Bird-Fever-Disclaimer";
    static constexpr const char* DISCLAIMER_2_LOCKED = "Multi-Bird-Fever-Disclaimer-2Birds";

    MultipleBirdsFeverLocalization(BirdFeverLocalizationServices services,
                                   std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
                                   std::vector<std::string> birdIds);
    std::string GetHeader() override;
    std::string GetTopMessage(int32_t multiplier) override;
    // By the number of named birds still locked: 0 or 3 the general text, 1 and 2 name them; more
    // than 3 log an error and take the general text.
    std::string GetDisclaimer() override;

private:
    BirdFeverLocalizationServices m_services;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    std::vector<std::string> m_birdIds;
};

class BirdFeverLocalizationFactory {
public:
    BirdFeverLocalizationFactory(BirdFeverLocalizationServices services,
                                 std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    // ArgumentException "List of bird ids must contain at least 1 item" for none.
    std::shared_ptr<IBirdFeverLocalization> Create(const std::vector<std::string>& birdIds);

private:
    BirdFeverLocalizationServices m_services;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
};

class IBirdFeverLabelsView {
public:
    virtual ~IBirdFeverLabelsView() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetTopMessage(const std::string& text) = 0;
    virtual void SetDisclaimer(const std::string& text) = 0;
};

class BirdFeverLabelsPresenter {
public:
    BirdFeverLabelsPresenter(std::shared_ptr<BirdFeverService> birdFeverService,
                             std::shared_ptr<IBirdFeverLocalization> localization, IBirdFeverLabelsView& view);
    // The fever must be active; a multiplier of 1 or less is logged here, once per popup.
    void Initialize();

private:
    std::shared_ptr<BirdFeverService> m_birdFeverService;
    std::shared_ptr<IBirdFeverLocalization> m_localization;
    IBirdFeverLabelsView& m_view;
};

class IBirdsContainerView {
public:
    virtual ~IBirdsContainerView() = default;
    virtual void SetVisibility(bool visible) = 0;
    // The number of cards the container has.
    virtual int32_t Capacity() const = 0;
    virtual void SetPower(int32_t index, int32_t normal, int32_t boosted) = 0;
    virtual void SetTexture(int32_t index, std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void SetBirdSpriteDisabled(int32_t index) = 0;
};

struct BirdFeverTexture {
    std::string BirdId;
    std::shared_ptr<Engine::Texture2D> Texture;
};

class IBirdFeverConfig {
public:
    virtual ~IBirdFeverConfig() = default;
    virtual const std::vector<BirdFeverTexture>& Textures() const = 0;
};

class BirdFeverPowerPresenter {
public:
    // The containers are ordered by the number of birds they hold, one bird first.
    BirdFeverPowerPresenter(std::shared_ptr<BirdFeverService> birdFeverService,
                            std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPowerCalculator,
                            std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
                            const IBirdFeverConfig& birdFeverConfig, std::vector<IBirdsContainerView*> containers);
    // The fever must be active.
    void Initialize();

private:
    std::shared_ptr<BirdFeverService> m_birdFeverService;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> m_flockPowerCalculator;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    const IBirdFeverConfig& m_birdFeverConfig;
    std::vector<IBirdsContainerView*> m_containers;
};

// Builds the labels presenter for a view and the fever's birds.
class BirdFeverLabelsPresenterFactory {
public:
    BirdFeverLabelsPresenterFactory(std::shared_ptr<BirdFeverService> birdFeverService,
                                    BirdFeverLocalizationServices localization,
                                    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    // ArgumentException "List of bird ids must contain at least 1 item" for none.
    std::unique_ptr<BirdFeverLabelsPresenter> Create(IBirdFeverLabelsView& view,
                                                     const std::vector<std::string>& birdIds);

private:
    std::shared_ptr<BirdFeverService> m_birdFeverService;
    BirdFeverLocalizationFactory m_localizations;
};

// Builds the power presenter over a new total flock-power calculator each time.
class BirdFeverPowerPresenterFactory {
public:
    BirdFeverPowerPresenterFactory(std::shared_ptr<BirdFeverService> birdFeverService,
                                   std::shared_ptr<Flock::IFlockPowerCalculatorFactory> flockPowerCalculators,
                                   std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    std::unique_ptr<BirdFeverPowerPresenter> Create(const IBirdFeverConfig& config,
                                                    std::vector<IBirdsContainerView*> containers);

private:
    std::shared_ptr<BirdFeverService> m_birdFeverService;
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> m_flockPowerCalculators;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
};

}  // namespace Brask::Tezra::Events::BirdFever
