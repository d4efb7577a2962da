/*
 * Collects the texts of the active scene into a map keyed by object path, then compares two such
 * maps, one taken per language. The path is what pairs a text with its translation, so object
 * names must not change with the language.
 */
#include "support/Translations.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/Text.h"

namespace vantry::test {

std::map<std::string, std::string> TextsByPath() {
    std::map<std::string, std::string> byPath;
    std::vector<engine::Text*> all;
    engine::Engine::Current().Scenes().ActiveScene().FindObjectsOfType(all, true);
    for (engine::Text* t : all) {
        if (t->GetComponent<engine::KeyLabel>()) continue;
        std::string path;
        // Walks up to the root, putting each name in front: Title, then WinScreen/Title/. Texts
        // with equal paths share one entry, and the last one found stays.
        for (const engine::SceneObject* o = &t->GetSceneObject(); o; o = o->Parent())
            path = o->Name() + "/" + path;
        byPath[path] = t->GetText();
    }
    return byPath;
}

int ExpectTranslated(const std::map<std::string, std::string>& english,
                     const std::map<std::string, std::string>& other,
                     const std::set<std::string>& names) {
    int compared = 0;
    for (const auto& [path, text] : english) {
        const bool letters = std::any_of(text.begin(), text.end(),
                                         [](unsigned char c) { return std::isalpha(c) != 0; });
        if (!letters || names.contains(text)) continue;
        // Counted before the lookup, so a missing text is in the returned number too.
        ++compared;
        const auto it = other.find(path);
        if (it == other.end()) {
            ADD_FAILURE() << path << " is missing in the other language";
            continue;
        }
        EXPECT_NE(it->second, text) << path << " is not translated";
    }
    return compared;
}

}  // namespace vantry::test
