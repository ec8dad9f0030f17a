// The words of a MyThes meaning line as a thesaurus offers them: MyThes marks
// a word's relation or register in parentheses after it ("blessed (similar
// term)", "Bank (Oberbegriff)"), which would otherwise be shown and put into
// the text with the word.
#pragma once
#include <string>

// The word without its trailing marks; empty for an antonym, which is no
// synonym, and for a word that is nothing but marks.
std::string MythesSynonym(const std::string& word);
