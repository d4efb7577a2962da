#pragma once

#include <map>
#include <set>
#include <string>

namespace vantry::test {

// Texts by where they hang: the path of object names down to each Text of the active scene
// ("HUD Canvas/WinScreen/Title/"), inactive ones included. Texts of key labels (the names of
// keys, the same in every language) are left out.
std::map<std::string, std::string> TextsByPath();

// Every text with letters in `english` reads otherwise at the same path in `other`, but for
// `names` (and marks) that read the same everywhere: a test failure for each one that does not.
// Returns how many texts were compared.
int ExpectTranslated(const std::map<std::string, std::string>& english,
                     const std::map<std::string, std::string>& other,
                     const std::set<std::string>& names);

}  // namespace vantry::test
