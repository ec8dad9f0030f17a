/*
 * Keeps the program's single set of option values, with their defaults.
 */
#include "editing/text/option_values.h"

OptionValues* TheOptionValues() {
    static OptionValues values = {8, 0, 2, 0, 1, 0, 0, 1, 0, 1, 0, 99, 1};
    return &values;
}
