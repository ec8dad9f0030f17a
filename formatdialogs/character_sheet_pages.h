// The character format sheet and its pages: font and attributes, position,
// hyperlink and style. The pages edit the sheet's working copies of the
// caller's format and style; the sheet gives them back on confirmation.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/formats/char_formats.h"
#include "formatdialogs/character_sample.h"

class CharacterFormatSheet;

// Page flags of the sheet.
constexpr uint32_t kCharacterFontPage = 0x01;
constexpr uint32_t kCharacterPositionPage = 0x02;
constexpr uint32_t kCharacterHyperlinkPage = 0x04;
constexpr uint32_t kCharacterStylePage = 0x08;
constexpr uint32_t kCharacterStyleMode = 0x10;

// The sample item of the font and position pages.
constexpr int kCharacterSampleItem = 39;

class CharacterSheetPage : public PageObject {
public:
    CharacterSheetPage();
    void SetUp(CharacterFormatSheet* owner);
    FieldRecord* Record(int32_t index) { return &fieldTable[index]; }
    // The page's window once it exists, else NULL.
    HWND PageWindow() const;
    // Style mode: every field may be left empty, which reads back as not set.
    void AllowEmptyFields();
    void MarkAllForRefresh();
    // The page read into the working format, and the sample drawn again.
    void UpdateSample();
    // Fills the page again from the working records and shows it.
    void Refill();

    CharacterFormatSheet* sheet;
    Document* document;
    CharFormat* format;
    CharStyle* style;
    uint32_t flags;
};

class CharacterFontPage : public CharacterSheetPage {
public:
    CharacterFontPage();
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RefillSizeList();
    // The font name from the document's entry of the working format's font.
    void TakeFontName();

    char fontName[kFontNameSize];
    int32_t internFont;  // set for the reading after confirmation
    char** languages;
    int32_t languageCount;

private:
    LRESULT OnCommand(int id, int code);
    int CheckSize();
};

class CharacterPositionPage : public CharacterSheetPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowAmountFields(int enable);
    void OnPositionClicked();
};

class CharacterHyperlinkPage : public CharacterSheetPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RefillTargets();
    void ChooseFile();
};

class CharacterStylePage : public CharacterSheetPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    char** styleNames = nullptr;  // the names the based-on list offers
    int32_t styleNameCount = 0;

private:
    void EnableRelativeSize(int enable);
    void OnBasedOnChosen();
    void OnRelativeSizeTyped();
    void OnRelativeSizeClicked();
    void ShowKeyUse();
};

class CharacterFormatSheet : public TabbedDialogObject {
public:
    CharacterFormatSheet(Document* document, CharFormat* format, CharStyle* style, int32_t styleIndex, uint32_t flags);
    ~CharacterFormatSheet() override;
    int Create() override;
    int Commit() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void FontName(char* buffer, int32_t size) const;
    void UpdateRelativeSize();
    // index >= 0: the working format becomes that style's; percent > 0 scales the size.
    void ApplyBasedOn(int32_t index, int32_t percent);
    int32_t RelativePercent() const;
    void Reset();
    int HasPage(uint32_t page) const { return (flags & page) != 0; }
    // The size of the style's own format, or the format's size.
    void TakeBaseSize();

    Document* document;
    CharFormat* callerFormat;
    CharStyle* callerStyle;
    int32_t styleIndex;
    uint32_t flags;
    CharFormat format;
    CharStyle style;
    int32_t baseSize;
    char sample[kSampleTextSize];
    int result;
    CharacterFontPage fontPage;
    CharacterPositionPage positionPage;
    CharacterHyperlinkPage hyperlinkPage;
    CharacterStylePage stylePage;
};
