#pragma once
// AudioManagerComponents: the component of the audio manager's components template, which comes
// in a bundle of its own. Each record names a scene object of extra audio content and the node
// of the audio manager's hierarchy it goes under; the installer copies each into the manager.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Audio {

struct AudioManagerComponent {
    // The hierarchy node the content goes under.
    std::string ComponentPath;
    Engine::Ref<Engine::GameObject> Component;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("ComponentPath", s.ComponentPath);
        v("Component", s.Component);
    }
};

class AudioManagerComponents final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_components", s.m_components);
    }

    const std::vector<AudioManagerComponent>& Components() const noexcept { return m_components; }
    // Appends a record and makes `component` a child of this object, keeping its local pose.
    void Add(std::string componentPath, Engine::GameObject* component);

private:
    std::vector<AudioManagerComponent> m_components;
};

}  // namespace Brask::Tezra::Audio
