// The procedural meshes are closed solids with their faces turned outwards.
#include "engine/render/MeshBuilders.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace Engine;

namespace {

// Volume enclosed by outward faces (positive) and whether every edge is shared by two faces
// running opposite ways (positions compared after rounding, since faces have their own vertices).
struct Solid {
    float volume = 0.0f;
    bool closed = true;
};

// Adds up the signed volumes of the tetrahedra between the origin and each triangle. Faces turned
// away from the origin add and faces turned towards it subtract, so for a closed mesh the sum is
// the enclosed volume wherever the origin lies. A mesh turned inside out gives a negative sum.
Solid Measure(const Mesh& m) {
    Solid s;
    using Key = std::array<long, 3>;
    // Rounds to a grid of 1e-4, so corners that separate faces compute slightly differently still
    // match: 0.2 and 0.20001 both become 2000.
    auto key = [](const Vec3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    const auto& p = m.Positions();
    const auto& t = m.Triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 a = p[static_cast<std::size_t>(t[i])], b = p[static_cast<std::size_t>(t[i + 1])],
                   c = p[static_cast<std::size_t>(t[i + 2])];
        s.volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
        const Vec3 tri[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            const Key u = key(tri[k]), v = key(tri[(k + 1) % 3]);
            // An edge whose ends round to the same point has no direction to compare and is left
            // out.
            if (u != v)
                ++edges[{u, v}];
        }
    }
    // Each directed edge must be run just as often the other way. At a hole the reverse is
    // missing; beside a flipped face the same direction counts 2 and its reverse is absent.
    for (const auto& [e, n] : edges) {
        const auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != n)
            s.closed = false;
    }
    return s;
}

} // namespace

TEST(MeshBuilders, SolidsAreClosedWithOutwardFaces) {
    const Vec2 ell[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}; // concave, area 3
    // The same outline listed the other way round. Extrude must accept both directions and give
    // area 3 times depth 0.5, which is 1.5.
    const Vec2 ellClockwise[] = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    struct Case {
        const char* name;
        MeshPtr mesh;
        float volume; // 0: only positive
    };
    // In the bevelled box an edge prism has the section 0.2 * 0.2 / 2 = 0.02 and the length 2 - 2
    // * 0.2 = 1.6, which leaves about 7.61. The sphere's 4.0 with the 5% allowance below accepts
    // 3.8 to 4.2.
    const Case cases[] = {
        {"box", MeshBuilders::Box({1, 2, 3}), 6.0f},
        // A 2-unit cube with 0.2 bevels: the cube less 12 edge prisms and 8 corner tetrahedra.
        {"bevelled box", MeshBuilders::BevelledBox(Vec3(2.0f), 0.2f),
         8.0f - 12 * (0.02f * 1.6f) - 8 * (0.008f / 6.0f)},
        {"gem", MeshBuilders::Gem(1.0f, 1.0f, 8), 0.0f},
        {"extruded ell", MeshBuilders::Extrude(ell, 0.5f), 1.5f},
        {"extruded clockwise ell", MeshBuilders::Extrude(ellClockwise, 0.5f), 1.5f},
        {"hull", MeshBuilders::Hull(4.0f, 1.5f, 1.0f, 8), 0.0f},
        {"sphere", MeshBuilders::Sphere(1.0f, 32), 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.mesh->TriangleCount(), 0);
        const Solid s = Measure(*c.mesh);
        EXPECT_TRUE(s.closed);
        if (c.volume > 0.0f)
            EXPECT_NEAR(s.volume, c.volume, c.volume * 0.05f);
        else
            EXPECT_GT(s.volume, 0.0f);
        EXPECT_EQ(c.mesh->Normals().size(), c.mesh->Positions().size());
    }
}

TEST(MeshBuilders, BadSizesGiveAnEmptyMeshAndAnError) {
    // Three points on one line, so the outline has corners but no area.
    const Vec2 line[] = {{0, 0}, {1, 0}, {2, 0}};
    struct Case {
        // Plain function pointers, so the lambdas in the table cannot capture anything.
        MeshPtr (*make)();
        const char* error;
    };
    const Case cases[] = {
        {[] {
             return MeshBuilders::Box({1, 0, 1});
         },
         "Mesh builder Box: the size must be positive in x, y and z; the mesh is empty"},
        {[] {
             // NaN compares false with everything, so a check for a size at or below zero would
             // let it through; the builder has to refuse it as well.
             return MeshBuilders::BevelledBox({1, 1, NAN}, 0.1f);
         },
         "Mesh builder BevelledBox: the size must be positive in x, y and z; the mesh is empty"},
        {[] { return MeshBuilders::Gem(-1.0f, 1.0f, 8); },
         "Mesh builder Gem: the radius and height must be positive; the mesh is empty"},
        {[] { return MeshBuilders::Sphere(0.0f); },
         "Mesh builder Sphere: the radius must be positive; the mesh is empty"},
        {[] { return MeshBuilders::Hull(1.0f, 0.0f, 1.0f); },
         "Mesh builder Hull: the length, beam and height must be positive; the mesh is empty"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, because the texts must equal exactly one message.
        LogCapture log;
        // The builder returns a mesh even on failure, empty but not null, so a caller may use the
        // pointer without a check.
        EXPECT_EQ(c.make()->TriangleCount(), 0);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.error});
    }
    LogCapture log;
    EXPECT_EQ(MeshBuilders::Extrude(line, 1.0f)->TriangleCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Mesh builder Extrude: the outline encloses no area; the mesh is empty"));
}

TEST(Mesh, TrianglesNamingMissingVerticesAreRefused) {
    Mesh mesh("m");
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    LogCapture log;
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    // A refused list does not stop a correct one from being set later.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    // Positions may shrink after the triangles are set, so Drawable has to look at both together.
    mesh.SetPositions({{0, 0, 0}});
    EXPECT_FALSE(mesh.Drawable()); // indices now point past the end: nothing is drawn
}
