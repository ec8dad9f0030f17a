// What python3-dbf, a second implementation, reads of a dBASE table.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool HavePythonDbf() { return system("/usr/bin/python3 -c 'import dbf' >/dev/null 2>&1") == 0; }

// The table's fields as python3-dbf names them ("name C(20);price N(9,2)"),
// or its error.
inline std::string DbfStructureByPython(const std::string& hostPath) {
    const std::string command = "/usr/bin/python3 -W ignore -c \"import dbf; t = dbf.Table('" + hostPath +
                                "'); t.open(); print(';'.join(t.structure()))\" 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}
