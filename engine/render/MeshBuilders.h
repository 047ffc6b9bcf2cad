#pragma once
// Procedural meshes for the 3D view, centred on the origin, one colour each, with flat normals
// (every face has its own vertices) so that the faces show under the light. Sizes are in world
// units; bad sizes (zero, negative, not finite) give an empty mesh and a logged error.

#include "engine/render/Mesh.h"

#include <span>

namespace Engine::MeshBuilders {

// An axis-aligned box.
MeshPtr Box(const Vec3& size, const Rgba& color = Colors::White);
// A box whose edges and corners are cut off by `bevel` (clamped to just under half the smallest side).
MeshPtr BevelledBox(const Vec3& size, float bevel, const Rgba& color = Colors::White);
// A cut gem standing on the y axis: a flat table on top, a crown down to the girdle (widest ring,
// `radius`) and a pointed pavilion below; `facets` sides (3..64), `height` from culet to table.
MeshPtr Gem(float radius, float height, int facets, const Rgba& color = Colors::White);
// A prism: the outline (a simple polygon in the xy plane, either winding, at least three corners)
// extruded `depth` along z, centred; concave outlines are fine.
MeshPtr Extrude(std::span<const Vec2> outline, float depth, const Rgba& color = Colors::White);
// A ship's hull along z (bow at +z): flat deck on top, a rounded keel below, a pointed bow and a
// flat stern; `sections` rings along the length (2..64).
MeshPtr Hull(float length, float beam, float height, int sections = 8, const Rgba& color = Colors::White);
// A UV sphere with `segments` around (3..128) and half as many rings.
MeshPtr Sphere(float radius, int segments = 16, const Rgba& color = Colors::White);

} // namespace Engine::MeshBuilders
