#include "data/SaveData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "data/CustomizationSaveData.h"
#include "data/GameData.h"
#include "data/MoneySaveData.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"
#include "data/UpgradeSaveData.h"
#include "data/levels/LevelSaveData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace vantry {

namespace {

using nlohmann::ordered_json;
using Outcome = engine::FileContent::Outcome;

// A save is a few hundred bytes; anything this large is not one of ours.
constexpr std::size_t kMaxSaveBytes = std::size_t{4} << 20;
// A save's temporary file lives for milliseconds; one this old was left by a killed write.
constexpr std::chrono::seconds kStaleTemporaryAge = std::chrono::minutes(10);

// One file read as a save: its records, or why it cannot be used. (clang-tidy takes the JSON
// tree's destructor, which may allocate, for one that throws.)
struct Attempt {  // NOLINT(bugprone-exception-escape)
    enum class Kind { Loaded, Missing, Unusable };
    Kind kind = Kind::Missing;
    SaveRecordList records;
    ordered_json tree;
    bool dangling = false;    // Missing: a symbolic link to a missing file
    bool unreadable = false;  // Unusable: not read at all, as opposed to damaged content
    std::string problem;
};

Attempt TryRead(const std::string& path) {
    Attempt attempt;
    engine::FileContent file = engine::ReadRegularFile(path, kMaxSaveBytes);
    attempt.problem = file.problem;
    switch (file.outcome) {
        case Outcome::Missing:
            return attempt;
        case Outcome::DanglingLink:
            attempt.dangling = true;
            return attempt;
        case Outcome::NotAFile:
        case Outcome::TooLarge:
        case Outcome::Unreadable:
            attempt.kind = Attempt::Kind::Unusable;
            attempt.unreadable = true;
            return attempt;
        case Outcome::Read:
            break;
    }
    try {
        attempt.tree = SaveFileFormat::Read(file.bytes);
        attempt.records = SaveRecordCodec::Decode(attempt.tree);
        attempt.kind = Attempt::Kind::Loaded;
    } catch (const std::exception& e) {
        // SaveFileError says what is wrong; anything else (no memory for a huge list) is damage
        // too, and must not escape into the engine.
        attempt.kind = Attempt::Kind::Unusable;
        attempt.problem = e.what();
        attempt.records.clear();
        attempt.tree = ordered_json();
    }
    return attempt;
}

// Logs what is wrong with `path` and moves it aside. False when it had to stay in place.
bool Report(const std::string& what, const std::string& path, const Attempt& attempt) {
    std::string error;
    const std::optional<std::string> aside =
        engine::AtomicFile::SetAside(path, attempt.unreadable ? "unreadable" : "damaged", &error);
    engine::Log::Error("{} {} {}: {}; {}", what, path,
                       attempt.unreadable ? "cannot be read" : "is damaged", attempt.problem,
                       aside ? "it is kept as " + *aside
                             : "it could not be moved aside (" + error + ") and is left as it is");
    return aside.has_value();
}

}  // namespace

std::string SaveData::FilePath() {
    return engine::Paths::PersistentDataPath() + savePath;
}

std::string SaveData::LastGoodPath() {
    return FilePath() + ".last-good";
}

void SaveData::Awake() {
    // The copy a second GameData brings along removes itself with it; the run's one has loaded.
    if (GetSceneObject().IsDestroyPending()) return;
    Load();
}

void SaveData::OnApplicationQuit() {
    if (GetSceneObject().IsDestroyPending()) return;
    Save();
}

std::string SaveData::TakeLoadNotice() {
    return std::exchange(notice_, {});
}

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
    std::vector<std::unique_ptr<ISavable>> records;
    records.push_back(std::make_unique<Quillmarsh::Data::UpgradeSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::CustomizationSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::Levels::LevelSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::MoneySaveData>());
    return records;
}

bool SaveData::Save() {
    std::vector<std::unique_ptr<ISavable>> records = GetISavableData();
    for (const auto& record : records)
        record->Save();
    ordered_json tree = SaveRecordCodec::Encode(records);
    SaveRecordCodec::KeepLongerLists(tree, kept_);
    const std::string bytes = SaveFileFormat::Write(tree);
    kept_ = std::move(tree);

    const std::string path = FilePath();
    engine::Log::Info("File saved at: {}", path);
    if (keepOut_) {
        std::string error;
        if (engine::AtomicFile::SetAside(path, "unreadable", &error)) {
            keepOut_ = false;
        } else {
            // Only the copy then holds the progress; the next load falls back to it.
            engine::Log::Error(
                "not replacing the save file {}: it could not be read nor moved aside ({}); "
                "saving into {} only",
                path, error, LastGoodPath());
            engine::AtomicFile::Write(LastGoodPath(), bytes);
            return false;
        }
    }
    // A failure is logged there, naming the file; the copy then keeps matching the old file.
    if (!engine::AtomicFile::Write(path, bytes)) return false;
    engine::AtomicFile::Write(LastGoodPath(), bytes);
    return true;
}

void SaveData::Load() {
    const std::string path = FilePath();
    const std::string copy = LastGoodPath();
    engine::AtomicFile::SweepStaleTemporaries(path, kStaleTemporaryAge);
    engine::AtomicFile::SweepStaleTemporaries(copy, kStaleTemporaryAge);
    kept_ = ordered_json();
    notice_.clear();
    keepOut_ = false;

    Attempt main = TryRead(path);
    if (main.kind != Attempt::Kind::Missing || main.dangling) {
        engine::Log::Info("Load File: {}", path);
    }
    if (main.kind == Attempt::Kind::Loaded) {
        for (const auto& record : main.records)
            record->Load();
        kept_ = std::move(main.tree);
        return;
    }
    if (main.kind == Attempt::Kind::Unusable) {
        keepOut_ = !Report("the save file", path, main);
    } else if (main.dangling) {
        engine::Log::Warning("the save file {} is missing: {}; the next save makes it", path,
                             main.problem);
    }

    Attempt last = TryRead(copy);
    if (last.kind == Attempt::Kind::Loaded) {
        engine::Log::Warning("{}loaded the last good copy of the save file, {}, instead",
                             main.kind == Attempt::Kind::Missing && !main.dangling
                                 ? "the save file " + path + " is missing; "
                                 : std::string(),
                             copy);
        for (const auto& record : last.records)
            record->Load();
        kept_ = std::move(last.tree);
        notice_ = kRestoredNotice;
        return;
    }
    if (last.kind == Attempt::Kind::Unusable) Report("the last good copy", copy, last);
    if (main.kind == Attempt::Kind::Unusable || last.kind == Attempt::Kind::Unusable) {
        engine::Log::Error("no usable save file is left in {}; starting a new game",
                           engine::Paths::PersistentDataPath());
        notice_ = kStartedAfreshNotice;
    }
    LoadDefault();
}

void SaveData::LoadDefault() {
    kept_ = ordered_json();
    for (const auto& record : GetISavableData())
        record->LoadDefault();
}

void SaveData::ClearData() {
    // Through a link the save itself goes and the link stays; a link to anything but a file
    // goes itself.
    const std::string path = FilePath();
    struct stat st {};
    const bool regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    for (const std::string& file :
         {regular ? engine::AtomicFile::FollowLinks(path) : path, LastGoodPath()}) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            engine::Log::Error("could not delete the save file {}: {}", file, std::strerror(errno));
        }
    }
    kept_ = ordered_json();
    keepOut_ = false;
    engine::Prefs::DeleteAll();
    if (GameData::Instance()) LoadDefault();
}

}  // namespace vantry
