/*
 * Gives the prefs tests a private directory to work in, plain byte access to files, and a SQLite
 * connection that bypasses the store under test. A test puts its store file inside a TempDir, lets
 * the store write it, and then looks at the result from outside or prepares a damaged file
 * beforehand. The TempDir has to outlive the stores and connections that use it, so it is declared
 * first.
 */
#pragma once
// Temporary directories and a second SQLite connection for the prefs tests.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace PrefsTest {

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in this buffer, so the string has to be writable
        // and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken rights away from the directory, which would block its removal. The
        // error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A missing file gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // function returns.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A plain connection to a store file, to see what another process would see.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        // Creates the file if it is absent, which lets tests build foreign databases with it.
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
    }
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        // Runs several statements separated by semicolons and stops at the first that fails.
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
    }
    // First column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // Copied at once because SQLite's text lasts only until the next step; NULL becomes an
            // empty string.
            out.emplace_back(t ? t : "");
        }
        // Ends the statement's read, so a later query sees what was committed in the meantime.
        sqlite3_finalize(st);
        return out;
    }
    int RowCount() { return std::stoi(Column("SELECT count(*) FROM prefs").at(0)); }

private:
    sqlite3* m_db = nullptr;
};

} // namespace PrefsTest
