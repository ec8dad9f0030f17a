// The extensions read from the settings: one to three letters, else the default.
#include "base/settings/default_extensions.h"
#include "base/settings/profile_store.h"
#include "tests/formatdialogs/format_dialog_fixture.h"

namespace {

using DefaultExtensions = FormatDialogs;

// The document and template extensions get the same stored text in each round, so both are held to
// the same rule but to different defaults.
TEST_F(DefaultExtensions, OnlyOneToThreeLettersAreTakenFromTheSettings) {
    struct Case {
        const char* stored;
        const char* taken;
    };
    // Longer text is cut before it is judged: "ABCD" gives "abc", while "ab*d" fails because the
    // star is among the first three characters. Capitals become small letters, and a letter
    // outside ASCII is refused.
    const Case cases[] = {
        {"DOC", "doc"},  {"w", "w"},     {"ABCD", "abc"},   {"", "qwd"},    {"*", "qwd"},
        {"a*", "qwd"},   {"../", "qwd"}, {"q;d", "qwd"},    {"d o", "qwd"}, {"12", "qwd"},
        {"ab*d", "qwd"}, {"\\x", "qwd"}, {"qw\xe4", "qwd"},
    };
    for (const Case& c : cases) {
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDocumentExtension),
                         c.stored);
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyTemplateExtension),
                         c.stored);
        LoadDefaultExtensions();
        EXPECT_STREQ(DocumentExtension(), c.taken) << c.stored;
        // A refused text shows as "qwd" in the table, which for templates means their own default,
        // "qwv".
        EXPECT_STREQ(TemplateExtension(), std::string(c.taken) == "qwd" ? "qwv" : c.taken) << c.stored;
    }
    // Null takes the stored texts out again, so that later tests start from the defaults.
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDocumentExtension), nullptr);
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyTemplateExtension), nullptr);
    LoadDefaultExtensions();
    EXPECT_STREQ(DocumentExtension(), "qwd");
}

}  // namespace
