// langtable: compiles the language table's source into "language.inf".
//   langtable SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "language_source.h"
#include "source_lexer.h"
#include "tools/common/replace_file.h"

// Returns 2 on a wrong argument count and 1 when reading, compiling or writing fails. The table is
// compiled in memory first, so a faulty source ends the run before OUTPUT is touched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: langtable SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through rdbuf leaves the state of the input stream alone, so this catches a file
    // that did not open.
    if (!in) {
        std::fprintf(stderr, "langtable: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = CompileLanguageTable(argv[1], text.str());
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    if (!ReplaceFile(argv[2], bytes)) {
        std::fprintf(stderr, "langtable: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
