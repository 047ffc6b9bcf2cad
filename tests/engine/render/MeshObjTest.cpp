// Wavefront OBJ reading: the faults a file can have, and what a good file gives.
#include "engine/render/MeshObj.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace Engine;

namespace {
const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
}

TEST(MeshObj, MalformedFilesAreRejectedWithFileLineAndFault) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"v 0 0 x\n", "t.obj:1: 'x' is not a number (in v)"},
        {"v 0 0 nan\n", "t.obj:1: 'nan' is not a number (in v)"},
        {"v 0 0\n", "t.obj:1: v needs x y z, optionally w, optionally r g b (got 2 values)"},
        {"vn 0 1\n", "t.obj:1: vn needs x y z (got 2 values)"},
        {std::string("f 1 2 3\n"), "t.obj:1: vertex index 1 is out of range (0 defined so far)"},
        {std::string(kTriangle) + "f 1 2 4\n", "t.obj:4: vertex index 4 is out of range (3 defined so far)"},
        {std::string(kTriangle) + "f 1 2 0\n", "t.obj:4: vertex index 0 is out of range (3 defined so far)"},
        {std::string(kTriangle) + "f -1 -2 -4\n",
         "t.obj:4: vertex index -4 is out of range (3 defined so far)"},
        {std::string(kTriangle) + "f 1 2 a\n", "t.obj:4: 'a' is not a vertex index"},
        {std::string(kTriangle) + "f 1 2\n", "t.obj:4: a face needs at least 3 corners (got 2)"},
        {std::string(kTriangle) + "f 1/2 2/1 3/1\n",
         "t.obj:4: texture coordinate index 2 is out of range (0 defined so far)"},
        {std::string(kTriangle) + "# no normals\nf 1//1 2//1 3//1\n",
         "t.obj:5: normal index 1 is out of range (0 defined so far)"},
        {std::string(kTriangle) + "bogus 1\n", "t.obj:4: unknown statement 'bogus'"},
        {"# only a comment\n", "t.obj: no faces"},
        {"v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", "t.obj: every face has zero area"},
        // The limit here is two triangles: the second quad would make four.
        {std::string(kTriangle) + "v 1 1 0\nf 1 2 4 3\nf 1 2 4 3\n",
         "t.obj:6: too many faces (the limit is 2 triangles)"},
    };
    ObjLimits limits;
    // The limit counts triangles and not faces: a quad takes two, so the first quad fills it
    // exactly and is still accepted.
    limits.maxTriangles = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        LogCapture log;
        // A fault gives a null mesh together with the message, so a caller can tell it from a mesh
        // that is merely small.
        EXPECT_EQ(ParseObj(c.text, "t.obj", error, limits), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST(MeshObj, AGoodFileGivesTurnedAroundTrianglesWithColoursAndCoordinates) {
    // With four vertices defined, -4 to -1 name vertices 1 to 4 in order. Only the first two
    // vertices carry a colour.
    const std::string text = "# a quad in the xy plane facing +z (right-handed)\n"
                             "o quad\n"
                             "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 1 0\nv 0 1 0\n"
                             "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                             "vn 0 0 1\n"
                             "s off\n"
                             "f -4/1/1 -3/2/1 -2/3/1 -1/4/1\n";
    std::string error;
    MeshPtr mesh = ParseObj(text, "quad.obj", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->TriangleCount(), 2);
    // Corners are not shared between the two triangles, so 2 * 3 vertices come out of the four in
    // the file.
    ASSERT_EQ(mesh->VertexCount(), 6);
    // z turned around: the quad faces -z (the default camera), and so does its winding.
    const auto& p = mesh->Positions();
    const auto& t = mesh->Triangles();
    for (int i = 0; i < 2; ++i) {
        const Vec3 n =
            glm::cross(p[static_cast<std::size_t>(t[3 * i + 1])] - p[static_cast<std::size_t>(t[3 * i])],
                       p[static_cast<std::size_t>(t[3 * i + 2])] - p[static_cast<std::size_t>(t[3 * i])]);
        // Mirroring z alone would leave the winding as it was, so the corner order is swapped too.
        // The first triangle runs (0, 0), (1, 1), (1, 0), and its cross product has z = 1 * 0 - 1
        // * 1 = -1.
        EXPECT_LT(n.z, 0.0f);
    }
    for (const Vec3& n : mesh->Normals())
        EXPECT_EQ(n, Vec3(0, 0, -1));
    EXPECT_EQ(mesh->Colors()[0], Rgba(1, 0, 0, 1)); // the first corner is vertex 1
    EXPECT_EQ(mesh->Colors()[1], Rgba(1, 1, 1, 1)); // the turned winding: vertex 3, no colour given
    EXPECT_EQ(mesh->Colors()[2], Rgba(0, 1, 0, 1));
    EXPECT_EQ(mesh->UVs()[0], Vec2(0, 0));
}

TEST(MeshObj, ZeroAreaFacesAreSkippedWithOneWarning) {
    LogCapture log;
    std::string error;
    MeshPtr mesh = ParseObj(std::string(kTriangle) + "v 2 0 0\nf 1 2 3\nf 1 2 4\nf 2 2 3\n", "d.obj", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->TriangleCount(), 1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"d.obj:6: 2 zero-area triangles skipped"});
}

TEST(MeshObj, FilesAreReadAndTheirFaultsLogged) {
    const std::string path = ::testing::TempDir() + "mesh_obj_test.obj";
    {
        // The stream closes at the end of this block, so the text is on disk before the file is
        // loaded.
        std::ofstream out(path);
        out << kTriangle << "f 1 2 3\n";
    }
    std::string error;
    EXPECT_NE(LoadObjFile(path, error), nullptr);
    {
        std::ofstream out(path);
        // Opening the file again empties it, so this text replaces the good one.
        out << kTriangle << "f 1 2 9\n";
    }
    LogCapture log;
    EXPECT_EQ(LoadObjFile(path, error), nullptr);
    // The messages start with the full path as it was passed in.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{path + ":4: vertex index 9 is out of range (3 defined so far)"});
    EXPECT_EQ(LoadObjFile(path + ".missing", error), nullptr);
    // A file that cannot be opened has no line to name, so the message holds the path alone.
    EXPECT_EQ(error, path + ".missing: cannot be read");
    std::remove(path.c_str());
}

TEST(MeshObj, TheShippedModelLoads) {
    std::string error;
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    MeshPtr mesh = LoadObjFile(TOLVANE_DATA_DIR "/models/ship.obj", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_GT(mesh->TriangleCount(), 20);
}
