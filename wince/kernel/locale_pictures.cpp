/*
 * Translates the host's strftime formats into device date pictures and time conventions. Composite
 * directives have to be expanded first, because DatePicture refuses them and ReadTimeConventions
 * passes over them. The long date picture is then chosen from the short one by its first field. No
 * state is kept between calls.
 */
#include "wince/kernel/locale_pictures.h"

#include <cstring>

namespace {

// Letters that mean a field in a device picture; literal ones are quoted.
bool IsPictureLetter(char c) { return c != 0 && std::strchr("dMyghHmst", c) != nullptr; }

// Keeps literal text from being read as fields: the "d" in "de" is written in quotes, while "e"
// goes in as it is.
void AppendLiteral(std::string* picture, char c) {
    if (c == '\'')
        *picture += "''";
    else if (IsPictureLetter(c))
        *picture += std::string("'") + c + "'";
    else
        *picture += c;
}

}  // namespace

// Makes a single pass: inserted text is not expanded again, so a format that names itself cannot
// loop.
std::string ExpandDateTimeFormat(const std::string& format, const char* dateFormat, const char* ampmFormat) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const char directive = format[++i];
        switch (directive) {
            case 'x':
                out += dateFormat;
                break;
            case 'r':
                out += ampmFormat;
                break;
            case 'D':
                out += "%m/%d/%y";
                break;
            case 'F':
                out += "%Y-%m-%d";
                break;
            case 'T':
                out += "%H:%M:%S";
                break;
            case 'R':
                out += "%H:%M";
                break;
            default:
                // Both characters are copied together, so in "%%T" the T is not taken for a
                // directive.
                out += '%';
                out += directive;
                break;
        }
    }
    return out;
}

// "%-d.%-m.%Y" gives "d.M.yyyy" and "%d/%m/%y" gives "dd/MM/yy". On false, picture may hold the
// part done so far and must not be used.
bool DatePicture(const std::string& format, std::string* picture) {
    picture->clear();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            AppendLiteral(picture, format[i]);
            continue;
        }
        bool unpadded = false;
        // Flags and the E/O modifiers change nothing the picture can show.
        while (i + 1 < format.size() && std::strchr("-_0^#EO", format[i + 1]) != nullptr) {
            if (format[i + 1] == '-') unpadded = true;
            ++i;
        }
        if (i + 1 >= format.size()) return false;
        switch (format[++i]) {
            case 'd':
                *picture += unpadded ? "d" : "dd";
                break;
            case 'e':
                *picture += "d";
                break;
            case 'm':
                *picture += unpadded ? "M" : "MM";
                break;
            case 'b':
            case 'h':
                *picture += "MMM";
                break;
            case 'B':
                *picture += "MMMM";
                break;
            case 'y':
                *picture += "yy";
                break;
            case 'Y':
                *picture += "yyyy";
                break;
            case 'a':
                *picture += "ddd";
                break;
            case 'A':
                *picture += "dddd";
                break;
            case '%':
                AppendLiteral(picture, '%');
                break;
            // A directive without a device counterpart, such as %j, fails the whole picture rather
            // than leaving a gap in it.
            default:
                return false;
        }
    }
    return !picture->empty();
}

// The first field letter outside quotes decides the order: "M/d/yyyy" gives "dddd, MMMM d, yyyy",
// and "dd.MM.yyyy", which has a dot, gives "dddd, d. MMMM yyyy".
std::string LongDatePicture(const std::string& shortPicture) {
    for (size_t i = 0; i < shortPicture.size(); ++i) {
        const char c = shortPicture[i];
        if (c == '\'') {
            // Jumps over quoted text, whose letters are not fields.
            const size_t close = shortPicture.find('\'', i + 1);
            if (close == std::string::npos) break;
            i = close;
            continue;
        }
        if (c == 'M') return "dddd, MMMM d, yyyy";
        if (c == 'y') return "yyyy MMMM d";
        if (c == 'd') {
            const bool dotted = shortPicture.find('.') != std::string::npos;
            return dotted ? "dddd, d. MMMM yyyy" : "dddd, d MMMM yyyy";
        }
    }
    // Reached when no field letter is found or a quote is left open.
    return "dddd, MMMM dd, yyyy";
}

// Reads the first hour directive only: "%-I:%M %p" gives a 12-hour clock, no leading zero and ":".
// On false, conventions is unchanged.
bool ReadTimeConventions(const std::string& format, TimeConventions* conventions) {
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        size_t at = i + 1;
        bool unpadded = false;
        while (at < format.size() && std::strchr("-_0^#EO", format[at]) != nullptr) {
            // "_" pads with a blank, so it rules out a leading zero just as "-" does.
            unpadded = unpadded || format[at] == '-' || format[at] == '_';
            ++at;
        }
        if (at >= format.size()) return false;
        const char directive = format[at];
        if (std::strchr("HIkl", directive) == nullptr) {
            // Resumes after the directive, so the second sign of "%%H" does not start a new one.
            i = at;
            continue;
        }
        conventions->twentyFourHour = directive == 'H' || directive == 'k';
        // %k and %l pad with a blank by themselves.
        conventions->hourLeadingZero = (directive == 'H' || directive == 'I') && !unpadded;
        // The separator is the literal text between the hour and the next field.
        const size_t next = format.find('%', at + 1);
        conventions->separator = format.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        return true;
    }
    return false;
}
