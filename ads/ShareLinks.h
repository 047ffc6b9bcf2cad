#pragma once
// The links the share and rate buttons open, built from the application identifier and product
// name: the app market's details page (with the store's secure web page for desktops that cannot
// open the market's own scheme) and the social network's post composer with an escaped text.

#include <string>

namespace Tolvane::ShareLibrary {

// "market://details?id=" + identifier + "/"
std::string MarketLink(const std::string& identifier);
// The store's secure web page for the same app.
std::string StoreWebLink(const std::string& identifier);
// "Download " + product + " Today!\n" + the store's web page.
std::string ShareText(const std::string& identifier, const std::string& productName);
// The post intent (secure) with the whole text escaped as its "text" value.
std::string PostIntentLink(const std::string& text);

} // namespace Tolvane::ShareLibrary
