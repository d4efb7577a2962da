#pragma once

namespace vantry {

// A record of the save file: it copies the live state of its data asset in and out.
class ISavable {
public:
    virtual ~ISavable() = default;
    // Live state → the record's fields, before the file is written.
    virtual void Save() = 0;
    // The record's fields → live state, after the file is read.
    virtual void Load() = 0;
    // The first-run state → live state, when there is no usable file.
    virtual void LoadDefault() = 0;
};

}  // namespace vantry
