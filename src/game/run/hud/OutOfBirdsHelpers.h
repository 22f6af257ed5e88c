#pragma once
// Small pieces the out-of-birds popup, the reload-room popup and the HUD use
// to fit the run in progress: the last-bird replay rule of endless event
// runs, the background of the reload-room popup, the centre graphic of the
// out-of-birds popup and the number of gem bundles it offers. Each is
// stateless apart from what it is built with.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/screens/OutOfBirdsCardBirdView.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
class TextAsset;
}  // namespace Brask::Frameworks::Assets
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::RunScreens {
struct OutOfBirdsConfiguration;
}

namespace Brask::Tezra::Run {

class IRun;

class IEndlessRunLastBirdReplayController {
public:
    virtual ~IEndlessRunLastBirdReplayController() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsCardCountAllowed(int32_t numberOfCardsInHand) const = 0;
    virtual bool IsReloadAllowedWhileFastForwardVisible(bool fastForwardIsVisible) const = 0;
};

// Lets the player replay the last bird in endless event runs when the tuning
// value AllowEndlessRunLastBirdReplay is on.
class EndlessRunLastBirdReplayController final : public IEndlessRunLastBirdReplayController {
public:
    // Reads the tuning value of the game data on every call.
    EndlessRunLastBirdReplayController(std::shared_ptr<Player::IGameDataProvider> gameDataProvider, IRun* currentRun);
    // The tuning value as `allowLastBirdReplay` answers it.
    EndlessRunLastBirdReplayController(std::function<bool()> allowLastBirdReplay, IRun* currentRun);

    // An event run of the battle, score-event, bracket tournament or new arena kind.
    bool IsEndlessRun() const;
    bool IsActive() const override;
    bool IsCardCountAllowed(int32_t numberOfCardsInHand) const override;
    bool IsReloadAllowedWhileFastForwardVisible(bool fastForwardIsVisible) const override;

private:
    std::function<bool()> m_allowLastBirdReplay;
    IRun* m_currentRun;
};

class IAssetPathProvider {
public:
    virtual ~IAssetPathProvider() = default;
    virtual std::string Get() const = 0;
};

class DefaultPopupBackgroundPathProvider final : public IAssetPathProvider {
public:
    std::string Get() const override { return "Run/DefaultContent"; }
};

class GoldenPigChallengePopupBackgroundPathProvider final : public IAssetPathProvider {
public:
    std::string Get() const override { return "Run/GoldenPigContent"; }
};

// The reload-room popup's background: the golden-pig content in a golden-pig
// challenge run, the default content otherwise.
class PopupBackgroundFactory {
public:
    PopupBackgroundFactory(const IRun* currentRun,
                           std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    const IAssetPathProvider& PathProvider() const noexcept { return *m_pathProvider; }
    // The background's object template; null when it cannot be loaded.
    std::shared_ptr<::Brask::Frameworks::Assets::TextAsset> Create() const;

private:
    std::unique_ptr<IAssetPathProvider> m_pathProvider;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

class OutOfBirdsCenterGraphicSwapper final : public KXBehaviour {
public:
    void SetDefault();
    void SetGoldenPigChallenge(const std::string& birdId);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_threeCardsGraphic", s.m_threeCardsGraphic);
        v("m_singleCardWithBird", s.m_singleCardWithBird);
        v("m_cardBirdView", s.m_cardBirdView);
    }
    Engine::Ref<Engine::GameObject> m_threeCardsGraphic;
    Engine::Ref<Engine::GameObject> m_singleCardWithBird;
    Engine::Ref<RunScreens::OutOfBirdsCardBirdView> m_cardBirdView;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Shop {

// The gem shop's provider of a bundle amount.
class IBundleAmountProvider {
public:
    virtual ~IBundleAmountProvider() = default;
    virtual int32_t BundleAmount() const = 0;
};

}  // namespace Brask::Tezra::Shop

namespace Brask::Tezra::Run {

// The out-of-birds configuration's BundleAmount, read on every call.
class BundleAmountProvider final : public Shop::IBundleAmountProvider {
public:
    using ConfigurationProvider = std::function<std::shared_ptr<const RunScreens::OutOfBirdsConfiguration>()>;

    explicit BundleAmountProvider(ConfigurationProvider outOfBirdsConfigurationProvider);
    // 1 (the configuration's built-in default) without a configuration.
    int32_t BundleAmount() const override;

private:
    ConfigurationProvider m_outOfBirdsConfigurationProvider;
};

}  // namespace Brask::Tezra::Run
