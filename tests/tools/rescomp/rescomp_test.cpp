#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <fstream>

#include "resource_compiler.h"

namespace {

using Bytes = std::vector<uint8_t>;

ResourceSet Compile(const std::string& text, Language language = Language::English) {
    const CompileResult r = CompileResources({{"t.rc", text}}, language);
    EXPECT_TRUE(r.ok) << r.error;
    return r.resources;
}

Bytes Le16(uint32_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
Bytes Le32(uint32_t v) {
    Bytes b = Le16(v);
    Bytes h = Le16(v >> 16);
    b.insert(b.end(), h.begin(), h.end());
    return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Sz(const std::string& s) {
    Bytes b = Str(s);
    b.push_back(0);
    return b;
}
uint32_t At16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t At32(const Bytes& b, size_t at) { return At16(b, at) | (At16(b, at + 2) << 16); }

TEST(ResourceCompiler, TextsTakeTheirLanguageAndCodePage) {
    const char* src =
        "text 5 \"Save|Sichern\"\n"
        "text 6 \"Open\" de \"Öffnen\"\n"
        "text 7 \"tab\\there \\x80 \\\"q\\\" €\"\n";
    const ResourceSet en = Compile(src);
    const ResourceSet de = Compile(src, Language::German);
    EXPECT_EQ(en.at(11).at(5), Cat({Le16(12), Str("Save|Sichern")}));
    EXPECT_EQ(en.at(11).at(6), Cat({Le16(4), Str("Open")}));
    EXPECT_EQ(de.at(11).at(6), Cat({Le16(6), Str("\xD6"
                                                 "ffnen")}));
    EXPECT_EQ(en.at(11).at(7), Cat({Le16(16), Str("tab\there \x80 \"q\" \x80")}));
}

TEST(ResourceCompiler, TextListHasTagCountSizeDataAndOffsets) {
    const ResourceSet r = Compile("list 15011 { \"ab\" \"\" \"c\" de \"d\" }");
    EXPECT_EQ(r.at(6).at(15011),
              Cat({Le32(6), Le16(3), Le16(6), Sz("ab"), Sz(""), Sz("c"), Le32(0), Le32(3), Le32(4)}));
}

TEST(ResourceCompiler, DialogTemplateLayout) {
    const ResourceSet r = Compile(
        "dialog 100 { style 0x00C00000 rect 1 2 30 -4 caption \"Cap\" class \"K\"\n"
        "  item \"VLBUTTON\" id 1 rect 5 6 7 8 style 0x10010001 text \"OK\" extra { 9 8 }\n"
        "  item \"VLEDIT\" id 300 rect 0 0 1 1 }");
    const Bytes body = Cat({Le32(0x00C00000), {2, 0},         Le16(1),  Le16(2),      Le16(30), Le16(0xFFFC), Sz(""),
                            Sz("K"),          Sz("Cap"),      Le16(5),  Le16(6),      Le16(7),  Le16(8),      Le16(1),
                            Le32(0x10010001), Sz("VLBUTTON"), Sz("OK"), {2, 9, 8},    Le16(0),  Le16(0),      Le16(1),
                            Le16(1),          Le16(300),      Le32(0),  Sz("VLEDIT"), Sz(""),   {0}});
    EXPECT_EQ(r.at(7).at(100), Cat({Le16(7), Le16(static_cast<uint32_t>(body.size())), body}));
}

TEST(ResourceCompiler, FieldTableRecordsAndPoolOffsets) {
    const ResourceSet r = Compile(
        "fields 200 {\n"
        "  field type 1 id 10 buffer 8 text \"ab\"\n"
        "  field type 21 id 11 value -1 min 1 max 99 step 2 message 16142 flags 0x8\n"
        "  field type 5 id 12 list { \"x\" \"yz\" }\n"
        "  field type 34 id 13 columns { column 40 \"Name\" column 25 }\n"
        "}");
    const Bytes& t = r.at(1).at(200);
    ASSERT_GE(t.size(), 6u + 4 * 36);
    EXPECT_EQ(At16(t, 0), 1u);
    EXPECT_EQ(At16(t, 2), t.size() - 4);
    EXPECT_EQ(At16(t, 4), 4u);
    const Bytes block(t.begin() + 6, t.end());
    // Record 0: a text buffer of 8 bytes holding "ab"; decimals is its capacity.
    EXPECT_EQ(At16(block, 26), 8u);
    const uint32_t text = At32(block, 28);
    EXPECT_EQ(std::memcmp(&block[text], "ab\0\0\0\0\0\0", 8), 0);
    // Record 1: step and message in place of a text.
    EXPECT_EQ(At16(block, 36 + 16), 0xFFFFu);
    EXPECT_EQ(At16(block, 36 + 18), 1u);
    EXPECT_EQ(At16(block, 36 + 20), 99u);
    EXPECT_EQ(At16(block, 36 + 28), 2u);
    EXPECT_EQ(At16(block, 36 + 30), 16142u);
    EXPECT_EQ(At16(block, 36 + 4), 0x8u);
    // Record 2: a list from the table: flag 0x8000, count, 16-bit offset of text offsets.
    EXPECT_EQ(At16(block, 72 + 4), 0x8000u);
    EXPECT_EQ(At16(block, 72 + 8), 2u);
    const uint32_t list = At16(block, 72 + 18);
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[At32(block, list)]), "x");
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[At32(block, list + 4)]), "yz");
    // Record 3: column descriptors with inline text from byte 34.
    const uint32_t cols = At32(block, 108 + 18);
    const uint32_t c0 = At32(block, cols), c1 = At32(block, cols + 4);
    EXPECT_EQ(At32(block, c0), 3u);
    EXPECT_EQ(At32(block, c0 + 4), 40u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&block[c0 + 34]), "Name");
    EXPECT_EQ(At32(block, c1), 1u);
    EXPECT_EQ(At32(block, c1 + 4), 25u);
}

TEST(ResourceCompiler, MenuBlocksNest) {
    const ResourceSet r = Compile(
        "menu 900 { popup \"&File\" de \"&Datei\" { item 7701 \"&New\\tCtrl+N\" separator } item 5 \"X\" flags 0x9 }",
        Language::German);
    EXPECT_EQ(r.at(8).at(900),
              Cat({Le16(8), Le16(0), Le16(2), Le16(0), Le16(0x10), Sz("&Datei"), Sz(""), Le16(2), Le16(7701), Le16(0),
                   Sz("&New\tCtrl+N"), Sz(""), Le16(0), Le16(0x800), Le16(5), Le16(9), Sz("X"), Sz("")}));
}

TEST(ResourceCompiler, StripDefinitionLayout) {
    const ResourceSet r = Compile(
        "strip 2001 { dock 0x200 size 30 24\n"
        "  def command 7762 kind 0 resource 16400 gap 1 width 40 height 20\n"
        "  def command 5701 kind 3 count 4 state -1 style 0x20 slot 1 fieldwidth 7 minwidth 8 maxwidth 9 widthstep 10 "
        "}");
    EXPECT_EQ(r.at(13).at(2001),
              Cat({Le32(13), Le32(0x200), Le16(30),    Le16(24),        Le16(2),  Le16(7762), Le16(0), {0, 0, 1, 0},
                   Le16(0),  Le16(1),     Le16(16400), Le16(40),        Le16(20), Le16(0),    Le16(0), Le16(0),
                   Le16(0),  Le16(5701),  Le16(0x20),  {0, 3, 4, 0xFF}, Le16(1),  Le16(0),    Le16(0), Le16(0),
                   Le16(0),  Le16(7),     Le16(8),     Le16(9),         Le16(10)}));
}

TEST(ResourceCompiler, FileHasHeaderTypeTableAndIndexes) {
    const ResourceSet r = Compile("text 9 \"a\"\ntext 3 \"bc\"\nlist 4 { \"z\" }");
    Bytes file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(r, file, error));
    EXPECT_EQ(std::memcmp(&file[82], "jklm", 4), 0);
    const uint32_t table = At32(file, 88);
    EXPECT_EQ(static_cast<int16_t>(At16(file, table + 8 * 11 + 2)), 2);
    EXPECT_EQ(At16(file, table + 8 * 7 + 2), 0u);
    const uint32_t index = At32(file, table + 8 * 11 + 4);
    // Entries in number order: 3 then 9, each pointing at its data.
    EXPECT_EQ(At16(file, index + 8), 3u);
    EXPECT_EQ(At16(file, index + 14 + 8), 9u);
    const uint32_t data9 = At32(file, index + 14 + 10);
    EXPECT_EQ(Bytes(file.begin() + data9, file.begin() + data9 + 3), Cat({Le16(1), Str("a")}));
}

TEST(ResourceCompiler, SettingsTemplateIsAnEmptyStore) {
    const Bytes t = BuildSettingsTemplate();
    ASSERT_EQ(t.size(), 1506u);
    EXPECT_EQ(At16(t, 80), 0x1Au);
    EXPECT_EQ(std::memcmp(&t[82], "jklm", 4), 0);
    EXPECT_EQ(At16(t, 86), 0x100u);
    EXPECT_EQ(At16(t, 88), 0u);
    EXPECT_EQ(At32(t, 90), 98u);
    EXPECT_EQ(At32(t, 94), 0u);
}

TEST(ResourceCompiler, BadSourcesAreRefusedWithFileLineAndReason) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"text 1 \"a\"\n\ntext 1 \"b\"", "t.rc:3: text 1 is already defined at t.rc:1"},
        {"text 1 \"open", "t.rc:1: unterminated text"},
        {"\npicture 3 \"x\"", "t.rc:2: unknown statement 'picture'"},
        {"text 70000 \"x\"", "t.rc:1: resource number 70000 is outside 0..65535"},
        {"text 1 \"\xE2\x88\x9E\"", "t.rc:1: text holds a character outside code page 1252"},
        {"text 1 \"\\x00\"", "t.rc:1: a text cannot hold a zero byte"},
        {"list 2 {\n}", "t.rc:1: a list needs at least one item"},
        {"list 2 { \"a\"", "t.rc:1: missing '}' before the end of the file"},
        {"dialog 3 {\n item \"VLEDIT\" rect 0 0 1 1 }", "t.rc:2: item of class \"VLEDIT\" has no id"},
        {"dialog 3 { class \"ABCDEFGHIJKLMNOPQRST\" }", "t.rc:1: class name is 20 bytes long, at most 19 allowed"},
        {"dialog 3 { wobble 1 }", "t.rc:1: unknown dialog attribute 'wobble'"},
        {"fields 4 {\n field id 3 }", "t.rc:2: field without a type"},
        {"fields 4 { field type 2 text \"x\" }", "field type 2 holds step and message, not a text"},
        {"fields 4 { field type 1 step 3 }", "only number fields have step and message"},
        {"fields 4 { field type 1 buffer 2 text \"abc\" }", "text longer than its buffer"},
        {"fields 4 { field type 5 count 3 list { \"a\" } }", "count differs from the list's length"},
        {"fields 4 { field type 6 list { \"1\" } }", "field type 6 reads its list as numbers"},
        {"fields 4 { field type 1 text \"ab\" decimals 9 }", "decimals (the text capacity) is larger than the buffer"},
        {"menu 5 { item 1 \"a\" flags 0x10 }", "write 'popup'"},
        {"menu 5 { popup \"&File\" {\n item 1 \"&Open\"\n item 2 \"Save &As\"\n item 3 \"&Options\" } }",
         "t.rc:4: access key 'o' of '&Options' is taken by '&Open'"},
        {"strip 6 { def command 1 kind 6 }", "t.rc:1: unknown strip item kind 6"},
        {"strip 6 {\n def kind 1 }", "t.rc:2: a definition needs a command and a kind"},
    };
    for (const Case& c : cases) {
        const CompileResult r = CompileResources({{"t.rc", c.source}}, Language::English);
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.source << " gave: " << r.error;
    }
}

TEST(ResourceCompiler, AccessKeysAreCheckedPerMenuAndLanguage) {
    // "&&" is a plain ampersand; the same key in two different menus is fine;
    // the German texts are checked on their own.
    const char* source =
        "menu 5 { popup \"&Edit\" de \"&Bearbeiten\" { item 1 \"&Copy && paste\" de \"&Kopieren\"\n"
        " item 2 \"&Find\" de \"&Suchen\" } popup \"&View\" de \"&Ansicht\" { item 3 \"&Copy\" de \"&Suchen\" } }";
    EXPECT_TRUE(CompileResources({{"t.rc", source}}, Language::English).ok);
    EXPECT_TRUE(CompileResources({{"t.rc", source}}, Language::German).ok);
    const char* german =
        "menu 5 { popup \"&Edit\" de \"&Bearbeiten\" {\n item 1 \"&Undo\" de \"&Rückgängig\"\n"
        " item 2 \"R&edo\" de \"&Wiederholen\"\n item 3 \"&Repeat\" de \"&Wiederholen\" } }";
    EXPECT_TRUE(CompileResources({{"t.rc", german}}, Language::English).ok);
    const CompileResult r = CompileResources({{"t.rc", german}}, Language::German);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("access key 'w'"), std::string::npos) << r.error;
}

TEST(ResourceCompiler, DuplicateAcrossFilesNamesBothPlaces) {
    const CompileResult r = CompileResources({{"a.rc", "text 7 \"x\""}, {"b.rc", "\ntext 7 \"y\""}}, Language::English);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "b.rc:2: text 7 is already defined at a.rc:1");
    // The same number in another type is no clash.
    EXPECT_TRUE(CompileResources({{"a.rc", "text 7 \"x\" list 7 { \"y\" }"}}, Language::English).ok);
}

TEST(ResourceNames, HeaderNamesEveryNumberByKindAndFieldTablesShareTheirDialog) {
    const CompileResult r = CompileResources({{"a.rc",
                                               "text 9 kTextLater \"b\"\n"
                                               "text 3 kTextFirst \"a\"\n"
                                               "fields 40 kDialogSetup { field type 5 id 10 }\n"
                                               "icon 900 kIconProgram\n"},
                                              {"b.rc",
                                               "dialog 40 kDialogSetup { }\n"
                                               "list 3 kListChoices { \"x\" }\n"
                                               "menu 7 kMenuMain { item 1 \"a\" }\n"
                                               "strip 8 kStripTools { }\n"
                                               "bitmap 2 kBitmap2 text 11 kTextOther \"c\"\n"}},
                                             Language::English, true);
    ASSERT_TRUE(r.ok) << r.error;
    // Named pictures add nothing to the resource file: six types, no icons or bitmaps.
    EXPECT_EQ(r.resources.size(), 6u);
    EXPECT_EQ(BuildNamesHeader(r.names),
              "// The names of the program's resource numbers, written by the resource\n"
              "// compiler from resources/*.rc. Do not edit: name resources in the sources.\n"
              "#pragma once\n"
              "\n// Texts\n"
              "constexpr int kTextFirst = 3;\n"
              "constexpr int kTextLater = 9;\n"
              "constexpr int kTextOther = 11;\n"
              "\n// Text lists\n"
              "constexpr int kListChoices = 3;\n"
              "\n// Dialogs and their field tables\n"
              "constexpr int kDialogSetup = 40;\n"
              "\n// Menus\n"
              "constexpr int kMenuMain = 7;\n"
              "\n// Control strips\n"
              "constexpr int kStripTools = 8;\n"
              "\n// Icons (images/icons/N.png)\n"
              "constexpr int kIconProgram = 900;\n"
              "\n// Bitmaps (images/bitmaps/N.png)\n"
              "constexpr int kBitmap2 = 2;\n");
}

TEST(ResourceNames, BadOrMissingNamesAreRefused) {
    struct Case {
        const char* source;
        bool namesRequired;
        const char* expected;
    };
    const Case cases[] = {
        {"text 1 kTextA \"a\"\ntext 2 kTextA \"b\"", false, "t.rc:2: name kTextA is already used at t.rc:1"},
        {"dialog 4 kDialogA { }\nfields 4 kDialogB { }", false,
         "t.rc:2: fields 4 is named kDialogB, but its dialog is named kDialogA at t.rc:1"},
        {"text 1 kListA \"a\"", false, "name 'kListA' of text 1 must be kText followed by a capitalised word"},
        {"text 1 kTextlower \"a\"", false, "must be kText followed"},
        {"text 1 kText_Under \"a\"", false, "must be kText followed"},
        {"text 1 kText \"a\"", false, "must be kText followed"},
        {"text 1 TextPlain \"a\"", false, "must be kText followed"},
        {"menu 1 kMenu\u00c4 { }", false, "t.rc:1:"},
        {"text 1 \"unnamed\"", true, "t.rc:1: text 1 has no name"},
        {"icon 900 \"x\"", false, "t.rc:1: icon 900 has no name"},
        {"icon 900 kIconA\nicon 900 kIconB", false, "t.rc:2: icon 900 is already defined at t.rc:1"},
    };
    for (const Case& c : cases) {
        const CompileResult r = CompileResources({{"t.rc", c.source}}, Language::English, c.namesRequired);
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.source << " gave: " << r.error;
    }
    // Fixtures of tests may leave names out; the same number may name an icon and a text.
    EXPECT_TRUE(
        CompileResources({{"t.rc", "text 900 \"a\" icon 900 kIconA text 901 kText901 \"b\""}}, Language::English).ok);
}

TEST(ResourceNames, CommandsAreNamedByTheirTextOrAlone) {
    const CompileResult r = CompileResources({{"a.rc",
                                               "text 5611 kTextCommandSave \"Save\"\n"
                                               "command 5603 kCommandDocumentInfo\n"
                                               "text 7 kTextCommandsShown \"x\"\n"
                                               "text 8 kTextCommand2Up \"y\"\n"}},
                                             Language::English, true);
    ASSERT_TRUE(r.ok) << r.error;
    // The command's text stays a text of its number; a command alone adds no resource.
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources.at(11).count(5611), 1u);
    EXPECT_EQ(r.resources.at(11).count(5603), 0u);
    EXPECT_EQ(BuildNamesHeader(r.names),
              "// The names of the program's resource numbers, written by the resource\n"
              "// compiler from resources/*.rc. Do not edit: name resources in the sources.\n"
              "#pragma once\n"
              "\n// Texts\n"
              "constexpr int kTextCommandsShown = 7;\n"
              "constexpr int kTextCommand2Up = 8;\n"
              "constexpr int kTextCommandSave = 5611;\n"
              "\n// Commands\n"
              "constexpr int kCommand2Up = 8;\n"
              "constexpr int kCommandDocumentInfo = 5603;\n"
              "constexpr int kCommandSave = 5611;\n");

    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"text 1 kTextCommandSave \"a\"\ncommand 2 kCommandSave",
         "t.rc:2: name kCommandSave is already used at t.rc:1"},
        {"command 2 kCommandSave\ntext 1 kTextCommandSave \"a\"",
         "t.rc:2: name kCommandSave is already used at t.rc:1"},
        {"text 1 kTextCommandSave \"a\"\ncommand 1 kCommandKeep", "t.rc:2: command 1 is already defined at t.rc:1"},
        {"command 1 kCommandKeep\ntext 1 kTextCommandSave \"a\"", "t.rc:2: command 1 is already defined at t.rc:1"},
        {"command 5611", "t.rc:1: command 5611 has no name"},
        {"command 5611 kTextDocumentInfo", "name 'kTextDocumentInfo' of command 5611 must be kCommand followed"},
        {"command 5611 kCommandlower", "must be kCommand followed"},
    };
    for (const Case& c : cases) {
        const CompileResult bad = CompileResources({{"t.rc", c.source}}, Language::English);
        EXPECT_FALSE(bad.ok) << c.source;
        EXPECT_NE(bad.error.find(c.expected), std::string::npos) << c.source << " gave: " << bad.error;
    }
}

TEST(ResourceNames, EveryPictureIsNamedAndEveryNameHasItsPicture) {
    namespace fs = std::filesystem;
    // The pictures of the sources and those the build draws from the icon themes.
    const fs::path folder = fs::absolute("rescomp_images"), drawn = fs::absolute("rescomp_drawn");
    for (const fs::path& f : {folder, drawn}) {
        fs::remove_all(f);
        fs::create_directories(f / "icons");
    }
    std::ofstream(folder / "icons" / "900.png") << "png";
    std::ofstream(drawn / "icons" / "8010.png") << "png";
    const auto check = [&](const char* source, std::string& error) {
        const CompileResult r = CompileResources({{"t.rc", source}}, Language::English);
        EXPECT_TRUE(r.ok) << r.error;
        return CheckImageNames(r.names, {folder.string(), drawn.string()}, error);
    };
    std::string error;
    EXPECT_TRUE(check("icon 900 kIconProgram icon 8010 kIconCut", error)) << error;
    EXPECT_FALSE(check("icon 900 kIconProgram icon 8010 kIconCut bitmap 900 kBitmapProgram", error));
    EXPECT_NE(error.find("kBitmapProgram names "), std::string::npos) << error;
    EXPECT_FALSE(check("icon 8010 kIconCut", error));
    EXPECT_NE(error.find("900.png has no name: add 'icon 900 NAME'"), std::string::npos) << error;
    EXPECT_FALSE(check("icon 900 kIconProgram", error));
    EXPECT_NE(error.find("8010.png has no name: add 'icon 8010 NAME'"), std::string::npos) << error;
    for (const fs::path& f : {folder, drawn}) fs::remove_all(f);
}

}  // namespace
