// layerlinks [--allow LOWER=UPPER]... LAYER=LISTING...
// Checks the nm listings of the layers' libraries, bottom layer first, and
// fails on every call from a layer into a higher one that is not allowed.
#include <cstring>
#include <fstream>
#include <iostream>

#include "layer_links.h"

// Returns 0 when no forbidden call is found, 1 when there are some and 2 on a bad argument or an
// unreadable listing. The order of the LAYER arguments sets the ranks, while --allow pairs may
// stand anywhere, because the layers are compared after the whole command line is read.
int main(int argc, char** argv) {
    std::vector<layerlinks::LayerSymbols> layers;
    std::set<layerlinks::AllowedCall> allowed;
    for (int i = 1; i < argc; ++i) {
        // An --allow in last place has no pair to take; it is then read as a layer argument and
        // refused below for its missing '='.
        const bool allowing = std::strcmp(argv[i], "--allow") == 0 && i + 1 < argc;
        if (allowing) ++i;
        // The first '=' splits the argument, so a listing's path may contain another one.
        const char* equals = std::strchr(argv[i], '=');
        if (!equals) {
            std::cerr << "layerlinks: expected LAYER=LISTING or --allow LOWER=UPPER, got " << argv[i] << "\n";
            return 2;
        }
        const std::string left(argv[i], static_cast<size_t>(equals - argv[i]));
        if (allowing) {
            allowed.insert({left, equals + 1});
            continue;
        }
        std::ifstream listing(equals + 1);
        if (!listing) {
            std::cerr << "layerlinks: cannot read " << (equals + 1) << "\n";
            return 2;
        }
        layers.push_back(layerlinks::ReadListing(left, listing));
    }
    const auto calls = layerlinks::FindUpwardCalls(layers, allowed);
    for (const auto& call : calls) {
        std::cerr << "layer " << call.layer << " (" << call.objectFile << ") calls "
                  << layerlinks::Demangled(call.symbol) << " of the higher layer " << call.target << "\n";
    }
    if (!calls.empty()) {
        std::cerr << "layerlinks: " << calls.size()
                  << " calls from lower layers into higher ones: reach them through a hook table, or list an edge into a subsystem not yet split "
                     "in tests/layering/upward_edges.txt\n";
        return 1;
    }
    return 0;
}
