#pragma once
// Renderer: the component that would draw its object, kept as state the game
// reads: enabled flag, materials, sorting and bounds. Nothing is drawn.
//
// Own and shared materials, as the engine has them: SharedMaterial() is the
// material the renderer was given, possibly shared with other renderers.
// Material() makes the renderer a copy of its own the first time it is asked
// for (named "<name> (Instance)") and answers that copy from then on, so
// changes through Material() never reach other renderers; SharedMaterial()
// then answers the copy too. Setting a material (shared or not) replaces the
// slot and forgets the copy.
//
// Sorting: 2D drawing order goes by sorting layer, then by order within it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Material;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    bool Enabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled) noexcept { m_enabled = enabled; }

    // Whether a camera sees it. Nothing is drawn here, so it stays visible until told otherwise (by
    // a test or a culling pass); each change sends "OnBecameVisible" or "OnBecameInvisible" to the
    // behaviours of its object.
    bool IsVisible() const noexcept { return m_isVisible; }
    void SetVisible(bool visible);

    // The first slot; null when the renderer has none.
    std::shared_ptr<Engine::Material> Material();
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    std::shared_ptr<Engine::Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
    // Every slot, own copies made as Material() makes them.
    std::vector<std::shared_ptr<Engine::Material>> Materials();
    void SetMaterials(std::vector<std::shared_ptr<Engine::Material>> materials);
    std::vector<std::shared_ptr<Engine::Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Engine::Material>> materials) {
        SetMaterials(std::move(materials));
    }

    const std::string& SortingLayerName() const noexcept { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int32_t SortingOrder() const noexcept { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) noexcept { m_sortingOrder = order; }

    // The box of what it draws in its object's local space (empty until set).
    Engine::Bounds LocalBounds() const noexcept { return m_localBounds; }
    void SetLocalBounds(Engine::Bounds bounds) noexcept { m_localBounds = bounds; }
    // The local box placed in the world: centre through the transform,
    // extents scaled by the lossy scale.
    Engine::Bounds Bounds() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_enabled", s.m_enabled);
        v("m_materials", s.m_materials);
        v("m_sortingLayerName", s.m_sortingLayerName);
        v("m_sortingOrder", s.m_sortingOrder);
        v("m_localBounds", s.m_localBounds);
    }

private:
    struct Slot {
        std::shared_ptr<Engine::Material> material;
        bool own = false;  // a copy made for this renderer
    };
    std::shared_ptr<Engine::Material> OwnAt(size_t index);

    bool m_enabled = true;
    bool m_isVisible = true;
    std::vector<Slot> m_materials;
    std::string m_sortingLayerName = "Default";
    int32_t m_sortingOrder = 0;
    Engine::Bounds m_localBounds;
};

// A named image a sprite renderer draws; shared between renderers.
class Sprite {
public:
    explicit Sprite(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& Name() const noexcept { return m_name; }

private:
    std::string m_name;
};

// Draws its sprite (none until set), tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Engine::Sprite>& GetSprite() const noexcept { return m_sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) { m_sprite = std::move(sprite); }
    Engine::Color Color() const noexcept { return m_color; }
    void SetColor(Engine::Color color) noexcept { m_color = color; }
    bool FlipX() const noexcept { return m_flipX; }
    void SetFlipX(bool flip) noexcept { m_flipX = flip; }
    bool FlipY() const noexcept { return m_flipY; }
    void SetFlipY(bool flip) noexcept { m_flipY = flip; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Renderer::SceneFields(v, s);
        v("m_sprite", s.m_sprite);
        v("m_color", s.m_color);
        v("m_flipX", s.m_flipX);
        v("m_flipY", s.m_flipY);
    }

private:
    std::shared_ptr<Engine::Sprite> m_sprite;
    Engine::Color m_color = Engine::Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
};

// Draws a mesh.
class MeshRenderer : public Renderer {};

class Mesh;
class Transform;

// Draws a mesh deformed by bones: its mesh's bone weights index the bone list.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const noexcept { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // Bones destroyed since read as empty.
    const std::vector<Ref<Engine::Transform>>& Bones() const noexcept { return m_bones; }
    void SetBones(std::vector<Ref<Engine::Transform>> bones) { m_bones = std::move(bones); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Renderer::SceneFields(v, s);
        v("m_mesh", s.m_mesh);
        v("m_bones", s.m_bones);
    }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::vector<Ref<Engine::Transform>> m_bones;
};

}  // namespace Engine
