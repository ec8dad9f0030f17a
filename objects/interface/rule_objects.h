// Horizontal rules: inline objects that span the line they stand on, made at
// the cursor with the program's default line and edited in their dialog.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct RuleObject;

constexpr uint8_t kRuleShaded = 0x02;
constexpr uint8_t kRuleLeft = 0, kRuleRight = 1, kRuleCentred = 2;
// The second colour of a new rule's shaded look.
constexpr uint16_t kRuleShadowColour = 14;
constexpr int32_t kUndoTypeInlineObject = 48;

// A new rule from the line at the view's cursor: as wide as that line, as
// thick as the default line, in its colour, shaded, centred at 100 percent.
// It stands on no page yet. NULL without memory.
RuleObject* NewRuleObject(Document* document, DocumentView* view);
// Command 6018: inserts the rule (a new one when NULL) at the cursor as one
// undo step; a rule that cannot be inserted is destroyed. 1, or 0.
int InsertRuleCommand(DocumentView* view, DocObject* rule);
// The rule's dialog; 1 when the user confirmed and the rule took the values.
// Records no undo step: the caller does.
int RuleDialog(Document* document, DocumentView* view, DocObject* rule);
