#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ISavable.h"
#include "engine/core/Component.h"

namespace vantry {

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
// permission) keeps the previous file and is logged as an Error. After every successful write
// the same bytes are written, the same way, to the last-good copy (LastGoodPath()). A save file
// that is a symbolic link stays one: the file it leads to is replaced.
//
// Reading (the file is only ever read as a regular file of at most 4 MiB, never blocking):
// - no file and no last-good copy (first run, or after ClearData): the defaults, no message;
// - a file that cannot be read (no permission, an input/output error, a folder or a pipe or a
//   device in its place, too large) or is damaged (empty, cut short, wrong magic tag or version,
//   checksum mismatch, bad encoding, unknown or missing record, wrong field type): an Error line
//   naming the file and the problem. The file is never overwritten: it is moved aside to
//   savePath + ".unreadable-N" or ".damaged-N" (the lowest N not taken, so an earlier copy is
//   never replaced), and the last-good copy is loaded instead, said at Warning. Only when that
//   copy is missing or damaged too (it is then moved aside as well) does the game start from the
//   defaults.
// - a missing file, or a symbolic link to a missing file (said at Warning), with a last-good
//   copy: the copy is loaded.
// - whenever the game restored the copy or started afresh over a file it could not use, it has
//   a notice for the player (TakeLoadNotice).
// - stored lists shorter than today's catalogues: the missing entries get their first-run
//   values (see each record's Load); stored lists longer than today's catalogues keep their extra
//   entries in every later save (SaveRecordCodec::KeepLongerLists).
// Nothing of a damaged file reaches the live state: the whole file is checked before any
// record is applied. Loading also removes the temporary files that interrupted saves left,
// once they are stale.
class SaveData final : public engine::Behaviour {
public:
    static constexpr const char* savePath = "/Vantry_game.dat";
    // Localization keys of the notices for the player.
    static constexpr const char* kRestoredNotice = "saveRestoredFromCopy";
    static constexpr const char* kStartedAfreshNotice = "saveStartedAfresh";

    // Snapshots the live state (fresh records, in list order) and replaces the file, then the
    // last-good copy. A failure while the records take their snapshots happens before the file
    // is touched. Logs "File saved at: " + FilePath() before the write; a failed write
    // follows it with an Error. True when the file was replaced.
    bool Save();
    // Reads the file into the live state, or the last-good copy, or applies the defaults (see
    // above). Logs "Load File: " + FilePath() when there is a file.
    void Load();
    // Deletes the file (through a link: the file it leads to) and the last-good copy and every
    // key of the settings store, then applies the defaults to the live state at once if GameData
    // is there. The file comes back with the next save. Copies set aside stay.
    void ClearData();

    // The localization key of what the player should be told about the last load (the game's
    // progress was restored from the last-good copy, or a new game began because the file could
    // not be used), or empty. Taking it clears it, so the player is told once.
    std::string TakeLoadNotice();

    // Paths::PersistentDataPath() + savePath.
    static std::string FilePath();
    // FilePath() + ".last-good".
    static std::string LastGoodPath();

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    // Fresh records in list order, each given its first-run state.
    void LoadDefault();
    // New records of the four kinds, in list order: upgrades, customization, missions, money.
    static std::vector<std::unique_ptr<ISavable>> GetISavableData();

    // The record list last read or written: the entries a shorter catalogue does not know.
    nlohmann::ordered_json kept_;
    std::string notice_;
    // The file at FilePath() could not be read nor moved aside: saves must not replace it.
    bool keepOut_ = false;
};

}  // namespace vantry
