// Documents with tables that several whole-program tests open.
#pragma once

// A table of three rows of three cells (1800 twips wide, without lines)
// after a paragraph of text.
inline constexpr char kThreeByThreeTableRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before the table\\par\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl one\\cell two\\cell three\\cell\\row\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl four\\cell five\\cell six\\cell\\row\n"
    "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\pard\\intbl seven\\cell eight\\cell nine\\cell\\row\n"
    "\\pard After the table\\par}";
