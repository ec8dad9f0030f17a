// Translation of the host's strftime-style date and time formats into the
// device's format pictures ("dd.MM.yyyy") and time conventions.
#pragma once
#include <string>

// The format with %x, %D, %F, %T, %R and %r spelled out; expand gives the
// format of %x and %r.
std::string ExpandDateTimeFormat(const std::string& format, const char* dateFormat, const char* ampmFormat);
// The device picture of a date format; false for a directive it cannot show.
bool DatePicture(const std::string& format, std::string* picture);
// A long date picture in the order of a short one.
std::string LongDatePicture(const std::string& shortPicture);

struct TimeConventions {
    bool twentyFourHour;
    bool hourLeadingZero;
    std::string separator;
};
// false when the format names no hour.
bool ReadTimeConventions(const std::string& format, TimeConventions* conventions);
