#pragma once
// The small components that belong with a Slingshot: the loaders that feed it shootables after a
// reload delay (for scenes that place shootables; the card game's hand attaches them itself), the
// loader that dresses its base for the chapter's theme, and a slingshot that breaks on its shot.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/scene/Ref.h"
#include "game/level/Slingshot.h"

namespace Brask::Tezra::Run {

class Room;
class Shootable;

// Every m_reloadingTime seconds while its slingshot is empty and its room runs, attaches the first
// queued shootable when it is active in the scene; an inactive or gone one stays at the head.
class SlingshotLoader : public KXBehaviour {
public:
    virtual void CheckForNextShootable();
    virtual void AddShootable(Shootable* shootable);

    float m_reloadingTime = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_reloadingTime", s.m_reloadingTime);
    }

protected:
    void Awake() override;
    void Start() override {}
    void Update() override;
    void OnDestroy() override;

    // The queue.
    std::vector<Engine::Ref<Shootable>> m_shootables;
    Engine::Ref<Tezra::Run::Slingshot> m_slingshot;
    float m_reloadingTimer = 0.0f;
    Engine::Ref<Room> m_room;
};

// One pending shootable instead of a queue: a new one replaces it.
class CardgameSlingshotLoader : public SlingshotLoader {
public:
    void CheckForNextShootable() override;
    void AddShootable(Shootable* shootable) override;

protected:
    void Start() override;

private:
    Engine::Ref<Shootable> m_shootable;
};

struct BottomMeshDesc {
    Level::Setting m_setting = Level::Setting::Meadow;
    Engine::Ref<Engine::Transform> m_bottomMeshPosition;
    std::string m_bottomMeshPrefabName;
};

// At creation, in a current run of the game, hangs the mesh template of the first description
// for the chapter's theme under that description's position; no description: nothing.
class SlingshotBottomMeshLoader : public KXBehaviour {
public:
    // Copied with the object; a template cannot name records, so code sets them.
    std::vector<BottomMeshDesc> m_bottomMeshDescs;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_bottomMeshDescs", s.m_bottomMeshDescs);
    }

protected:
    void Awake() override;
};

// A slingshot that breaks on its first shot and stays broken: the working object is swapped for
// the broken one, whose animator the slingshot then drives, and the shot shootable goes at the
// end of that frame (after it was launched and announced).
class SlingshotBreakable : public Slingshot {
public:
    void Fire() override;

    Engine::Ref<Engine::GameObject> m_workingSlingshotPrefab;
    Engine::Ref<Engine::GameObject> m_brokenSlingshotPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Slingshot::SceneFields(v, s);
        v("m_workingSlingshotPrefab", s.m_workingSlingshotPrefab);
        v("m_brokenSlingshotPrefab", s.m_brokenSlingshotPrefab);
    }

protected:
    void Start() override;
};

}  // namespace Brask::Tezra::Run
