// Small question banks written for tests: each entry is a set of members given as raw JSON,
// so a test can drop a member or give it the wrong type.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bankfixture {

using Entry = std::map<std::string, std::string>;  // member → raw JSON value

/// A JSON string literal for `text`.
std::string quoted(const std::string& text);
/// An entry with every member present: text, two options, answer A, explanation.
Entry entry(const std::string& id);
/// The bank text: a JSON array of the entries in order.
std::string bankText(const std::vector<Entry>& entries);
/// Writes the bank as <root>/data/new600.json and returns that path.
std::string writeBank(const std::string& root, const std::vector<Entry>& entries);
/// Ids "B-0001".."B-0450", one entry each; `essential` numbers get "DILI": true.
std::vector<Entry> bank450(const std::vector<int>& essential = {});

}  // namespace bankfixture
