// A field-by-field comparison of two documents, for the tests of saving and
// reading them again.
#pragma once
#include <string>

struct Document;

// Empty when equal; else a description of the first difference. With
// compatible set, what the older file form does not hold is not compared.
std::string CompareDocuments(Document* saved, Document* loaded, bool compatible = false);
