#pragma once
// MeshFilter and TextMesh: what a renderer would draw, kept as state the game
// reads and swaps. A Mesh (Mesh.h) is a shared asset; nothing is drawn.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

// Holds the mesh of its object; swapping it changes what the object shows.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_mesh", s.m_mesh);
    }

private:
    std::shared_ptr<Mesh> m_mesh;
};

// A text drawn in the world (a floating label).
class TextMesh : public Component {
public:
    const std::string& Text() const noexcept { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    Engine::Color Color() const noexcept { return m_color; }
    void SetColor(Engine::Color color) noexcept { m_color = color; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_text", s.m_text);
        v("m_color", s.m_color);
    }

private:
    std::string m_text;
    Engine::Color m_color = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
};

}  // namespace Engine
