/*
 * Forwards reads, writes and saves to whichever store is current, looked up anew at each call, so
 * installing or forgetting a store takes effect from the next one. Types, defaults and the
 * tracking of changes are left to PrefsStore.
 */
#include "engine/prefs/Prefs.h"

namespace Engine {

namespace {
// Built on first use and shared from then on. Values written here can be read again while no store
// is installed, but Install() copies none of them into the new one.
PrefsStore& MemoryStore() {
    static PrefsStore store;
    return store;
}
} // namespace

PrefsStore& Prefs::Current() {
    PrefsStore* store = CurrentInstance<PrefsStore>::Get();
    return store ? *store : MemoryStore();
}

void Prefs::Install(PrefsStore* store) {
    CurrentInstance<PrefsStore>::Push(store);
}

void Prefs::Forget(const PrefsStore* store) {
    CurrentInstance<PrefsStore>::RemoveAll(store);
}

Prefs::Scope::Scope(PrefsStore& store) : m_current(&store) {}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Current().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
bool Prefs::ReadString(std::string_view key, std::string& out) {
    return Current().ReadString(key, out);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Current().DeleteAll();
}
// Drops Commit()'s result; after a failed write the changes stay pending in the store.
void Prefs::Save() {
    Current().Commit();
}

} // namespace Engine
