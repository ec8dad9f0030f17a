// The link check of the layers: every symbol a layer's library leaves
// undefined must be defined in its own layer, in a layer below, or outside
// the program (the device, the kits, the system); a call into a higher layer
// is an error. The symbols come from `nm -g -P` listings of the libraries.
#pragma once
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layerlinks {

struct LayerSymbols {
    std::string name;
    std::set<std::string> defined;
    // undefined symbol -> the object file of the library that needs it
    std::map<std::string, std::string> undefined;
};

// Reads an `nm -g -P` listing of one static library: "lib.a[obj.o]:" lines
// name the object file, "symbol TYPE [value size]" lines its symbols.
LayerSymbols ReadListing(const std::string& layerName, std::istream& listing);

struct UpwardCall {
    std::string layer;       // the lower layer that calls
    std::string objectFile;  // where the call is
    std::string symbol;      // what it calls (mangled)
    std::string target;      // the higher layer that defines it
};

// A lower layer allowed to call a higher one: the edges of the include
// allow-list, which go into subsystems not yet split along the layers.
using AllowedCall = std::pair<std::string, std::string>;

// layers: bottom first.
std::vector<UpwardCall> FindUpwardCalls(const std::vector<LayerSymbols>& layers,
                                        const std::set<AllowedCall>& allowed);

// The symbol in readable form, the mangled name when it cannot be demangled.
std::string Demangled(const std::string& symbol);

}  // namespace layerlinks
