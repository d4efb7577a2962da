#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ISavable.h"
#include "engine/core/Component.h"

// Owns the save file: the player's progress (upgrade levels, look, mission progress, coins)
// between runs. It loads the file when it is created and writes it when the application quits
// and whenever another part of the game asks. GameData must have registered before a SaveData
// is created, since every record reaches its data asset through it.
//
// The file is Paths::PersistentDataPath() + savePath: the record list (upgrades, customization,
// missions, money, always in that order) as described in SaveRecordCodec.h, in the envelope of
// SaveFileFormat.h (magic tag, format version, length, checksum).
//
// Writing never leaves a half-written file: the new content replaces the old one atomically
// (AtomicFile: temporary file, fsync, rename, folder fsync). A failed write (disk full, no
// permission) keeps the previous file and is logged as an Error.
//
// Reading:
// - no file (first run, or after ClearData): the defaults, no message;
// - a file that cannot be read or is damaged (empty, cut short, wrong magic tag or version,
//   checksum mismatch, bad encoding, unknown or missing record, wrong field type): an Error
//   line naming the file and the problem, then the defaults. The damaged file stays where it
//   is until the next save replaces it, and a copy is kept beside it as savePath + ".damaged"
//   (replacing an older copy), so no progress is ever lost without a trace.
// - stored lists shorter than today's catalogues: the missing entries get their first-run
//   values (see each record's Load).
// Nothing of a damaged file reaches the live state: the whole file is checked before any
// record is applied.
class SaveData final : public engine::Behaviour {
public:
    static constexpr const char* savePath = "/Vantry_game.dat";

    // Snapshots the live state (fresh records, in list order) and replaces the file. A failure
    // while the records take their snapshots happens before the file is touched. Logs
    // "File saved at: " + FilePath() before the write; a failed write follows it with an
    // Error.
    void Save();
    // Reads the file into the live state, or applies the defaults (see above). Logs
    // "Load File: " + FilePath() when there is a file.
    void Load();
    // Deletes the file and every key of the settings store, then applies the defaults to the
    // live state at once if GameData is there. The file comes back with the next save.
    void ClearData();

    // Paths::PersistentDataPath() + savePath.
    static std::string FilePath();
    // Where the copy of a damaged file is kept.
    static std::string DamagedCopyPath();

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    // Fresh records in list order, each given its first-run state.
    void LoadDefault();
    // New records of the four kinds, in list order: upgrades, customization, missions, money.
    static std::vector<std::unique_ptr<ISavable>> GetISavableData();
};
