#pragma once
// QuantumPig: a pig entangled with one object of its room (a block, a prop or a TNT box). When it is
// initialised it shows the link effect of its spawn order among the room's quantum pigs and links
// to the object level construction gave it or, else, to the free object whose item id ranks highest
// in its affinity list. When either end dies the other pulses and dies 1 second later; the pig's
// death from the link is scored like any other. A pig without an effect of its order or without a
// candidate stays unlinked and dies like any pig.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {

// One ranked item kind: only the template's ID counts.
struct QuantumPigAffinityBlock {
    Engine::Ref<RoomItem> m_block;
    int32_t m_priority = 0;

    RoomItem* Block() const noexcept { return m_block.Get(); }
    int32_t Priority() const noexcept { return m_priority; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_block", s.m_block);
        v("m_priority", s.m_priority);
    }
};

// The item kinds a quantum pig prefers to link to.
struct QuantumPigAffinityList {
    std::vector<QuantumPigAffinityBlock> m_blocks;

    const std::vector<QuantumPigAffinityBlock>& Blocks() const noexcept { return m_blocks; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_blocks", s.m_blocks);
    }
};

class QuantumPig : public Pig {
public:
    static constexpr float TimeToAwaitToDestroyLinkedObject = 1.0f;
    static constexpr const char* PulsingAnimationTrigger = "StartPulsing";
    static constexpr float QUANTUM_EFFECT_SCALE = 0.6f;

    PigType GetPigType() const override { return PigType::Grubling; }
    // Stores the room, shows the pig's effect and links the pig; room construction calls it after it
    // may have set the linked object and before the pig joins the room's pig list.
    void Init(IRoom* room) override;
    // The pig's death listener: the linked object follows unless a bird is absorbing it.
    virtual void OnDie(bool silently);
    // The linked object died: the pig pulses and dies (scored) 1 second later.
    virtual void OnObjectDestroy();

    // The number of other quantum pigs already in the room's pig list.
    int32_t GetQuantumPigIndex() const;
    // Null when the list has no template at that index.
    QuantumPigEffect* GetQuantumEffectBasedOnIndex(int32_t index) const;
    // The pig's own effect under m_quantumEffectParent, at 0.6 scale.
    QuantumPigEffect* CreateQuantumEffect(const QuantumPigEffect* effect);
    // The best-ranked free candidate of the pig's room; null when none has a ranked id.
    RoomItem* GetLinkedObject() const;
    // Puts a link component on the item's object and keeps it as the pig's linked object.
    virtual QuantumPigLinkedObject* CreateLinkedObjectComponent(RoomItem* item);
    QuantumPigLinkedObject* CreateLinkedObjectComponent() { return CreateLinkedObjectComponent(GetLinkedObject()); }
    // TNT boxes, then every tower's blocks, then every tower's props, not linked yet.
    static std::vector<RoomItem*> GetAllAvailableLinkedObjectsInRoom(const IRoom* room);
    // The item ids by priority, highest first, equal priorities in list order.
    static std::vector<int32_t> GetSortedAffinityIds(const QuantumPigAffinityList* list);

    QuantumPigLinkedObject* LinkedObject() const noexcept { return m_linkedObject.Get(); }
    void SetLinkedObject(QuantumPigLinkedObject* linked);
    QuantumPigEffect* InstanceEffect() const noexcept { return m_instanceEffect.Get(); }

    std::shared_ptr<const QuantumPigAffinityList> m_affinityList;
    std::vector<Engine::Ref<QuantumPigEffect>> m_quantumEffect;
    Engine::Ref<Engine::Transform> m_quantumEffectParent;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Pig::SceneFields(v, s);
        v("m_affinityList", s.m_affinityList);
        v("m_quantumEffect", s.m_quantumEffect);
        v("m_quantumEffectParent", s.m_quantumEffectParent);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine DestroyPigWithDelay(float delay);

    Engine::Ref<QuantumPigLinkedObject> m_linkedObject;
    Engine::Ref<QuantumPigEffect> m_instanceEffect;
    Engine::Ref<Tezra::Run::Destructible> m_subscribed;
    int32_t m_diedToken = 0;
};

}  // namespace Brask::Tezra::Run
