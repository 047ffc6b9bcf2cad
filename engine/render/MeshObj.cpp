/*
 * Reads OBJ text line by line into vertex, normal and texture coordinate lists and turns each face
 * into mesh triangles as it is met. LoadObjFile checks and reads the file, ParseObj sets up a
 * Parser, and Run feeds it one line at a time, with Line choosing the handler for the statement.
 * The caller's error string is also the parser's state: handlers report through Fail, and Run
 * stops as soon as the string is no longer empty. Faces resolve their indices against the lists as
 * they stand, so data must come before the faces that use it.
 */
#include "engine/render/MeshObj.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

// Holds 0-based indices as resolved by Index; Triangle takes a negative t or n as absent.
struct Corner {
    int v = -1, t = -1, n = -1;
};

// Also drops a trailing carriage return, because Run splits on the newline alone and would leave
// it on lines that end in CR LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits on spaces and tabs, into a reused vector.
void Split(std::string_view s, std::vector<std::string_view>& out) {
    // The tokens are views into the text being parsed and hold no copies, so they last no longer
    // than that text.
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        // When just blanks remain, j equals i and no empty token is stored.
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
}

// The whole token must be used up, so "1.5x" fails. from_chars ignores the locale, takes no
// leading plus sign and accepts "inf" and "nan", which isfinite then rejects.
bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// "3.0" fails because parsing stops at the point, and a value too large for int fails through the
// error code.
bool ParseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Serves for a single text: the lists, the line count and the mesh build up and are not reset. It
// keeps references to source, error and limits, which must outlive it, and error must be empty
// before Run.
class Parser {
public:
    Parser(const std::string& source, std::string& error, const ObjLimits& limits)
        : m_source(source), m_error(error), m_limits(limits) {}

    MeshPtr Run(std::string_view text) {
        std::size_t pos = 0;
        // The bound includes text.size(), so an empty text, or one that ends in a newline, yields
        // a last empty line, which Line ignores.
        while (pos <= text.size() && m_error.empty()) {
            const std::size_t nl = text.find('\n', pos);
            const std::string_view line =
                text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
            ++m_line;
            Line(line);
            if (nl == std::string_view::npos)
                break;
            pos = nl + 1;
        }
        if (!m_error.empty())
            return nullptr;
        // A read without faults can still leave nothing to draw. This message has no line number,
        // as the fault belongs to the whole text.
        if (m_mesh->TriangleCount() == 0) {
            m_error =
                m_source + ": " + (m_degenerate > 0 ? "every face has zero area" : std::string("no faces"));
            return nullptr;
        }
        if (m_degenerate > 0)
            Log::Warning(m_source + ":" + std::to_string(m_firstDegenerateLine) + ": " +
                         std::to_string(m_degenerate) + " zero-area triangle" +
                         (m_degenerate == 1 ? "" : "s") + " skipped");
        return m_mesh;
    }

private:
    // Keeps the first fault; a later one would otherwise hide the cause.
    void Fail(const std::string& fault) {
        if (m_error.empty())
            m_error = m_source + ":" + std::to_string(m_line) + ": " + fault;
    }

    // A comment may start anywhere in the line, so it is cut before trimming. The return on an
    // empty line guarantees that m_tokens[0] exists. Line and point elements (l, p) are skipped
    // like the grouping statements.
    void Line(std::string_view line) {
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty())
            return;
        Split(line, m_tokens);
        const std::string_view key = m_tokens[0];
        if (key == "v")
            Vertex();
        else if (key == "vt")
            Coordinates(m_uvs, 2, "vt");
        else if (key == "vn")
            Coordinates(m_normals, 3, "vn");
        else if (key == "f")
            Face();
        else if (key == "o" || key == "g" || key == "s" || key == "usemtl" || key == "mtllib" || key == "l" ||
                 key == "p")
            return;
        else
            Fail("unknown statement '" + std::string(key) + "'");
    }

    // Reads count tokens starting at first. The caller has already checked that they exist and
    // that out has room for them.
    bool Numbers(std::size_t first, std::size_t count, float* out, const char* what) {
        for (std::size_t i = 0; i < count; ++i)
            if (!ParseFloat(m_tokens[first + i], out[i])) {
                Fail(std::string("'") + std::string(m_tokens[first + i]) + "' is not a number (in " + what +
                     ")");
                return false;
            }
        return true;
    }

    // The number of values decides the layout: 3 is x y z, 4 adds w, 6 is x y z r g b, and 7 has w
    // before the colour. Five values fit none of these and are refused.
    void Vertex() {
        const std::size_t n = m_tokens.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 7) {
            Fail("v needs x y z, optionally w, optionally r g b (got " + std::to_string(n) + " values)");
            return;
        }
        if (static_cast<int>(m_positions.size()) >= m_limits.maxVertices) {
            Fail("too many vertices (the limit is " + std::to_string(m_limits.maxVertices) + ")");
            return;
        }
        float f[7] = {};
        if (!Numbers(1, n, f, "v"))
            return;
        // w has to be a valid number but is not used further.
        m_positions.push_back({f[0], f[1], -f[2]});
        Rgba color = Colors::White;
        if (n >= 6) {
            // With seven values f[3] is w, so the colour starts at f[4]; with six it starts at
            // f[3].
            const std::size_t c = n == 7 ? 4 : 3;
            color = Rgba(f[c], f[c + 1], f[c + 2], 1.0f);
        }
        // Pushed for each vertex, coloured or not, so that one index fits both m_positions and
        // m_colors.
        m_colors.push_back(color);
    }

    // Serves vt with two or three values, of which the third is checked and dropped, and vn with
    // exactly three. Normals get the same z flip as positions, or they would point the wrong way
    // on the flipped model.
    void Coordinates(std::vector<Vec3>& out, std::size_t needed, const char* what) {
        const std::size_t n = m_tokens.size() - 1;
        if (n < needed || n > 3) {
            Fail(std::string(what) + " needs " + (needed == 2 ? "u v" : "x y z") + " (got " +
                 std::to_string(n) + " values)");
            return;
        }
        if (static_cast<int>(out.size()) >= m_limits.maxVertices) {
            Fail(std::string("too many ") + what + " statements (the limit is " +
                 std::to_string(m_limits.maxVertices) + ")");
            return;
        }
        float f[3] = {};
        if (!Numbers(1, n, f, what))
            return;
        out.push_back(needed == 3 ? Vec3(f[0], f[1], -f[2]) : Vec3(f[0], f[1], 0.0f));
    }

    // One index of a corner, resolved to 0-based; false (and a fault) when out of range.
    bool Index(std::string_view s, int count, const char* what, int& out) {
        int i = 0;
        if (!ParseInt(s, i)) {
            Fail("'" + std::string(s) + "' is not a " + what + " index");
            return false;
        }
        // With 5 entries defined, 2 becomes 1, -1 becomes 4 and -5 becomes 0, while -6 becomes -1
        // and is refused. Zero is refused by itself, since 5 + 0 would already be past the end.
        const int resolved = i > 0 ? i - 1 : count + i;
        if (i == 0 || resolved < 0 || resolved >= count) {
            Fail(std::string(what) + " index " + std::to_string(i) + " is out of range (" +
                 std::to_string(count) + " defined so far)");
            return false;
        }
        out = resolved;
        return true;
    }

    // Splits at up to two slashes: "7//3" has vertex 7, an empty texture part that is skipped, and
    // normal 3. Anything after a third slash stays in the normal part and fails there as not a
    // number.
    bool ParseCorner(std::string_view tok, Corner& c) {
        const std::size_t s1 = tok.find('/');
        const std::string_view vs = tok.substr(0, s1);
        if (!Index(vs, static_cast<int>(m_positions.size()), "vertex", c.v))
            return false;
        if (s1 == std::string_view::npos)
            return true;
        const std::size_t s2 = tok.find('/', s1 + 1);
        const std::string_view ts =
            tok.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
        if (!ts.empty() && !Index(ts, static_cast<int>(m_uvs.size()), "texture coordinate", c.t))
            return false;
        if (s2 == std::string_view::npos)
            return true;
        const std::string_view ns = tok.substr(s2 + 1);
        return ns.empty() || Index(ns, static_cast<int>(m_normals.size()), "normal", c.n);
    }

    void Face() {
        const std::size_t n = m_tokens.size() - 1;
        if (n < 3) {
            Fail("a face needs at least 3 corners (got " + std::to_string(n) + ")");
            return;
        }
        // A face of n corners adds at most n - 2 triangles. The test comes before any corner is
        // parsed, and the sum is done in long long so that it cannot overflow an int.
        if (m_mesh->TriangleCount() + static_cast<long long>(n) - 2 > m_limits.maxTriangles) {
            Fail("too many faces (the limit is " + std::to_string(m_limits.maxTriangles) + " triangles)");
            return;
        }
        m_corners.resize(n);
        // All corners are resolved before the first triangle is added, so a bad index leaves no
        // part of its face in the mesh.
        for (std::size_t i = 0; i < n; ++i)
            if (!ParseCorner(m_tokens[i + 1], m_corners[i]))
                return;
        // A face of five corners becomes (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (std::size_t i = 1; i + 1 < n; ++i)
            Triangle(m_corners[0], m_corners[i], m_corners[i + 1]);
    }

    void Triangle(const Corner& a, const Corner& b, const Corner& c) {
        // z was turned around, so the winding turns too: a, c, b.
        const Corner* cs[3] = {&a, &c, &b};
        // The cross product takes its edges in the turned order, c before b, so the flat normal
        // agrees with the winding written to the mesh.
        const Vec3 pa = m_positions[static_cast<std::size_t>(a.v)];
        const Vec3 face = glm::cross(m_positions[static_cast<std::size_t>(c.v)] - pa,
                                     m_positions[static_cast<std::size_t>(b.v)] - pa);
        const float len = glm::length(face);
        // Written as a negated comparison so that a NaN length is caught too; an overflow to
        // infinity is caught by the second test. Dividing by such a length would spoil the normal.
        if (!(len > 1e-12f) || !std::isfinite(len)) {
            // The old count is zero just for the first skipped triangle, whose line the warning
            // names.
            if (m_degenerate++ == 0)
                m_firstDegenerateLine = m_line;
            return;
        }
        const Vec3 flat = face / len;
        int idx[3];
        for (int i = 0; i < 3; ++i) {
            const Corner& k = *cs[i];
            const Vec3 n = k.n >= 0 ? m_normals[static_cast<std::size_t>(k.n)] : flat;
            const float nl = glm::length(n);
            const Vec2 uv = k.t >= 0 ? Vec2(m_uvs[static_cast<std::size_t>(k.t)]) : Vec2(0.0f);
            // Normals from the file may have any length, so they are scaled to one; a zero normal
            // cannot be scaled and gives way to the flat one.
            idx[i] = m_mesh->AddVertex(m_positions[static_cast<std::size_t>(k.v)], nl > 0.0f ? n / nl : flat,
                                       m_colors[static_cast<std::size_t>(k.v)], uv);
        }
        m_mesh->AddTriangle(idx[0], idx[1], idx[2]);
    }

    const std::string& m_source;
    std::string& m_error;
    const ObjLimits& m_limits;
    // Exists from construction on, so Name can be called before Run. After a fault Run returns
    // null instead of this partly filled mesh.
    MeshPtr m_mesh = std::make_shared<Mesh>();
    std::vector<Vec3> m_positions, m_normals, m_uvs;
    std::vector<Rgba> m_colors;
    std::vector<std::string_view> m_tokens;
    std::vector<Corner> m_corners;
    int m_line = 0;
    int m_degenerate = 0;
    int m_firstDegenerateLine = 0;

public:
    void Name(const std::string& name) { m_mesh->SetName(name); }
};

} // namespace

MeshPtr ParseObj(std::string_view text, const std::string& source, std::string& error,
                 const ObjLimits& limits) {
    // The parser takes a non-empty error as a fault of its own, so text left from an earlier call
    // would end Run before the first line.
    error.clear();
    Parser parser(source, error, limits);
    parser.Name(source);
    return parser.Run(text);
}

MeshPtr LoadObjFile(const std::string& path, std::string& error, const ObjLimits& limits) {
    error.clear();
    // Opened at the end so that tellg gives the size, and a file over the limit is refused before
    // it is read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot be read";
    } else if (static_cast<long long>(in.tellg()) > limits.maxFileBytes) {
        error = path + ": larger than " + std::to_string(limits.maxFileBytes) + " bytes";
    } else {
        // The stream still stands at the end after the size check; without the seek nothing would
        // be read.
        in.seekg(0);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // OBJ is plain text, so a zero byte marks a binary file, and one short message replaces a
        // puzzling parse fault.
        if (s.find('\0') != std::string::npos)
            error = path + ": not a text file";
        else if (MeshPtr mesh = ParseObj(s, path, error, limits))
            return mesh;
    }
    // Success has already returned, so each path that arrives here has set error.
    Log::Error(error);
    return nullptr;
}

} // namespace Engine
