/*
 * Feeds waiting shootables to an empty slingshot at timed intervals while its room is running,
 * places the bottom mesh that fits the chapter, and swaps a working slingshot for a broken one on
 * firing. Update drives the loading: it counts down and then calls CheckForNextShootable. The base
 * loader takes from a queue, the card game loader from a single slot.
 */
#include "game/level/SlingshotLoaders.h"

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/TemplateAssets.h"
#include "game/orchestration/root/Game.h"
#include "game/run/Room.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {
namespace {

bool ActiveInScene(const Shootable* shootable) {
    return shootable != nullptr && shootable->GameObject()->ActiveInHierarchy();
}

}  // namespace

void SlingshotLoader::Awake() {
    m_slingshot = GetComponent<Tezra::Run::Slingshot>();
    m_room = GetComponentInParent<Room>();
    m_reloadingTimer = m_reloadingTime;
}

void SlingshotLoader::Update() {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    Room* room = m_room.Get();
    // The timer stands still while a shootable is attached or the room is not running, so the time
    // spent holding a shootable does not count as reloading.
    if (slingshot == nullptr || slingshot->AttachedShootable() != nullptr || room == nullptr ||
        room->RoomState() != RoomState::Running) {
        return;
    }
    m_reloadingTimer -= Engine::Time::DeltaTime();
    if (m_reloadingTimer > 0.0f) return;
    CheckForNextShootable();
    // Restarted even if nothing was attached, so a shootable added late waits for the next expiry.
    m_reloadingTimer = m_reloadingTime;
}

void SlingshotLoader::OnDestroy() { m_room = nullptr; }

void SlingshotLoader::CheckForNextShootable() {
    // An inactive front entry stays queued and holds back those behind it, which keeps the order
    // of adding.
    if (m_shootables.empty() || !ActiveInScene(m_shootables.front().Get())) return;
    if (Tezra::Run::Slingshot* slingshot = m_slingshot.Get()) slingshot->AttachShootable(m_shootables.front().Get());
    m_shootables.erase(m_shootables.begin());
}

void SlingshotLoader::AddShootable(Shootable* shootable) { m_shootables.emplace_back(shootable); }

void CardgameSlingshotLoader::Start() { m_reloadingTimer = m_reloadingTime; }

// A second shootable added before the first is attached takes its place.
void CardgameSlingshotLoader::AddShootable(Shootable* shootable) { m_shootable = shootable; }

void CardgameSlingshotLoader::CheckForNextShootable() {
    if (!ActiveInScene(m_shootable.Get())) return;
    if (Tezra::Run::Slingshot* slingshot = m_slingshot.Get()) slingshot->AttachShootable(m_shootable.Get());
    m_shootable = nullptr;
}

void SlingshotBottomMeshLoader::Awake() {
    if (GameStates::Game::Instance() == nullptr) return;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    const auto& start = run != nullptr ? run->StartRunInfo() : nullptr;
    if (!start || !start->ChapterSettings) return;
    const Level::Setting setting = start->ChapterSettings->Setting;
    for (const BottomMeshDesc& desc : m_bottomMeshDescs) {
        // The first entry with the chapter's setting wins; without a match no mesh is created.
        if (desc.m_setting != setting) continue;
        Engine::GameObject* mesh = Gameplay::InstantiateTemplateAsset(
            desc.m_bottomMeshPrefabName, desc.m_bottomMeshPosition.Get(), "slingshot bottom mesh");
        if (mesh != nullptr) mesh->Transform()->SetLocalPosition(Engine::Vector3{});
        return;
    }
}

void SlingshotBreakable::Start() {
    Slingshot::Start();
    if (Engine::GameObject* broken = m_brokenSlingshotPrefab.Get()) broken->SetActive(false);
}

void SlingshotBreakable::Fire() {
    if (Engine::GameObject* working = m_workingSlingshotPrefab.Get()) working->SetActive(false);
    if (Engine::GameObject* broken = m_brokenSlingshotPrefab.Get()) {
        broken->SetActive(true);
        // Replaced before Slingshot::Fire runs, so the release trigger goes to the broken
        // slingshot's animator.
        m_animator = broken->GetComponentInChildren<Engine::Animator>();
    }
    if (Shootable* shootable = AttachedShootable()) Engine::Object::Destroy(shootable->GameObject());
    Slingshot::Fire();
}

}  // namespace Brask::Tezra::Run
