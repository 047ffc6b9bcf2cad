/*
 * Implements the event list, the request builder and the pointer to the installed SDK. Listener
 * lists are guarded by each event's own mutex, while the SDK pointer has no lock. Install only
 * stores the pointer: it neither takes ownership nor deletes the SDK it replaces.
 */
#include "platform/AdSdk.h"

namespace Tolvane::Platform {

namespace {
AdSdk*& Installed() {
    static AdSdk* sdk = nullptr;
    return sdk;
}
} // namespace

void AdEvent::AddListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_listeners.push_back(std::move(listener));
}

void AdEvent::Invoke() const {
    // The lock covers only the copy: a listener that calls AddListener on this event would
    // otherwise block on a mutex its own thread holds. One added during the call first runs at the
    // next Invoke.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        listeners = m_listeners;
    }
    for (const auto& l : listeners)
        if (l)
            l();
}

std::size_t AdEvent::ListenerCount() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_listeners.size();
}

std::string AdRequest::Extra(const std::string& key) const {
    // With duplicate keys the first one added wins, as AddExtra appends without checking.
    for (const auto& [k, v] : extras)
        if (k == key)
            return v;
    return {};
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
    m_request.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
    m_request.childDirectedTagged = true;
    m_request.childDirected = childDirected;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::AddTestDevice(std::string deviceId) {
    m_request.testDevices.push_back(std::move(deviceId));
    return *this;
}

AdSdk* AdSdk::Current() {
    return Installed();
}

void AdSdk::Install(AdSdk* sdk) {
    Installed() = sdk;
}

} // namespace Tolvane::Platform
