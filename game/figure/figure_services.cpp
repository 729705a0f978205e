/*
 * Holds the single set of services that the figure code reads; install replaces it whole, and the
 * fallback instances are looked up anew on each call.
 */
#include "game/figure/figure_services.hpp"

#include "game/assets/asset_cache.hpp"
#include "game/character/game_manager.hpp"

namespace pt {

namespace {

FigureServices& installed() {
    static FigureServices services;
    return services;
}

}  // namespace

const FigureServices& FigureServices::get() {
    return installed();
}

void FigureServices::install(const FigureServices& services) {
    installed() = services;
}

AssetCache* FigureServices::art_cache() const {
    return assets ? assets : AssetCache::instance();
}

GameManager* FigureServices::manager() const {
    return game ? game : GameManager::instance();
}

}  // namespace pt
