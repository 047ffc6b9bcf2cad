// Typing rules, key management and the static facade, on stores in memory.

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

enum class Kind { Int, Float, String };

// Stores one value of the given kind under "k". The values differ from the defaults used when
// reading, so a hit cannot be mistaken for a miss.
void Write(PrefsStore& s, Kind kind) {
    switch (kind) {
    case Kind::Int:
        s.SetInt("k", 7);
        break;
    case Kind::Float:
        s.SetFloat("k", 2.5f);
        break;
    case Kind::String:
        s.SetString("k", "seven");
        break;
    }
}

struct TypingCase {
    Kind written;
    Kind read;
};

class PrefsTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PrefsTyping, ReadWithTheWrittenTypeOnly) {
    // A new store for each pair, so no value is left over from another case.
    PrefsStore s;
    Write(s, GetParam().written);
    const bool same = GetParam().written == GetParam().read;
    switch (GetParam().read) {
    case Kind::Int:
        // No conversion takes place: an int 7 read as a float gives the default -1, not 7.
        EXPECT_EQ(s.GetInt("k", -1), same ? 7 : -1);
        break;
    case Kind::Float:
        EXPECT_EQ(s.GetFloat("k", -1.0f), same ? 2.5f : -1.0f);
        break;
    case Kind::String:
        EXPECT_EQ(s.GetString("k", "def"), same ? "seven" : "def");
        break;
    }
    // A read with the wrong type leaves the key and its value in place.
    EXPECT_TRUE(s.HasKey("k"));
}

// Three written kinds times three read kinds make nine cases, of which three match.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, PrefsTyping,
    ::testing::Values(TypingCase{Kind::Int, Kind::Int}, TypingCase{Kind::Int, Kind::Float},
                      TypingCase{Kind::Int, Kind::String}, TypingCase{Kind::Float, Kind::Int},
                      TypingCase{Kind::Float, Kind::Float}, TypingCase{Kind::Float, Kind::String},
                      TypingCase{Kind::String, Kind::Int}, TypingCase{Kind::String, Kind::Float},
                      TypingCase{Kind::String, Kind::String}));

TEST(PrefsStore, AbsentKeysGiveTheDefault) {
    PrefsStore s;
    EXPECT_EQ(s.GetInt("none"), 0);
    EXPECT_EQ(s.GetInt("none", 5), 5);
    EXPECT_EQ(s.GetFloat("none"), 0.0f);
    EXPECT_EQ(s.GetString("none"), "");
    EXPECT_EQ(s.GetString("none", "x"), "x");
    EXPECT_FALSE(s.HasKey("none"));
}

TEST(PrefsStore, AWriteReplacesValueAndType) {
    PrefsStore s;
    s.SetInt("k", 1);
    s.SetString("k", "one");
    // A key holds one value whatever its type, so the text has replaced the int and has not joined
    // it.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "one");
    s.SetFloat("k", 0.25f);
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
    EXPECT_EQ(s.GetFloat("k"), 0.25f);
}

TEST(PrefsStore, DeleteKeyAndDeleteAll) {
    PrefsStore s;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    s.DeleteKey("missing");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    s.SetInt("c", 3);
    EXPECT_EQ(s.GetInt("c"), 3);
    // Commit succeeds without a file behind the store; IsPersistent is what tells the two kinds
    // apart.
    EXPECT_TRUE(s.Commit());
    EXPECT_FALSE(s.IsPersistent());
}

TEST(Prefs, WorksWithoutAnInstalledStore) {
    // No store is installed, so the facade falls back to one in memory.
    Prefs::SetInt("facade.loose", 4);
    EXPECT_EQ(Prefs::GetInt("facade.loose"), 4);
    Prefs::Save();
    // The fallback keeps its values between calls, so the test takes its key out again.
    Prefs::DeleteKey("facade.loose");
    EXPECT_FALSE(Prefs::HasKey("facade.loose"));
}

TEST(Prefs, ScopeInstallsAndRestores) {
    PrefsStore outer, inner;
    // Declared after the stores, so the scope ends before the store it refers to is destroyed.
    Prefs::Scope a(outer);
    Prefs::SetString("who", "outer");
    {
        Prefs::Scope b(inner);
        EXPECT_EQ(&Prefs::Current(), &inner);
        // Lookups do not fall through to the outer store.
        EXPECT_FALSE(Prefs::HasKey("who"));
        Prefs::SetString("who", "inner");
    }
    EXPECT_EQ(&Prefs::Current(), &outer);
    EXPECT_EQ(Prefs::GetString("who"), "outer");
    // Leaving the scope changes which store is current, not what the inner one holds.
    EXPECT_EQ(inner.GetString("who"), "inner");
}

TEST(Prefs, ADestroyedStoreIsUninstalled) {
    auto store = std::make_unique<PrefsStore>();
    // Passes a plain pointer; the unique_ptr remains the owner.
    Prefs::Install(store.get());
    Prefs::SetInt("short.lived", 1);
    // Destroying the store has to take it out of the facade, or the next call would use freed
    // memory.
    store.reset();
    EXPECT_FALSE(Prefs::HasKey("short.lived"));
    Prefs::SetInt("after", 2); // reaches the memory store, not freed memory
    EXPECT_EQ(Prefs::GetInt("after"), 2);
    // Empties the fallback store so that later tests do not find this key.
    Prefs::DeleteAll();
}

} // namespace
