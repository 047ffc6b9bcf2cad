/*
 * Turns a few sizes into box, gem, prism, hull and sphere meshes. Each builder checks its sizes
 * first and leaves through Refuse when one is bad, while counts such as facets, sections and
 * segments are clamped instead. Box, gem, hull and sphere pass loose corner lists and a point
 * inside the solid to AddConvexFace, which works out normal, corner order and winding, so their
 * corners may come in any order. Extrude accepts concave outlines, so it settles the winding
 * itself, cuts the caps with Triangulate and writes the walls directly.
 */
#include "engine/render/MeshBuilders.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

namespace Engine::MeshBuilders {

namespace {

// The comparison alone would let infinity through; NaN fails both tests.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Hands back an empty mesh instead of null, so a caller can use a builder's result without a null
// check.
MeshPtr Refuse(const char* what, const std::string& why) {
    Log::Error(std::string("Mesh builder ") + what + ": " + why + "; the mesh is empty");
    return std::make_shared<Mesh>(what);
}

// Newell's normal of a polygon (length twice its area).
Vec3 PolygonNormal(std::span<const Vec3> pts) {
    // Sums over the edges, wrapping from the last corner to the first. The unit square (0,0),
    // (1,0), (1,1), (0,1) in xy gives z = 2, so counter-clockwise order points along +z.
    Vec3 n(0.0f);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec3& a = pts[i];
        const Vec3& b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Adds a planar convex face with its own vertices, its corners in any order, turned to face away
// from `inside`.
void AddConvexFace(Mesh& mesh, std::vector<Vec3> pts, const Vec3& inside, const Rgba& color) {
    // Fewer than three corners span no plane, and an empty list would make the mean below divide
    // by zero.
    if (pts.size() < 3)
        return;
    Vec3 centre(0.0f);
    for (const Vec3& p : pts)
        centre += p;
    centre /= static_cast<float>(pts.size());
    // A normal from any non-degenerate corner pair; orient it, then sort the corners around it.
    Vec3 n(0.0f);
    // Stops at the first pair that spans an area with pts[0], so leading corners that coincide or
    // lie on one line are passed over.
    for (std::size_t i = 1; i + 1 < pts.size() && glm::length(n) < 1e-9f; ++i)
        n = glm::cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
    // All corners lie on one line or nearly so; normalising n would divide by almost zero, so the
    // face is dropped before the mesh gets a vertex for it.
    if (glm::length(n) < 1e-9f)
        return;
    n = glm::normalize(n);
    // The vector from the inside point to the face's centre leads outward. This needs `inside` to
    // lie behind the plane of the face: a point in that plane gives zero and leaves the sign to
    // the corner order.
    if (glm::dot(n, centre - inside) < 0.0f)
        n = -n;
    // u and v are axes in the plane of the face. They are fixed before the sort, because the sort
    // moves pts[0].
    const Vec3 u = glm::normalize(pts[0] - centre);
    const Vec3 v = glm::cross(n, u);
    // Increasing angle about n, so that cross(b - a, c - a) of each fan triangle points along n.
    std::sort(pts.begin(), pts.end(), [&](const Vec3& a, const Vec3& b) {
        return std::atan2(glm::dot(a - centre, v), glm::dot(a - centre, u)) <
               std::atan2(glm::dot(b - centre, v), glm::dot(b - centre, u));
    });
    if (glm::dot(PolygonNormal(pts), n) < 0.0f)
        std::reverse(pts.begin(), pts.end());
    const int first = mesh.VertexCount();
    for (const Vec3& p : pts)
        mesh.AddVertex(p, n, color);
    // The fan turns n corners into n - 2 triangles: four corners give (0, 1, 2) and (0, 2, 3),
    // each offset by first.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i)
        mesh.AddTriangle(first, first + i, first + i + 1);
}

// Positive when b turns left from a: (1, 0) then (0, 1) gives 1, the reverse order gives -1.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a, b, c counter-clockwise, where the inside lies to the left of all three edges. A point
// on an edge or corner counts as inside, so it blocks an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; appends index triples (counter-clockwise).
void Triangulate(std::span<const Vec2> poly, std::vector<std::array<int, 3>>& out) {
    // idx holds the corners not yet cut, in outline order, while poly stays as it is, so the
    // triples index the caller's corners. A simple polygon of n corners yields n - 2 triples.
    std::vector<int> idx(poly.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = static_cast<int>(i);
    std::size_t guard = 0;
    // Each pass removes one corner or leaves the loop; the guard puts a ceiling on the passes.
    while (idx.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                      ic = idx[(i + 1) % idx.size()];
            const Vec2 a = poly[static_cast<std::size_t>(ia)], b = poly[static_cast<std::size_t>(ib)],
                       c = poly[static_cast<std::size_t>(ic)];
            if (Cross2(b - a, c - b) <= 0.0f)
                continue; // reflex or straight corner
            bool empty = true;
            // An ear with another remaining corner inside it cannot be cut, since the triangle
            // would cover ground outside a concave outline.
            for (int j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(poly[static_cast<std::size_t>(j)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty)
                continue;
            out.push_back({ia, ib, ic});
            // Erasing gives both neighbours a new corner angle, so the scan starts again from the
            // front.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // not simple: keep what was cut
    }
    // The last three corners need no search; an outline of exactly three corners skips the loop
    // and arrives here directly.
    if (idx.size() == 3)
        out.push_back({idx[0], idx[1], idx[2]});
}

} // namespace

// With a zero bevel BevelledBox stops after the six faces: 24 vertices and 12 triangles.
MeshPtr Box(const Vec3& size, const Rgba& color) {
    return BevelledBox(size, 0.0f, color);
}

// Builds six inset faces, then twelve chamfers, then eight corner triangles. All of them take
// their points from the same `corner` function, so neighbouring pieces meet without gaps.
MeshPtr BevelledBox(const Vec3& size, float bevel, const Rgba& color) {
    const char* name = bevel > 0.0f ? "BevelledBox" : "Box";
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z))
        return Refuse(name, "the size must be positive in x, y and z");
    if (!std::isfinite(bevel) || bevel < 0.0f)
        return Refuse(name, "the bevel must be zero or positive");
    const Vec3 h = size * 0.5f;
    // Staying under half the smallest side keeps the inset faces from collapsing: for a cube of
    // side 2 a bevel of 5 becomes 0.998, which leaves an inset half side of 0.002.
    const float b = std::min(bevel, 0.499f * std::min({size.x, size.y, size.z}));
    auto mesh = std::make_shared<Mesh>(name);
    // P(s, a): the corner s of the face on axis a (full extent along a, inset by b across it).
    auto corner = [&](const Vec3& s, int axis) {
        // For a cube of side 2 with bevel 0.2, s = (1, 1, 1) gives (1, 0.8, 0.8) on axis 0 and
        // (0.8, 1, 0.8) on axis 1; a chamfer spans the gap between two such points.
        Vec3 p = h - Vec3(b);
        p[axis] = h[axis];
        return s * p;
    };
    const Vec3 origin(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // The loops produce the corners row by row, not around the rim; AddConvexFace puts
            // them in order.
            std::vector<Vec3> pts;
            for (float s1 : {-1.0f, 1.0f})
                for (float s2 : {-1.0f, 1.0f}) {
                    Vec3 s(0.0f);
                    s[axis] = sign;
                    s[(axis + 1) % 3] = s1;
                    s[(axis + 2) % 3] = s2;
                    pts.push_back(corner(s, axis));
                }
            AddConvexFace(*mesh, std::move(pts), origin, color);
        }
    // Without a bevel the chamfers and corner triangles would have no area.
    if (b <= 0.0f)
        return mesh;
    for (int axis = 0; axis < 3; ++axis) { // chamfers along each axis, between the other two faces
        const int p = (axis + 1) % 3, q = (axis + 2) % 3;
        for (float sp : {-1.0f, 1.0f})
            for (float sq : {-1.0f, 1.0f}) {
                // Each end of the edge gives one point on the p face and one on the q face, which
                // makes the four corners of the chamfer.
                std::vector<Vec3> pts;
                for (float sa : {-1.0f, 1.0f}) {
                    Vec3 s(0.0f);
                    s[axis] = sa;
                    s[p] = sp;
                    s[q] = sq;
                    pts.push_back(corner(s, p));
                    pts.push_back(corner(s, q));
                }
                AddConvexFace(*mesh, std::move(pts), origin, color);
            }
    }
    // The three faces that meet at a box corner leave a triangular hole between their inset
    // points, closed here.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const Vec3 s(sx, sy, sz);
                AddConvexFace(*mesh, {corner(s, 0), corner(s, 1), corner(s, 2)}, origin, color);
            }
    return mesh;
}

MeshPtr Gem(float radius, float height, int facets, const Rgba& color) {
    if (!Positive(radius) || !Positive(height))
        return Refuse("Gem", "the radius and height must be positive");
    facets = std::clamp(facets, 3, 64);
    auto mesh = std::make_shared<Mesh>("Gem");
    // The two height shares add up to the full height, with the girdle at y = 0: a height of 2
    // puts the table at 0.7 and the culet at -1.3.
    const float tableY = 0.35f * height, culetY = -0.65f * height, tableR = 0.55f * radius;
    const Vec3 inside(0.0f, 0.0f, 0.0f);
    // i = facets comes round to the angle of i = 0, so the last side joins the first without a
    // special case.
    auto ring = [&](float r, float y, int i, float turn) {
        const float a = (static_cast<float>(i) + turn) * glm::two_pi<float>() / static_cast<float>(facets);
        return Vec3(r * std::cos(a), y, r * std::sin(a));
    };
    std::vector<Vec3> table;
    for (int i = 0; i < facets; ++i)
        table.push_back(ring(tableR, tableY, i, 0.0f));
    AddConvexFace(*mesh, table, inside, color);
    for (int i = 0; i < facets; ++i) {
        // Crown: a kite of table edge and girdle corner, split in two so each part stays planar.
        const Vec3 t0 = ring(tableR, tableY, i, 0.0f), t1 = ring(tableR, tableY, i + 1, 0.0f);
        const Vec3 g0 = ring(radius, 0.0f, i, 0.0f), g1 = ring(radius, 0.0f, i + 1, 0.0f);
        AddConvexFace(*mesh, {t0, t1, g1}, inside, color);
        AddConvexFace(*mesh, {t0, g1, g0}, inside, color);
        AddConvexFace(*mesh, {g0, g1, Vec3(0.0f, culetY, 0.0f)}, inside, color);
    }
    return mesh;
}

MeshPtr Extrude(std::span<const Vec2> outline, float depth, const Rgba& color) {
    if (!Positive(depth))
        return Refuse("Extrude", "the depth must be positive");
    if (outline.size() < 3)
        return Refuse("Extrude", "the outline needs at least three corners");
    // Twice the signed area by the shoelace sum: positive for a counter-clockwise outline, 2 for
    // the unit square.
    float area2 = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y))
            return Refuse("Extrude", "the outline has a corner that is not a number");
        area2 += Cross2(outline[i], outline[(i + 1) % outline.size()]);
    }
    if (std::abs(area2) < 1e-9f)
        return Refuse("Extrude", "the outline encloses no area");
    // Copied so that the caller's outline keeps its order. Triangulate and the wall normals below
    // both rely on counter-clockwise corners.
    std::vector<Vec2> poly(outline.begin(), outline.end());
    if (area2 < 0.0f)
        std::reverse(poly.begin(), poly.end()); // counter-clockwise from here on
    auto mesh = std::make_shared<Mesh>("Extrude");
    const float z0 = -0.5f * depth, z1 = 0.5f * depth;
    std::vector<std::array<int, 3>> tris;
    Triangulate(poly, tris);
    // Front cap faces -z (towards the default camera), back cap +z.
    for (float z : {z0, z1}) {
        const Vec3 n(0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f);
        // Both caps add their corners in the order of poly, so the same triples serve for each
        // once offset by first.
        const int first = mesh->VertexCount();
        for (const Vec2& p : poly)
            mesh->AddVertex({p.x, p.y, z}, n, color);
        for (const auto& t : tris) {
            // Counter-clockwise in xy has cross(b - a, c - a) along +z.
            if (z < 0.0f)
                mesh->AddTriangle(first + t[0], first + t[2], first + t[1]);
            else
                mesh->AddTriangle(first + t[0], first + t[1], first + t[2]);
        }
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const Vec2 e = b - a;
        // A repeated corner makes an edge without direction, and normalising it would give a NaN
        // normal.
        if (glm::length(e) < 1e-9f)
            continue;
        // The bottom edge of the unit square runs along (1, 0) and gets (0, -1).
        const Vec3 n = glm::normalize(Vec3(e.y, -e.x, 0.0f)); // outward of a counter-clockwise outline
        const int first = mesh->VertexCount();
        mesh->AddVertex({a.x, a.y, z0}, n, color);
        mesh->AddVertex({b.x, b.y, z0}, n, color);
        mesh->AddVertex({b.x, b.y, z1}, n, color);
        mesh->AddVertex({a.x, a.y, z1}, n, color);
        // This order gives cross(b - a, c - a) along n, the same convention as the caps.
        mesh->AddTriangle(first, first + 1, first + 2);
        mesh->AddTriangle(first, first + 2, first + 3);
    }
    return mesh;
}

MeshPtr Hull(float length, float beam, float height, int sections, const Rgba& color) {
    if (!Positive(length) || !Positive(beam) || !Positive(height))
        return Refuse("Hull", "the length, beam and height must be positive");
    sections = std::clamp(sections, 2, 64);
    constexpr int kKeelPoints = 5; // corners of the rounded keel between the two deck edges
    auto mesh = std::make_shared<Mesh>("Hull");
    const float deckY = 0.5f * height;
    // The cross-section at t (0 stern .. 1 bow): deck edges and a half-ellipse below.
    auto section = [&](float t, std::vector<Vec3>& out) {
        out.clear();
        const float z = (t - 0.5f) * length;
        // The fourth power keeps the hull wide for long: at t = 0.5 the half width is still about
        // 0.97 of that at the stern. The small added share keeps the width above zero.
        const float w = 0.5f * beam * std::sqrt(std::max(0.0f, 1.0f - t * t * t * t)) + 1e-4f * beam;
        // Shrinks from the full height at the stern towards a quarter of it; at t = 0.5 about 0.9
        // is left.
        const float depth = height * (0.25f + 0.75f * std::sqrt(std::max(0.0f, 1.0f - t * t)));
        // Gives seven points: k = 0 is the deck edge at +x, k = 3 the lowest point of the keel and
        // k = 6 the deck edge at -x.
        for (int k = 0; k <= kKeelPoints + 1; ++k) {
            const float a = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(kKeelPoints + 1);
            out.push_back({w * std::cos(a), deckY - depth * std::sin(a), z});
        }
    };
    std::vector<Vec3> prev, cur;
    section(0.0f, prev);
    // Stern: a flat face.
    AddConvexFace(*mesh, prev, Vec3(0.0f, deckY - 0.3f * height, 0.0f), color);
    const Vec3 bow(0.0f, deckY - 0.1f * height, 0.5f * length);
    for (int s = 1; s <= sections; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(sections);
        // The last strip runs to the single bow point, so it needs no section of its own.
        if (s < sections)
            section(t, cur);
        const float zMid = 0.5f * (prev[0].z + (s < sections ? cur[0].z : bow.z));
        // On the centre line halfway along the strip. It sits 0.2 of the height below the deck,
        // less than the quarter that each section reaches down, so that it lies behind the strip's
        // faces.
        const Vec3 inside(0.0f, deckY - 0.2f * height, zMid);
        for (std::size_t k = 0; k < prev.size(); ++k) {
            const std::size_t k1 = (k + 1) % prev.size(); // the last pair closes the deck
            if (s < sections) {
                // The four points between two sections need not share a plane, so each half
                // becomes a triangle with its own normal.
                AddConvexFace(*mesh, {prev[k], prev[k1], cur[k1]}, inside, color);
                AddConvexFace(*mesh, {prev[k], cur[k1], cur[k]}, inside, color);
            } else {
                AddConvexFace(*mesh, {prev[k], prev[k1], bow}, inside, color);
            }
        }
        prev = cur;
    }
    return mesh;
}

MeshPtr Sphere(float radius, int segments, const Rgba& color) {
    if (!Positive(radius))
        return Refuse("Sphere", "the radius must be positive");
    segments = std::clamp(segments, 3, 128);
    // Three segments would give one ring; with at least two, the first and last bands differ and
    // each touches just one pole.
    const int rings = std::max(2, segments / 2);
    auto mesh = std::make_shared<Mesh>("Sphere");
    auto point = [&](int i, int j) {
        // Latitude runs from -pi/2 at j = 0 to pi/2 at j = rings, so the bands are built from the
        // bottom up.
        const float lat = glm::pi<float>() * (static_cast<float>(j) / static_cast<float>(rings) - 0.5f);
        const float lon = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return radius * Vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    };
    const Vec3 origin(0.0f);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // The lower and upper edges of a cell are parallel, so its four corners share a plane
            // and can go in as one face.
            std::vector<Vec3> pts{point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)};
            // At the bottom pole points 0 and 1 fall together, at the top pole points 2 and 3.
            // Dropping one leaves three distinct corners instead of a quad with a zero-length
            // edge.
            if (j == 0)
                pts.erase(pts.begin() + 1); // the two pole corners coincide
            else if (j == rings - 1)
                pts.erase(pts.begin() + 3);
            AddConvexFace(*mesh, std::move(pts), origin, color);
        }
    return mesh;
}

} // namespace Engine::MeshBuilders
