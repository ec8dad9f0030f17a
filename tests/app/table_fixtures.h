// Documents with tables that several whole-program tests open.
#pragma once
#include <string>
#include <vector>

// A table of three rows of three cells (1800 twips wide, without lines)
// after a paragraph of text.
inline constexpr char kThreeByThreeTableRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before the table\\par\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl one\\cell two\\cell three\\cell\\row\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl four\\cell five\\cell six\\cell\\row\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl seven\\cell eight\\cell nine\\cell\\row\n"
    "\\pard After the table\\par}";

// The right edges (\cellx) of the first row of a table written as RTF.
inline std::vector<int> FirstRowEdges(const std::string& rtf) {
    std::vector<int> edges;
    const size_t end = rtf.find("\\row");
    for (size_t at = rtf.find("\\cellx"); at < end; at = rtf.find("\\cellx", at + 1))
        edges.push_back(std::stoi(rtf.substr(at + 6)));
    return edges;
}
