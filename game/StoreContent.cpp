/*
 * Loads the product catalog from a file into the game content, handing over either a catalog
 * without errors or just its error messages.
 */
#include "game/GameContent.h"

namespace Tolvane {

bool LoadStoreContent(const std::string& productFile, GameContent& content,
                      std::vector<std::string>& errors) {
    auto catalog = std::make_shared<ProductCatalog>(LoadProductCatalog(productFile));
    if (!catalog->Ok()) {
        errors.insert(errors.end(), catalog->errors.begin(), catalog->errors.end());
        return false;
    }
    content.products = std::move(catalog);
    return true;
}

} // namespace Tolvane
