// GetLocaleInfoW over the host's locale, opened with newlocale so that the
// process locale is never touched. Items the host leaves unset (the C locale,
// or conventions Linux does not record) take the answers of a U.S. English
// device.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "wince/api/codepage.h"
#include "wince/api/error.h"
#include "wince/api/locale.h"
#include "wince/api/locale_testing.h"
#include "wince/kernel/locale_pictures.h"

namespace {

// When not empty, this name outranks QWK_LOCALE and the host's own locale variables.
std::string locale_override;

// The default must be plain ASCII, because GetLocaleInfoW widens it byte by byte.
struct ItemInfo {
    LCTYPE type;
    int category;  // the host category that answers it
    const char* deviceDefault;
};

// A type that is not listed is refused with ERROR_INVALID_FLAGS. LOCALE_IDIGITS and LOCALE_ILZERO
// have no case in HostValue, so they get the default whatever the host's locale is.
constexpr ItemInfo kItems[] = {
    {LOCALE_SLANGUAGE, LC_IDENTIFICATION, "English (United States)"},
    {LOCALE_ICOUNTRY, LC_TELEPHONE, "1"},
    {LOCALE_SLIST, LC_NUMERIC, ","},
    {LOCALE_IMEASURE, LC_MEASUREMENT, "1"},
    {LOCALE_SDECIMAL, LC_NUMERIC, "."},
    {LOCALE_STHOUSAND, LC_NUMERIC, ","},
    {LOCALE_IDIGITS, LC_NUMERIC, "2"},
    {LOCALE_ILZERO, LC_NUMERIC, "1"},
    {LOCALE_SCURRENCY, LC_MONETARY, "$"},
    {LOCALE_ICURRDIGITS, LC_MONETARY, "2"},
    {LOCALE_ICURRENCY, LC_MONETARY, "0"},
    {LOCALE_STIME, LC_TIME, ":"},
    {LOCALE_SSHORTDATE, LC_TIME, "M/d/yy"},
    {LOCALE_SLONGDATE, LC_TIME, "dddd, MMMM dd, yyyy"},
    {LOCALE_ITIME, LC_TIME, "0"},
    {LOCALE_ITLZERO, LC_TIME, "0"},
    {LOCALE_S1159, LC_TIME, "AM"},
    {LOCALE_S2359, LC_TIME, "PM"},
};

const ItemInfo* FindItem(LCTYPE type) {
    for (const ItemInfo& item : kItems) {
        if (item.type == type) return &item;
    }
    return nullptr;
}

// The host locale of the environment, of QWK_LOCALE or of the test setter;
// 0 when it is not installed. Kept open while the variables that choose it
// stay the same.
locale_t HostLocale() {
    // The cache owns the locale and frees it once the key changes, so callers must neither free it
    // nor keep it past the next call.
    static locale_t cached = static_cast<locale_t>(nullptr);
    static std::string cached_key;
    static bool opened = false;
    std::string name = locale_override;
    const char* variable = std::getenv("QWK_LOCALE");
    if (name.empty() && variable != nullptr) name = variable;
    // The key joins the chosen name and the value of each variable that newlocale may consult. The
    // line breaks keep neighbouring values apart, so that moving a value from one variable to the
    // next changes the key.
    std::string key = name;
    for (const char* choice : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MEASUREMENT", "LC_TELEPHONE",
                               "LC_IDENTIFICATION", "LANG", "LOCPATH"}) {
        const char* value = std::getenv(choice);
        key += '\n';
        key += value != nullptr ? value : "";
    }
    // A failed newlocale is remembered too: opened is kept apart from cached, so a locale that is
    // not installed is not tried again until the key changes.
    if (opened && key == cached_key) return cached;
    if (cached != static_cast<locale_t>(nullptr)) freelocale(cached);
    // With an empty name newlocale reads the LC_ variables and LANG itself; a given name applies
    // to all categories.
    cached = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    cached_key = key;
    opened = true;
    return cached;
}

// A plain category carries no conventions of a real country, so the device default answers
// instead. The test is made for each category: with LC_TIME set to a German locale and LC_NUMERIC
// to "C.UTF-8", dates follow the host and numbers the device.
bool IsPlainCategory(locale_t host, int category) {
    const char* name = nl_langinfo_l(_NL_LOCALE_NAME(category), host);
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

std::string Info(nl_item item, locale_t host) { return nl_langinfo_l(item, host); }

// A one-byte numeric item of the host; -1 when unset (CHAR_MAX).
int SmallNumber(nl_item item, locale_t host) {
    // These items are a raw byte, not text. Read as unsigned, 2 stays 2, and CHAR_MAX lands above
    // 9 whether char is signed or not.
    const auto value = static_cast<unsigned char>(nl_langinfo_l(item, host)[0]);
    return value > 9 ? -1 : value;
}

bool TimeItem(LCTYPE type, locale_t host, std::string* value) {
    // T_FMT may be a composite such as "%T", in which no hour directive can be found. Expanded to
    // "%H:%M:%S" it yields "1" for LOCALE_ITIME, "1" for LOCALE_ITLZERO and ":" for LOCALE_STIME.
    const std::string format =
        ExpandDateTimeFormat(Info(T_FMT, host), nl_langinfo_l(D_FMT, host), nl_langinfo_l(T_FMT_AMPM, host));
    TimeConventions conventions;
    if (!ReadTimeConventions(format, &conventions)) return false;
    if (type == LOCALE_ITIME)
        *value = conventions.twentyFourHour ? "1" : "0";
    else if (type == LOCALE_ITLZERO)
        *value = conventions.hourLeadingZero ? "1" : "0";
    else
        *value = conventions.separator;
    // Only the separator can be empty here, when nothing stands between the hour and the next
    // field; the default then answers.
    return !value->empty();
}

bool ShortDatePicture(locale_t host, std::string* picture) {
    const std::string format =
        ExpandDateTimeFormat(Info(D_FMT, host), nl_langinfo_l(D_FMT, host), nl_langinfo_l(T_FMT_AMPM, host));
    return DatePicture(format, picture);
}

// The host's answer in its own code set; false when it has none.
bool HostValue(const ItemInfo& item, locale_t host, std::string* value) {
    if (IsPlainCategory(host, item.category)) return false;
    switch (item.type) {
        case LOCALE_SLANGUAGE: {
            *value = Info(_NL_IDENTIFICATION_LANGUAGE, host);
            const std::string territory = Info(_NL_IDENTIFICATION_TERRITORY, host);
            // "German" and "Germany" give "German (Germany)"; without a territory the language
            // stands alone.
            if (!value->empty() && !territory.empty()) *value += " (" + territory + ")";
            return !value->empty();
        }
        case LOCALE_ICOUNTRY:
            *value = Info(_NL_TELEPHONE_INT_PREFIX, host);
            return !value->empty() && value->find_first_not_of("0123456789") == std::string::npos;
        // The host has no list separator, so it is derived: where the comma is the decimal sign, a
        // semicolon keeps "1,5;2,5" readable as two numbers.
        case LOCALE_SLIST:
            *value = Info(RADIXCHAR, host) == "," ? ";" : ",";
            return true;
        case LOCALE_IMEASURE: {
            const int system = SmallNumber(_NL_MEASUREMENT_MEASUREMENT, host);
            // The host counts 1 for metric and 2 for U.S. measures, the device 0 for metric and 1
            // for U.S.
            if (system != 1 && system != 2) return false;
            *value = system == 2 ? "1" : "0";
            return true;
        }
        case LOCALE_SDECIMAL:
            *value = Info(RADIXCHAR, host);
            return !value->empty();
        case LOCALE_STHOUSAND:
            *value = Info(THOUSEP, host);
            return !value->empty();
        case LOCALE_SCURRENCY:
            *value = Info(CURRENCY_SYMBOL, host);
            return !value->empty();
        case LOCALE_ICURRDIGITS: {
            const int digits = SmallNumber(FRAC_DIGITS, host);
            if (digits < 0) return false;
            *value = std::to_string(digits);
            return true;
        }
        case LOCALE_ICURRENCY: {
            const int precedes = SmallNumber(P_CS_PRECEDES, host);
            const int spaced = SmallNumber(P_SEP_BY_SPACE, host);
            // Both parts are needed for one number: a symbol after the amount (1) with a space (2)
            // gives 3. P_SEP_BY_SPACE may also be 2, which counts as spaced like 1.
            if (precedes < 0 || spaced < 0) return false;
            // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
            *value = std::to_string((precedes ? 0 : 1) + (spaced ? 2 : 0));
            return true;
        }
        case LOCALE_STIME:
        case LOCALE_ITIME:
        case LOCALE_ITLZERO:
            return TimeItem(item.type, host, value);
        // An empty string is a valid answer here and for LOCALE_S2359: locales with a 24-hour
        // clock often have no such marks, and must not be given "AM" and "PM".
        case LOCALE_S1159:
            *value = Info(AM_STR, host);
            return true;
        case LOCALE_S2359:
            *value = Info(PM_STR, host);
            return true;
        case LOCALE_SSHORTDATE:
            return ShortDatePicture(host, value);
        case LOCALE_SLONGDATE: {
            std::string shortPicture;
            // The long date is derived from the field order of the short one, so it fails whenever
            // that has no picture.
            if (!ShortDatePicture(host, &shortPicture)) return false;
            *value = LongDatePicture(shortPicture);
            return true;
        }
        default:
            return false;
    }
}

// Host text in its code set as UTF-16.
bool HostToWide(const std::string& text, locale_t host, std::u16string* wide) {
    wide->clear();
    // Must come before the conversion, where a length of 0 means failure.
    if (text.empty()) return true;
    const char* codeset = nl_langinfo_l(CODESET, host);
    if (std::strcmp(codeset, "UTF-8") == 0) {
        // The first call only measures; the second must fill exactly that many units.
        const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        if (n <= 0) return false;
        wide->resize(static_cast<size_t>(n));
        return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide->data(), n) == n;
    }
    // Naming the byte order keeps iconv from writing a byte order mark and matches the loop below,
    // which takes the low byte first.
    iconv_t converter = iconv_open("UTF-16LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    std::string input = text;
    // Four bytes for each input byte leave room for a surrogate pair even if every character took
    // a single byte.
    std::string output(text.size() * 4 + 4, '\0');
    char* in = input.data();
    char* out = output.data();
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    const bool ok = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(converter);
    if (!ok) return false;
    const size_t bytes = output.size() - outLeft;
    // The bytes AC 20 become 0x20AC, the euro sign.
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        *wide += static_cast<char16_t>(static_cast<unsigned char>(output[i]) |
                                       (static_cast<unsigned char>(output[i + 1]) << 8));
    }
    return true;
}

}  // namespace

// Null clears the override. The next query sees the change, since the name is part of the key in
// HostLocale.
void SetDeviceLocaleName(const char* name) { locale_override = name != nullptr ? name : ""; }

// Returns the length in UTF-16 units with the closing zero, so "AM" gives 3, and 0 on failure. A
// size of 0 asks for the length alone.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size) {
    if (size < 0 || (size > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The flag is dropped before the lookup, so it does not change the answer.
    const ItemInfo* item = FindItem(type & ~LCTYPE{LOCALE_NOUSEROVERRIDE});
    if (item == nullptr) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    std::u16string value;
    bool answered = false;
    if (locale_t host = HostLocale()) {
        std::string text;
        // Both steps must succeed; text that cannot be converted is replaced by the default as a
        // whole.
        answered = HostValue(*item, host, &text) && HostToWide(text, host, &value);
    }
    if (!answered) value.assign(item->deviceDefault, item->deviceDefault + std::strlen(item->deviceDefault));
    const int needed = static_cast<int>(value.size()) + 1;
    if (size == 0) return needed;
    // Checked before the copy, so a buffer that is too small is left untouched.
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    value.copy(data, value.size());
    data[value.size()] = 0;
    return needed;
}
