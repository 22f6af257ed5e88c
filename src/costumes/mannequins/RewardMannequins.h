#pragma once
// The display pieces that present costume rewards and costume events: the mannequin reward
// animation of gameplay-event tiles, the per-bird placement values of mannequin rewards, the page
// of the evolution costume multiplier event, and the order in which the costume event vendor
// shows an event's birds.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
namespace Brask::Frameworks::Assets {
class IAssetLoader;
}

namespace Brask::Tezra::Costumes {

class ICostumeManifestController;

// Plays the mannequin's spawn with its light rays; the rays stay hidden until then.
class GameplayEventRewardAnimationController : public Engine::Behaviour {
public:
    static constexpr const char* MannequinSpawnState = "MannequinSpawnIntro";
    static constexpr const char* RaysSpawnState = "MannequinSpawnIntroRays";

    Engine::Ref<Engine::Animator> m_mannequinAnimator;
    Engine::Ref<Engine::GameObject> m_rays;
    Engine::Ref<Engine::Animator> m_raysAnimator;
    Engine::Ref<Engine::Transform> m_contentParent;

    // Where a tile puts the reward's container.
    Engine::Transform* ContentParent() const { return m_contentParent.Get(); }
    void PlayCostumeAnimation();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_mannequinAnimator", s.m_mannequinAnimator);
        v("m_rays", s.m_rays);
        v("m_raysAnimator", s.m_raysAnimator);
        v("m_contentParent", s.m_contentParent);
    }

protected:
    void Awake() override;
};

struct MannequinRewardOverrideValues {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float scale = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
        v("scale", s.scale);
    }
};

// One placement of a mannequin reward per bird.
class MannequinRewardOverrideProvider : public Engine::Behaviour {
public:
    MannequinRewardOverrideValues DarEzid;
    MannequinRewardOverrideValues ZoruDevu;
    MannequinRewardOverrideValues VudariZizu;
    MannequinRewardOverrideValues DazizOvev;
    MannequinRewardOverrideValues RadirEvar;
    MannequinRewardOverrideValues PurpleBird;
    MannequinRewardOverrideValues BrumbleBird;
    MannequinRewardOverrideValues PinkBird;
    MannequinRewardOverrideValues OrangeBird;
    MannequinRewardOverrideValues GreenBird;
    MannequinRewardOverrideValues SnortleyBird;
    MannequinRewardOverrideValues LyssaBird;
    float m_starsScaleMultiplier = 1.0f;

    // ArgumentException "Invalid bird id <id>" for a bird without an entry.
    const MannequinRewardOverrideValues& GetOverrideValues(const std::string& birdId) const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("DarEzid", s.DarEzid);
        v("ZoruDevu", s.ZoruDevu);
        v("VudariZizu", s.VudariZizu);
        v("DazizOvev", s.DazizOvev);
        v("RadirEvar", s.RadirEvar);
        v("PurpleBird", s.PurpleBird);
        v("BrumbleBird", s.BrumbleBird);
        v("PinkBird", s.PinkBird);
        v("OrangeBird", s.OrangeBird);
        v("GreenBird", s.GreenBird);
        v("SnortleyBird", s.SnortleyBird);
        v("LyssaBird", s.LyssaBird);
        v("m_starsScaleMultiplier", s.m_starsScaleMultiplier);
    }
};

// Marks where a costume reward is displayed.
class CostumeRewardDisplaySetter : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V&, Self&) {}
};

// A hat set's name and the flock power of its three evolution tiers.
class EvolutionCostumeMultiplierPage : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Widgets::Label> m_hatSetName;
    // Basic, Upgraded, Final (at least three).
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_flockPowerLabels;
    std::vector<Engine::Ref<Engine::Transform>> m_birdSlots;
    float m_birdSize = 40.0f;

    // The texts go into the first three labels present.
    void SetFlockPowerTexts(const std::string& basic, const std::string& upgraded, const std::string& finalTier);
    void SetHatSetName(const std::string& text);
    // Picks the example bird: the first bird of all birds whose part the set's manifest declares.
    // InvalidOperationException "Hatset <id> is set as Hat Bonus Event hat set, but has no bird
    // declared in manifest" when there is none; the manifest controller of the service locator
    // serves when none is given.
    void SpawnBirds(const std::string& hatSetId, ICostumeManifestController* manifest = nullptr);
    const std::string& ExampleBirdId() const { return m_exampleBirdId; }
    // The page draws at fixed depths: changes nothing.
    void ModifyRenderQueue(int32_t) {}

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_hatSetName", s.m_hatSetName);
        v("m_flockPowerLabels", s.m_flockPowerLabels);
        v("m_birdSlots", s.m_birdSlots);
        v("m_birdSize", s.m_birdSize);
    }

private:
    std::string m_exampleBirdId;
};

struct CostumeEventVendorBirdIdentifier {
    std::string BirdId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
    }
};

// The order in which the costume event vendor shows the birds of an event's hat set; the vendor
// takes the first seven.
struct CostumeEventVendorBirdPresentationOrder {
    static constexpr size_t VendorBirdCount = 7;

    std::vector<CostumeEventVendorBirdIdentifier> m_birds;

    const std::vector<CostumeEventVendorBirdIdentifier>& Get() const { return m_birds; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_birds", s.m_birds);
    }
};

class CostumeEventVendorBirdPresentationOrderProvider {
public:
    static constexpr const char* AssetName = "CostumeEventVendorBirdPresentationOrder";

    using Dependencies = std::tuple<std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>>;

    explicit CostumeEventVendorBirdPresentationOrderProvider(
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // InvalidOperationException when the asset is missing, does not read, or holds fewer than the
    // vendor's seven birds.
    CostumeEventVendorBirdPresentationOrder Get();

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

// The costume components templates name.
void RegisterCostumeSceneComponents();

}  // namespace Brask::Tezra::Costumes
