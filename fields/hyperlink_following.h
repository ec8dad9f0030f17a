// Following a hyperlink, and the commands that set, remove and follow the
// link of the selection. Only web (http, https) and mail (mailto) addresses
// reach the desktop's programs, each as one argument, after the user saw the
// whole address and agreed; other addresses open as documents of this
// program, and links never start programs.
#pragma once

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct HyperlinkEntry;
struct TextFlow;

// Which desktop program a link goes to.
constexpr int kLinkToBrowser = 0;
constexpr int kLinkToMail = 1;

// The confirmation and the desktop launch, replaced by tests.
struct LinkFollowHooks {
    // 1 when the user agrees to follow the link to the address shown whole.
    int (*confirm)(HWND owner, const char* address);
    // Hands the address to the browser or the mail program; 1 when started.
    int (*launch)(int program, const char* address);
};
void SetLinkFollowHooks(const LinkFollowHooks& hooks);
LinkFollowHooks DefaultLinkFollowHooks();

// 1 when followed or declined; 0 when the save question was cancelled or the
// anchor could not be gone to.
int FollowHyperlink(Document* document, DocumentView* view, const HyperlinkEntry* entry);
// Format > Hyperlink: the hyperlink page on the selection's format.
int EditHyperlink(TextFlow* flow, DocumentView* view);
// The selection's text carries the blank link.
int RemoveHyperlink(TextFlow* flow, DocumentView* view);
// Follows the link of the text at the cursor.
int FollowHyperlinkAtCursor(Document* document, DocumentView* view, TextFlow* flow);
