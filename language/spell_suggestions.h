// The candidate generator of the spelling suggestions: single edits of a
// word (capital first letter, transposition, insertion, deletion,
// replacement) that the dictionary holds exactly, one small step per call.
#pragma once

struct SpellingDictionary;

enum CandidateResult { kCandidateFound = 0, kCandidatesDone = 1, kCandidateNotYet = 10 };

int StartCandidates(SpellingDictionary* dictionary, const char* word, char* out);
int NextCandidate(SpellingDictionary* dictionary, char* out);
