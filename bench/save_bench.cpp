// Costs of the save file with the shipped catalogues: a whole Save (snapshot, encoding and the
// atomic, fsynced replace) and a whole Load (read, checks, records applied), and the encoding
// and decoding alone, without the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

namespace {

// A booted game whose save file lives in a fresh temporary folder.
class SavedGame {
public:
    // The order matters: the data folder is redirected before the game boots, so that booting and
    // saving use the temporary folder and not the player's own save.
    SavedGame() {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "vantry-bench-XXXXXX");
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // folder name afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        engine::Paths::SetDataDirOverride(folder_);
        gameData_ = vantry::scenes::BootGame(engine_.Scenes().ActiveScene());
        if (!gameData_) throw std::runtime_error("the shipped catalogues were rejected");
        // Leaves a file on disk, which Load and FileBytes need from the start.
        Save().Save();
    }
    ~SavedGame() {
        engine::Paths::SetDataDirOverride({});
        // The error_code overload reports failure without throwing, as an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // The reference is not null here, because the constructor throws when booting yields no game
    // data.
    SaveData& Save() { return *gameData_->saveData; }
    // Returns the file byte for byte, or an empty string if it cannot be opened.
    std::string FileBytes() const {
        std::ifstream in(SaveData::FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string folder_;
    // Declared before gameData_ so that it is destroyed after it: the reference goes first, then
    // the engine.
    engine::Engine engine_;
    engine::Ref<GameData> gameData_;
};

void BM_SaveToDisk(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state)
        game.Save().Save();
    // Read after the loop, so this extra file access is not timed.
    state.counters["bytes"] = static_cast<double>(game.FileBytes().size());
}
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond);

// Each pass reads the file the constructor wrote, as nothing saves in between.
void BM_LoadFromDisk(benchmark::State& state) {
    SavedGame game;
    for (auto _ : state)
        game.Save().Load();
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

void BM_EncodeOnly(benchmark::State& state) {
    SavedGame game;
    // Decoding a real save once, before the loop, gives the encoder the records a game produces.
    // DoNotOptimize then keeps the compiler from dropping the unused result.
    const SaveRecordList records = SaveRecordCodec::Decode(SaveFileFormat::Read(game.FileBytes()));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFileFormat::Write(SaveRecordCodec::Encode(records)));
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state) {
    SavedGame game;
    // Held in memory so that the loop touches no disk.
    const std::string bytes = game.FileBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Decode(SaveFileFormat::Read(bytes)));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vantry
