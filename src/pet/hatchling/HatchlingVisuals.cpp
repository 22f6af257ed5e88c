/*
 * Shows the pet as an egg or a bird and keeps its animation, colours, draw order and fever effect
 * in line with its status. Awake finds the animators and loads the two tuning assets, and Start
 * gathers the materials. SetStatus and SetVisuals then switch the models, fire the animation and
 * request a level, while Update applies that level once materials exist and restores the render
 * queues. During a run, the mesh loader places a copy of the pet at the slingshot and hands it the
 * current status. Animation events leave through the event manager.
 */
#include "pet/hatchling/HatchlingVisuals.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyLayers.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayerMask.h"
#include "game/level/SlingshotLoaders.h"
#include "pet/hatchling/HatchlingController.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Hatchling {

TEZRA_JSON_RECORD(HatchlingMaterialLevelData);
TEZRA_JSON_RECORD_IMPL(HatchlingMaterialLevelData)

// The stored forms of the two assets.
namespace Stored {

struct ColourTableRecord {
    // Index 0 holds level 1, because ApplyRequestedLevel subtracts one from the level.
    std::vector<HatchlingMaterialLevelData> Levels = std::vector<HatchlingMaterialLevelData>(10);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Levels", s.Levels);
    }
};
TEZRA_JSON_RECORD(ColourTableRecord);
TEZRA_JSON_RECORD_IMPL(ColourTableRecord)

struct FeverEffectRecord {
    std::string TemplatePath;
    std::string JointName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TemplatePath", s.TemplatePath);
        v("JointName", s.JointName);
    }
};
TEZRA_JSON_RECORD(FeverEffectRecord);
TEZRA_JSON_RECORD_IMPL(FeverEffectRecord)

}  // namespace Stored

namespace {

using State = HatchlingVisualsHandler::State;

// The view does not copy, so the bytes have to outlive it. Both callers use it only within a
// single Deserialize call.
std::string_view TextOf(const std::vector<uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// None and Dead count as egg states too. SetVisuals shows the bird for every state not listed
// here, Unknown included.
bool ShowsEgg(State state) {
    return state == State::None || state == State::Hatching || state == State::Hatchable || state == State::Dead;
}

Engine::GameObject* ObjectOf(Visuals::VisualTemplateLoader* loader) { return loader ? loader->GameObject() : nullptr; }

}  // namespace

Engine::Color HatchlingMaterialLevelData::ColorAt(size_t index) const {
    // The index is not checked here, so the caller has to keep it below MaterialColors.size(), as
    // ApplyRequestedLevel does with its count.
    const std::vector<float>& parts = MaterialColors[index];
    // Fewer than three parts give opaque black, and a missing fourth part means full opacity:
    // {0.5, 0.2, 0.1} becomes (0.5, 0.2, 0.1, 1).
    if (parts.size() < 3) return Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return Engine::Color(parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : 1.0f);
}

HatchlingMaterialOverrideData::HatchlingMaterialOverrideData(std::string name, std::vector<uint8_t> bytes)
    : Asset(std::move(name), std::move(bytes)) {
    // An asset without bytes keeps the default Levels instead of passing empty text to the JSON
    // reader.
    if (Bytes().empty()) return;
    Levels = Runtime::Json::Deserialize<Stored::ColourTableRecord>(TextOf(Bytes())).Levels;
}

std::shared_ptr<HatchlingMaterialOverrideData> HatchlingMaterialOverrideData::Create(std::string name,
                                                                                     std::vector<uint8_t> bytes) {
    return std::make_shared<HatchlingMaterialOverrideData>(std::move(name), std::move(bytes));
}

HatchlingFeverEffect::HatchlingFeverEffect(std::string name, std::vector<uint8_t> bytes)
    : Asset(std::move(name), std::move(bytes)) {
    // Without bytes, Customization keeps its default values and no parsing is tried.
    if (Bytes().empty()) return;
    auto record = Runtime::Json::Deserialize<Stored::FeverEffectRecord>(TextOf(Bytes()));
    Customization.TemplatePath = std::move(record.TemplatePath);
    Customization.JointName = std::move(record.JointName);
}

std::shared_ptr<HatchlingFeverEffect> HatchlingFeverEffect::Create(std::string name, std::vector<uint8_t> bytes) {
    return std::make_shared<HatchlingFeverEffect>(std::move(name), std::move(bytes));
}

void HatchlingVisualsHandler::Awake() {
    if (auto* egg = ObjectOf(m_eggLoader.Get())) m_eggAnimator = egg->GetComponentInChildren<Engine::Animator>(true);
    if (auto* bird = ObjectOf(m_hatchlingLoader.Get()))
        m_hatchlingAnimator = bird->GetComponentInChildren<Engine::Animator>(true);
    auto assets = ::ServiceLocator<Brask::Frameworks::Assets::IAssetLoader>::Service();
    // The animators are found before this return, so animation works without an asset loader; only
    // level tints and the fever effect are then missing, unless their assets were already set.
    if (!assets) return;
    if (!m_levelingOverride)
        m_levelingOverride = assets->Load<HatchlingMaterialOverrideData>(HatchlingMaterialOverrideData::ASSET_NAME);
    if (!m_feverCustomization)
        m_feverCustomization = assets->Load<HatchlingFeverEffect>(HatchlingFeverEffect::ASSET_NAME);
}

std::vector<std::shared_ptr<Engine::Material>> HatchlingVisualsHandler::MaterialsUnder(
    Visuals::VisualTemplateLoader* loader) {
    auto* object = ObjectOf(loader);
    if (!object) return {};
    // Takes one renderer, the first one found, so materials on further renderers of the same model
    // get neither the queue nor the level tint.
    auto* renderer = object->GetComponentInChildren<Engine::Renderer>(true);
    return renderer ? renderer->Materials() : std::vector<std::shared_ptr<Engine::Material>>();
}

void HatchlingVisualsHandler::SetQueue(const std::vector<std::shared_ptr<Engine::Material>>& materials, int32_t queue) {
    for (const auto& material : materials)
        if (material) material->SetRenderQueue(queue);
}

void HatchlingVisualsHandler::Start() {
    // Until this list is filled, ApplyRequestedLevel returns without marking the level as set, so
    // a level requested before Start is applied by a later Update.
    m_hatchlingMaterials = MaterialsUnder(m_hatchlingLoader.Get());
    m_eggMaterials = MaterialsUnder(m_eggLoader.Get());
    SetQueue(m_hatchlingMaterials, static_cast<int32_t>(hatchlingRenderQueue));
    SetQueue(m_eggMaterials, static_cast<int32_t>(eggRenderQueue));
    if (m_isGUIVisuals) Engine::SetLayerRecursively(GameObject(), Engine::LayerMask::NameToLayer("GUI"));
    // The handler goes on the animator's own object, which may be a child of the loaded model, and
    // not on the object that holds this component.
    if (m_isAnimationHandler && m_hatchlingAnimator.Get())
        m_hatchlingAnimator.Get()->GameObject()->AddComponent<HatchlingAnimationHandler>();
}

void HatchlingVisualsHandler::Update() {
    ApplyRequestedLevel();
    // Read again on each update, so a queue value changed after Start still reaches the materials.
    // The first material stands for the whole list: if its queue differs, all of them are
    // rewritten, otherwise nothing is written.
    const auto birdQueue = static_cast<int32_t>(hatchlingRenderQueue);
    if (!m_hatchlingMaterials.empty() && m_hatchlingMaterials.front() &&
        m_hatchlingMaterials.front()->RenderQueue() != birdQueue)
        SetQueue(m_hatchlingMaterials, birdQueue);
    const auto eggQueue = static_cast<int32_t>(eggRenderQueue);
    if (!m_eggMaterials.empty() && m_eggMaterials.front() && m_eggMaterials.front()->RenderQueue() != eggQueue)
        SetQueue(m_eggMaterials, eggQueue);
    if (m_feverEffect.Get()) KeepFeverBehindTheBird();
}

void HatchlingVisualsHandler::KeepFeverBehindTheBird() {
    // Lower queues draw first, so with the bird at 3000 the effect gets 2999 and the bird is drawn
    // over it.
    const int32_t queue = static_cast<int32_t>(hatchlingRenderQueue) - 1;
    for (auto& renderer : m_feverRenderers) {
        auto* live = renderer.Get();
        // A renderer may have been destroyed since the list was built; such entries are skipped
        // and stay in the list until the effect is hidden or loaded again.
        if (!live) continue;
        auto materials = live->Materials();
        if (!materials.empty() && materials.front() && materials.front()->RenderQueue() != queue)
            materials.front()->SetRenderQueue(queue);
    }
}

void HatchlingVisualsHandler::ApplyRequestedLevel() {
    // With ten levels in the table, requests 1 to 10 are accepted and level 3 reads index 2. A
    // request of 0 or 11 leaves the current colours alone. The comparison with m_setLevel limits
    // the tinting to one pass per level change, although this runs on every update.
    if (!m_levelingOverride || m_requestedLevel < 1 ||
        m_requestedLevel > static_cast<int32_t>(m_levelingOverride->Levels.size()) || m_requestedLevel == m_setLevel ||
        m_hatchlingMaterials.empty())
        return;
    m_setLevel = m_requestedLevel;
    const HatchlingMaterialLevelData& colours = m_levelingOverride->Levels[static_cast<size_t>(m_setLevel - 1)];
    // A table with fewer colours than materials tints the materials it covers.
    const size_t count = std::min(colours.MaterialColors.size(), m_hatchlingMaterials.size());
    for (size_t i = 0; i < count; ++i)
        if (m_hatchlingMaterials[i]) m_hatchlingMaterials[i]->SetColor("_Color", colours.ColorAt(i));
}

void HatchlingVisualsHandler::SetStatus(const GameServer::Common::Http::Hatchlings::HatchlingStatusResponse& status,
                                        std::optional<State> overrideState, bool showFeverEffect) {
    // The override replaces only the state; the level still comes from the status.
    SetVisuals(overrideState.value_or(status.State), status.Level, true, showFeverEffect);
}

void HatchlingVisualsHandler::SetVisuals(State state, int32_t level, bool toggleStates, bool showFeverEffect) {
    // The models are switched before any trigger is sent, so the bird is already active when its
    // animator receives one. Without toggleStates, whichever model is showing stays.
    if (toggleStates) {
        ToggleEggVisuals(ShowsEgg(state));
        ToggleHatchlingVisuals(!ShowsEgg(state));
    }
    Engine::Animator* bird = m_hatchlingAnimator.Get();
    // Stays false for egg states and Unknown even if the caller asked for the effect, so moving
    // from Hungry to Dead removes a fever effect already showing.
    bool fever = false;
    switch (state) {
        case State::Unknown:
            if (bird) bird->SetTrigger("Sleep");
            break;
        case State::Hungry:
            if (bird) {
                bird->SetInteger("HatchlingState", 2);
                bird->SetTrigger("HatchlingState2");
            }
            fever = showFeverEffect;
            break;
        case State::Fed:
            if (bird) bird->SetInteger("HatchlingState", 1);
            fever = showFeverEffect;
            break;
        case State::Sad:
        case State::Dying:
            if (bird) {
                bird->SetInteger("HatchlingState", 3);
                bird->SetTrigger("HatchlingState3");
            }
            fever = showFeverEffect;
            break;
        case State::None:
        case State::Hatching:
        case State::Hatchable:
        case State::Dead:
            // The bird is hidden for these states when toggleStates is set, so the trigger is seen
            // mainly by callers that leave the models as they are.
            if (bird) bird->SetTrigger("Leaving");
            break;
        default:
            break;
    }
    ShowFeverEffect(fever);
    SetLevel(level);
}

void HatchlingVisualsHandler::ShowFeverEffect(bool show) {
    auto* loader = m_hatchlingLoader.Get();
    if (show) {
        // An effect that is still alive is kept, so repeated status updates don't load it twice.
        if (m_feverEffect.Get() || !loader || !m_feverCustomization) return;
        const auto loaded = loader->LoadCustomizations({m_feverCustomization->Customization});
        // Nothing has been stored yet at this point, so a failed load is tried again by the next
        // call that asks for the effect.
        if (loaded.empty() || !loaded.front()) return;
        m_feverEffect = loaded.front();
        m_feverRenderers.clear();
        for (auto* renderer : loaded.front()->GetComponentsInChildren<Engine::Renderer>(true))
            m_feverRenderers.emplace_back(renderer);
        // Sets the queue at once, so the effect does not wait for the next Update to move behind
        // the bird.
        KeepFeverBehindTheBird();
        return;
    }
    // The effect object can be gone while its renderer list remains. That case still goes on to
    // the unload and the clearing, and only a state with neither returns early.
    if (!m_feverEffect.Get() && m_feverRenderers.empty()) return;
    if (loader) loader->UnloadCustomizations(true);
    m_feverEffect = nullptr;
    m_feverRenderers.clear();
}

void HatchlingVisualsHandler::SetTrigger(const std::string& trigger, bool isBird) {
    ToggleEggVisuals(!isBird);
    ToggleHatchlingVisuals(isBird);
    // The models have been switched by now even if the chosen one has no animator, in which case
    // only the trigger is dropped.
    if (auto* animator = (isBird ? m_hatchlingAnimator : m_eggAnimator).Get()) animator->SetTrigger(trigger);
}

void HatchlingVisualsHandler::ToggleEggVisuals(bool enabled) {
    if (auto* egg = ObjectOf(m_eggLoader.Get())) egg->SetActive(enabled);
}

void HatchlingVisualsHandler::ToggleHatchlingVisuals(bool enabled) {
    if (auto* bird = ObjectOf(m_hatchlingLoader.Get())) bird->SetActive(enabled);
}

void HatchlingAnimationHandler::Awake() {
    // Registers the method under a text name, so renaming the method alone does not change the
    // name it is invoked by.
    RegisterInvokable("OnAnimationEvent", &HatchlingAnimationHandler::OnAnimationEvent);
}

void HatchlingAnimationHandler::OnAnimationEvent(float floatValue) {
    // Without an event manager the event is dropped, not queued.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service())
        bus->Send(HatchlingAnimationEventArgs{floatValue});
}

namespace Run {

HatchlingMeshLoader::HatchlingMeshLoader(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                         std::shared_ptr<HatchlingController> hatchlingController)
    : m_assetLoader(std::move(assetLoader)), m_hatchlingController(std::move(hatchlingController)) {}

void HatchlingMeshLoader::OnFirstRoomLoaded() {
    // A controller passed to the constructor takes precedence. One found through the locator is
    // kept for later calls, while a missing asset loader has no such fallback.
    if (!m_hatchlingController) m_hatchlingController = ::ServiceLocator<HatchlingController>::Service();
    // Only a pet that boosts the run is shown.
    if (!m_hatchlingController || m_hatchlingController->HatchlingScoreMultiplier() <= 0 || !m_assetLoader) return;
    auto* slingshot = Engine::Object::FindObjectOfType<Tezra::Run::SlingshotBottomMeshLoader>();
    if (!slingshot) return;
    const auto status = m_hatchlingController->GetPlayerHatchlingStatus();
    auto asset = m_assetLoader->Load<Rewards::UI::GameObjectTemplateAsset>(RUN_HATCHLING);
    if (!asset) return;
    // The copy becomes a child of the slingshot's transform and so moves with it.
    Engine::GameObject* pet = asset->Instantiate(slingshot->Transform());
    auto* visuals = pet ? pet->GetComponentInChildren<HatchlingVisualsHandler>(true) : nullptr;
    if (!visuals) return;
    // Position and scale are set on the object holding the visuals, which may lie below the root
    // of the copy, so they are relative to that object's own parent.
    visuals->Transform()->SetLocalPosition(Engine::Vector3(1.8f, 0.2f, 1.0f));
    visuals->Transform()->SetLocalScale(Engine::Vector3(1.3f, 1.3f, 1.3f));
    // No override is given, so the pet's real state decides between egg and bird. The fever effect
    // also needs one of the states for which SetVisuals allows it.
    visuals->SetStatus(status, std::nullopt, m_hatchlingController->IsGettingFeverMultiplier());
}

}  // namespace Run

}  // namespace Brask::Tezra::Hatchling
