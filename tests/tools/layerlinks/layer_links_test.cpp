/*
 * Checks how symbol listings of libraries become sets of defined and undefined symbols per layer,
 * and how references to symbols of layers later in the list are found. The listings are short
 * texts that ReadListing parses through a string stream; FindUpwardCalls then gets the layers in
 * order, lowest first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "layer_links.h"

namespace layerlinks {
namespace {

LayerSymbols Layer(const std::string& name, const std::string& listing) {
    std::istringstream in(listing);
    return ReadListing(name, in);
}

TEST(LayerLinks, ReadsTheObjectFilesAndSymbolsOfAListing) {
    LayerSymbols layer = Layer("base", "libqwk_base.a[paths.cpp.o]:\n_Z4Joinv T 10 20\n_Z4Openv U\n"
                                       "_ZN1A1fEv W 0 4\n\nlibqwk_base.a[open.cpp.o]:\n_Z4Openv T 0 8\n"
                                       "_Z6memcpy U         \n_Z4Lostv U\n");
    EXPECT_EQ(layer.defined, (std::set<std::string>{"_Z4Joinv", "_ZN1A1fEv", "_Z4Openv"}));
    // Defined by another object file of the same library: not missing.
    EXPECT_EQ(layer.undefined.count("_Z4Openv"), 0u);
    EXPECT_EQ(layer.undefined.at("_Z4Lostv"), "open.cpp.o");
    EXPECT_EQ(layer.undefined.at("_Z6memcpy"), "open.cpp.o");
}

TEST(LayerLinks, OnlyCallsIntoAHigherClosedLayerAreReported) {
    // The position in this vector is the layer's height. The use of _Z3Docv by views points down
    // and _Z4Hostv is defined in none of the layers, so neither is reported.
    const std::vector<LayerSymbols> layers = {
        Layer("base", "l[a.o]:\n_Z4Basev T 0 1\n_Z4Viewv U\n_Z4Svcsv U\n_Z6Inlinev W 0 1\n_Z4Hostv U\n"),
        Layer("document", "l[d.o]:\n_Z4Basev U\n_Z3Docv T 0 1\n_Z4Viewv U\n"),
        Layer("views", "l[v.o]:\n_Z4Viewv T 0 1\n_Z3Docv U\n_Z6Inlinev W 0 1\n"),
        Layer("services", "l[s.o]:\n_Z4Svcsv T 0 1\n_Z4Viewv U\n"),
    };
    // Each pair is an allowed edge, from caller to target. It drops base's use of _Z4Svcsv, which
    // leaves the two uses of _Z4Viewv.
    const auto calls = FindUpwardCalls(layers, {{"base", "services"}, {"views", "services"}});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].layer, "base");
    EXPECT_EQ(calls[0].objectFile, "a.o");
    EXPECT_EQ(calls[0].symbol, "_Z4Viewv");
    EXPECT_EQ(calls[0].target, "views");
    EXPECT_EQ(calls[1].layer, "document");
    EXPECT_EQ(calls[1].target, "views");
    // Without the allowed edge, base's call into the services is reported as well.
    EXPECT_EQ(FindUpwardCalls(layers, {{"views", "services"}}).size(), 3u);
    EXPECT_EQ(Demangled("_Z4Viewv"), "View()");
    EXPECT_EQ(Demangled("not_mangled"), "not_mangled");
}

}  // namespace
}  // namespace layerlinks
