/*
 * Finds the symbols a layer needs that only higher layers define. ReadListing sorts the symbols of
 * one nm listing into defined and needed ones, and FindUpwardCalls matches them across the layers,
 * a layer's rank being its index in the vector. Names stay mangled for the matching; Demangled
 * makes them readable for messages.
 */
#include "layer_links.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace layerlinks {

LayerSymbols ReadListing(const std::string& layerName, std::istream& listing) {
    LayerSymbols layer{layerName, {}, {}};
    std::string objectFile;
    for (std::string line; std::getline(listing, line);) {
        if (line.empty()) continue;
        if (line.back() == ':') {
            // In "lib.a[obj.o]:" the bracket is at 5 of 13 characters, so 13 - 5 - 3 = 5
            // characters are taken: "obj.o".
            const size_t open = line.rfind('[');
            objectFile = open == std::string::npos ? line.substr(0, line.size() - 1)
                                                   : line.substr(open + 1, line.size() - open - 3);
            continue;
        }
        std::istringstream words(line);
        std::string symbol, type;
        if (!(words >> symbol >> type) || type.size() != 1) continue;
        if (type == "U") {
            // emplace keeps the first object file that needs the symbol, so a layer reports each
            // symbol once.
            layer.undefined.emplace(symbol, objectFile);
        } else {
            layer.defined.insert(symbol);
        }
    }
    // A symbol one object file defines is not missing from the library.
    for (const std::string& symbol : layer.defined) layer.undefined.erase(symbol);
    return layer;
}

std::vector<UpwardCall> FindUpwardCalls(const std::vector<LayerSymbols>& layers,
                                        const std::set<AllowedCall>& allowed) {
    // The lowest layer that defines each symbol: inline and template code may
    // be defined in several.
    std::map<std::string, size_t> definedIn;
    // Going from the top down lets the lower rank overwrite: a symbol defined in layers 1 and 3
    // ends up with 1.
    for (size_t rank = layers.size(); rank-- > 0;) {
        for (const std::string& symbol : layers[rank].defined) definedIn[symbol] = rank;
    }
    std::vector<UpwardCall> calls;
    for (size_t rank = 0; rank < layers.size(); ++rank) {
        for (const auto& [symbol, objectFile] : layers[rank].undefined) {
            auto found = definedIn.find(symbol);
            // A symbol found in no layer comes from outside the program.
            if (found == definedIn.end() || found->second <= rank) continue;
            const std::string& target = layers[found->second].name;
            if (allowed.count({layers[rank].name, target})) continue;
            calls.push_back({layers[rank].name, objectFile, symbol, target});
        }
    }
    return calls;
}

std::string Demangled(const std::string& symbol) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : symbol;
}

}  // namespace layerlinks
