#pragma once
// RenderTexture: a texture a camera draws into, as a record the game reads:
// its size in pixels, the bits of its depth buffer, how it was created and
// how often it was drawn into and released. Shared through shared_ptr by the
// camera that targets it and the materials that show it.

#include <cstdint>

namespace Engine {

enum class RenderTextureFormat : int32_t { ARGB32 = 0, Depth = 1, ARGBHalf = 2 };
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture {
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32)
        : m_width(width), m_height(height), m_depth(depth), m_format(format) {}

    int32_t Width() const noexcept { return m_width; }
    int32_t Height() const noexcept { return m_height; }
    int32_t Depth() const noexcept { return m_depth; }
    RenderTextureFormat Format() const noexcept { return m_format; }

    Engine::FilterMode FilterMode() const noexcept { return m_filterMode; }
    void SetFilterMode(Engine::FilterMode mode) noexcept { m_filterMode = mode; }
    int32_t AnisoLevel() const noexcept { return m_anisoLevel; }
    void SetAnisoLevel(int32_t level) noexcept { m_anisoLevel = level; }
    bool UseMipMap() const noexcept { return m_useMipMap; }
    void SetUseMipMap(bool use) noexcept { m_useMipMap = use; }
    // Hidden and not saved with the scene.
    bool HideAndDontSave() const noexcept { return m_hideAndDontSave; }
    void SetHideAndDontSave(bool hide) noexcept { m_hideAndDontSave = hide; }

    // Frees the hardware resources; the next render recreates them.
    void Release() noexcept {
        ++m_releaseCount;
        m_created = false;
    }
    // Called for each render of a camera into it.
    void MarkRendered() noexcept {
        ++m_renderCount;
        m_created = true;
    }
    bool IsCreated() const noexcept { return m_created; }
    int32_t RenderCount() const noexcept { return m_renderCount; }
    int32_t ReleaseCount() const noexcept { return m_releaseCount; }

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_depth;
    RenderTextureFormat m_format;
    Engine::FilterMode m_filterMode = Engine::FilterMode::Bilinear;
    int32_t m_anisoLevel = 1;
    bool m_useMipMap = false;
    bool m_hideAndDontSave = false;
    bool m_created = false;
    int32_t m_renderCount = 0;
    int32_t m_releaseCount = 0;
};

}  // namespace Engine
