#include "data/SaveData.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "data/CustomizationSaveData.h"
#include "data/GameData.h"
#include "data/MoneySaveData.h"
#include "data/SaveFileError.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"
#include "data/UpgradeSaveData.h"
#include "data/levels/LevelSaveData.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace {

namespace fs = std::filesystem;

// The whole file, or nothing with `error` set when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::string SaveData::FilePath() {
    return engine::Paths::PersistentDataPath() + savePath;
}

std::string SaveData::DamagedCopyPath() {
    return FilePath() + ".damaged";
}

void SaveData::Awake() {
    Load();
}

void SaveData::OnApplicationQuit() {
    Save();
}

std::vector<std::unique_ptr<ISavable>> SaveData::GetISavableData() {
    std::vector<std::unique_ptr<ISavable>> records;
    records.push_back(std::make_unique<Quillmarsh::Data::UpgradeSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::CustomizationSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::Levels::LevelSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::MoneySaveData>());
    return records;
}

void SaveData::Save() {
    std::vector<std::unique_ptr<ISavable>> records = GetISavableData();
    for (const auto& record : records)
        record->Save();
    const std::string bytes = SaveFileFormat::Write(SaveRecordCodec::Encode(records));
    const std::string path = FilePath();
    engine::Log::Info("File saved at: {}", path);
    engine::AtomicFile::Write(path, bytes);  // a failure is logged there, naming the file
}

void SaveData::Load() {
    const std::string path = FilePath();
    std::error_code ec;
    if (!fs::exists(path, ec) && !ec) {
        LoadDefault();
        return;
    }
    engine::Log::Info("Load File: {}", path);

    std::string readError;
    const std::optional<std::string> bytes = ReadWholeFile(path, readError);
    if (!bytes) {
        engine::Log::Error(
            "cannot read the save file {}: {}; starting from the defaults (the next save "
            "replaces it)",
            path, readError);
        LoadDefault();
        return;
    }

    std::vector<std::unique_ptr<ISavable>> records;
    try {
        records = SaveRecordCodec::Decode(SaveFileFormat::Read(*bytes));
    } catch (const SaveFileError& e) {
        const std::string copy = DamagedCopyPath();
        const bool kept = engine::AtomicFile::Write(copy, *bytes);
        engine::Log::Error("save file {} is damaged: {}; starting from the defaults{}", path,
                           e.what(), kept ? ", a copy is kept as " + copy : "");
        LoadDefault();
        return;
    }
    for (const auto& record : records)
        record->Load();
}

void SaveData::LoadDefault() {
    for (const auto& record : GetISavableData())
        record->LoadDefault();
}

void SaveData::ClearData() {
    const std::string path = FilePath();
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) engine::Log::Error("could not delete the save file {}: {}", path, ec.message());
    engine::Prefs::DeleteAll();
    if (GameData::Instance()) LoadDefault();
}
