#pragma once
// Collects the lit, projected triangles of the mesh renderers that draw one after another in the
// world pass and hands them to the draw list farthest first (painter's order by each triangle's
// mean depth), so that several models and their parts overlap correctly. The renderer flushes it
// before any other kind of renderable draws, and at the end of the pass. Buffers are kept between
// frames: a steady frame allocates nothing.

#include "engine/render/DrawList.h"

#include <vector>

namespace Engine {

class Camera;

class MeshQueue {
public:
    struct Triangle {
        UIVertex v[3];
        const Texture2D* texture = nullptr;
        float depth = 0.0f;
    };

    // The light of a pass, in world space: direction it shines along (unit), colour × intensity,
    // ambient.
    struct Lighting {
        Vec3 direction{0.0f, 0.0f, 1.0f};
        Vec3 color{1.0f};
        Vec3 ambient{0.0f};
    };

    // Starts a pass.
    void Begin();
    void Add(const Triangle& t) { m_triangles.push_back(t); }
    void Flush(DrawList& list);
    bool Empty() const { return m_triangles.empty(); }
    // The scene's light, looked up once per pass when a mesh first needs it (a frame without meshes,
    // as in the 2D game, never searches the scene for one).
    const Lighting& Light();

private:
    Lighting m_lighting;
    bool m_lit = false;
    struct Key {
        float depth;
        int index;
    };
    std::vector<Triangle> m_triangles;
    std::vector<Key> m_order;
};

} // namespace Engine
