/*
 * Keeps a test's files and environment changes to itself and undoes them in destructors, so
 * cleanup also happens when a test leaves early. DataDirTest builds on TempDir: `dir` exists
 * before the constructor body names it as the data folder, and the destructor body lifts that
 * override before `dir` is deleted.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace vantry::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantry-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so `pattern` must be writable and holds the real
        // path afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken the folder's write permission away, which would stop its entries
        // from being deleted. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before Apply, as setenv may invalidate getenv's pointer. A variable that was
        // unset leaves `old_` empty, so the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

inline std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each test gets its own data folder (both data and settings), dropped afterwards.
class DataDirTest : public ::testing::Test {
protected:
    DataDirTest() { engine::Paths::SetDataDirOverride(dir.Path()); }
    ~DataDirTest() override { engine::Paths::SetDataDirOverride({}); }

    std::string PrefsFile() const { return dir / "prefs.json"; }

    TempDir dir;
};

}  // namespace vantry::test
