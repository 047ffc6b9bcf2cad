/*
 * Builds links as plain strings without opening them; ShareText embeds the web link, and
 * PostIntentLink can then wrap that text.
 */
#include "ads/ShareLinks.h"

#include "engine/app/Application.h"

namespace Tolvane::ShareLibrary {

using Engine::Application;

std::string MarketLink(const std::string& identifier) {
    return "market://details?id=" + Application::EscapeURL(identifier) + "/";
}

std::string StoreWebLink(const std::string& identifier) {
    return "https://play.google.com/store/apps/details?id=" + Application::EscapeURL(identifier);
}

std::string ShareText(const std::string& identifier, const std::string& productName) {
    return "Download " + productName + " Today!\n" + StoreWebLink(identifier);
}

std::string PostIntentLink(const std::string& text) {
    // Escaping covers the store link inside the text too, so its "?" and "=" are not read as part
    // of this link's query.
    return "https://twitter.com/intent/tweet?text=" + Application::EscapeURL(text);
}

} // namespace Tolvane::ShareLibrary
