// Interim service: the fields of the application record used so far, until the shell is built.
#include "shell/app_record.h"

AppRecord* TheAppRecord() {
    static AppRecord record{};
    return &record;
}
