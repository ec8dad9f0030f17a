// layerlinks [--open LAYER]... LAYER=LISTING...
// Checks the nm listings of the layers' libraries, bottom layer first, and
// fails on every call from a layer into a higher one.
#include <cstring>
#include <fstream>
#include <iostream>

#include "layer_links.h"

int main(int argc, char** argv) {
    std::vector<layerlinks::LayerSymbols> layers;
    std::set<std::string> openLayers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--open") == 0 && i + 1 < argc) {
            openLayers.insert(argv[++i]);
            continue;
        }
        const char* equals = std::strchr(argv[i], '=');
        if (!equals) {
            std::cerr << "layerlinks: expected LAYER=LISTING, got " << argv[i] << "\n";
            return 2;
        }
        std::ifstream listing(equals + 1);
        if (!listing) {
            std::cerr << "layerlinks: cannot read " << (equals + 1) << "\n";
            return 2;
        }
        layers.push_back(layerlinks::ReadListing(std::string(argv[i], static_cast<size_t>(equals - argv[i])), listing));
    }
    const auto calls = layerlinks::FindUpwardCalls(layers, openLayers);
    for (const auto& call : calls) {
        std::cerr << "layer " << call.layer << " (" << call.objectFile << ") calls "
                  << layerlinks::Demangled(call.symbol) << " of the higher layer " << call.target << "\n";
    }
    if (!calls.empty()) {
        std::cerr << "layerlinks: " << calls.size()
                  << " calls from lower layers into higher ones: reach them through a hook table\n";
        return 1;
    }
    return 0;
}
