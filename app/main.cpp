// qwk32: the word processor's entry point.
#include <cstdio>

int main() {
    std::puts("qwk32: the program's services are being built; there is no main window yet.");
    return 0;
}
