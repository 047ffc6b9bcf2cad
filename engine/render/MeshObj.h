#pragma once
// Reads Wavefront OBJ text into a Mesh: `v x y z [r g b]` (the optional vertex colour in 0..1),
// `vt u v`, `vn x y z`, and `f` with 3 or more corners written i, i/t, i//n or i/t/n (negative
// indices count back from the last one). Polygons are split into fans; every corner gets its own
// vertex; faces without normals get their flat normal. OBJ is right-handed: z is turned around (and
// the winding with it) so that a model keeps its shape and its front faces the default camera.
// Other statements (o, g, s, usemtl, mtllib) are ignored. A fault stops the read with one message
// "<file>:<line>: <fault>"; zero-area triangles are skipped and reported as a warning.

#include "engine/render/Mesh.h"

#include <string>
#include <string_view>

namespace Engine {

struct ObjLimits {
    int maxVertices = 1'000'000; // v, vt and vn statements, each
    int maxTriangles = 200'000;
    long long maxFileBytes = 64LL * 1024 * 1024;
};

// Null with `error` set when the text is malformed; `source` names it in the messages.
MeshPtr ParseObj(std::string_view text, const std::string& source, std::string& error,
                 const ObjLimits& limits = {});
// Reads and parses a file; a fault is also logged as an error.
MeshPtr LoadObjFile(const std::string& path, std::string& error, const ObjLimits& limits = {});

} // namespace Engine
