// Flows with given paragraph texts and views bound to them, for tests of
// the code that walks and edits paragraph chains.
#pragma once
#include <initializer_list>
#include <string>

#include "document/model/document_view.h"
#include "document/model/text_flow.h"

struct Document;
struct Paragraph;

// A flow of the kind whose text paragraphs hold the texts, before its final
// paragraph; each paragraph is one line record, as if laid out.
TextFlow* MakeTextFlow(Document* document, uint16_t kind, std::initializer_list<std::string> texts,
                       void* owner = nullptr);
// The paragraph at place i of the flow's chain.
Paragraph* NthParagraph(TextFlow* flow, int i);
std::string ParagraphText(const Paragraph* paragraph);
// A view of the document on the flow with a text tool and a caret at the start.
DocumentView MakeView(Document* document, TextFlow* flow);
TextPosition PositionIn(Paragraph* paragraph, uint16_t offset);
