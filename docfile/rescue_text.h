// Rescue of the text of damaged documents while the rescue setting is on:
// paragraphs appended to a text file in the user's documents folder, and
// fields turned into placeholder text.
#pragma once

struct NativeFileState;
struct Paragraph;

// The file the rescued text goes to.
extern const char kRescueFileName[];
void RescueParagraphText(NativeFileState* file, Paragraph* paragraph);
