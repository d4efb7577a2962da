// The records behind the envelope (its checksum would stop the fuzzer at the door): the CBOR
// payload is decoded, loaded into the run's data assets as the save component loads them, then
// saved again; what the game writes it must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "data/CustomizationSaveData.h"
#include "data/MoneySaveData.h"
#include "data/SaveFileError.h"
#include "data/SaveFileFormat.h"
#include "data/SaveRecordCodec.h"
#include "data/UpgradeSaveData.h"
#include "data/levels/LevelSaveData.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "scenes/boot/GameBoot.h"

namespace vantry {

namespace {

SaveRecordList FreshRecords() {
    SaveRecordList records;
    records.push_back(std::make_unique<Quillmarsh::Data::UpgradeSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::CustomizationSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::Levels::LevelSaveData>());
    records.push_back(std::make_unique<Quillmarsh::Data::MoneySaveData>());
    return records;
}

}  // namespace

}  // namespace vantry

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    // The run's data as the game makes it, with the shipped catalogues; its save folder is a
    // fresh one, so the start itself reads nothing.
    char folder[] = "/tmp/vantry-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    engine::Paths::SetDataDirOverride(folder);
    static engine::Engine engine;
    if (!vantry::scenes::BootGame(engine.Scenes().ActiveScene())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view payload(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json stored;
    vantry::SaveRecordList records;
    try {
        stored = vantry::SaveFileFormat::ReadPayload(payload);
        records = vantry::SaveRecordCodec::Decode(stored);
    } catch (const vantry::SaveFileError&) {
        return 0;
    }
    for (const auto& record : records)
        record->Load();
    vantry::SaveRecordList fresh = vantry::FreshRecords();
    for (const auto& record : fresh)
        record->Save();
    nlohmann::ordered_json tree = vantry::SaveRecordCodec::Encode(fresh);
    vantry::SaveRecordCodec::KeepLongerLists(tree, stored);
    // Read back what was written: throws (and so fails) if the game wrote what it cannot read.
    vantry::SaveRecordCodec::Decode(
        vantry::SaveFileFormat::Read(vantry::SaveFileFormat::Write(tree)));
    return 0;
}
