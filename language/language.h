// What the lower subsystems call in the language services. Code below them
// includes this header only, never their inner headers.
#pragma once

// Reading the regional settings loads and releases the language table; RTF
// names the languages of text by the identifiers it gives them; search format
// descriptions word the language that is not proofed.
#include "language/language_table.h"
// The document information writes the date of the last change.
#include "language/date_formatting.h"
// The formatter hyphenates the word that crosses the end of a row.
#include "language/char_language.h"
#include "language/hyphenation.h"
// The painter finds word ends and spelling marks for its waves.
#include "language/spell_marks.h"
// Typing hands word delimiters to the corrections and text modules.
#include "language/typing_expansion.h"
// Shut-down frees the words ignored while typing, writes the changed text
// modules and closes the spelling checkers, which writes the words added to the user dictionaries.
#include "language/reform_classification.h"
#include "language/spell_checker.h"
#include "language/typing_correction.h"
// A relayout of a whole document has its text checked again; the view's idle
// steps check the text in the background and input makes them wait.
#include "language/background_spelling.h"
#include "language/spelling_requests.h"
// A context menu on a misspelt word selects it and offers its spelling
// entries, whose commands the command table runs.
#include "language/marked_words.h"
#include "language/popupmenu/reform_choice_dialog.h"
#include "language/popupmenu/spelling_menu.h"
// The Spelling command runs the interactive check.
#include "language/spelling_check.h"
// The thesaurus, word dictionary, user dictionary and text modules commands run their dialogs.
#include "language/dialogs/thesaurus_dialog.h"
#include "language/dialogs/user_dictionary_editor.h"
#include "language/dialogs/word_dictionary_dialog.h"
#include "language/textmodules/text_modules_dialog.h"
// The list-template dialogs read the texts of their list entries as the look-up dialogs do.
#include "language/dialogs/lookup_dialog_items.h"
// Date fields write their time by their picture in the language of the text.
#include "language/date_formatting.h"
