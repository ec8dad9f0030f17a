#include "shell/app_record.h"

AppRecord* TheAppRecord() {
    static AppRecord record{};
    return &record;
}
