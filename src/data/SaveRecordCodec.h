#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ISavable.h"

namespace vantry {

using SaveRecordList = std::vector<std::unique_ptr<ISavable>>;

// The save records as a self-describing tree: the record list is an array, each record an
// object {"type": its stored type name, "fields": {field name: value, ...}} with its fields in
// declaration order; a nested record (the body shape) has the same form. Numbers are 32-bit
// signed integers, flags booleans.
namespace SaveRecordCodec {

// `records` must hold only the four save record types.
nlohmann::ordered_json Encode(const SaveRecordList& records);

// The records of a tree, in stored order. It must hold each of the four record types exactly
// once; a record's fields that this build does not know are ignored. Anything else (an unknown
// type, a missing field, a value of the wrong type or outside 32 bits) throws SaveFileError
// naming the record and the field, before any record is made visible to the caller.
SaveRecordList Decode(const nlohmann::ordered_json& tree);

// Every list of a record in `fresh` that is shorter than the same list of the same record in
// `stored` gets the extra entries of the stored one appended, nested records included. A build
// whose catalogue is shorter (fewer missions, skins, hats or upgrades) thus keeps the progress
// on entries it does not know, and a later build that knows them again finds them.
void KeepLongerLists(nlohmann::ordered_json& fresh, const nlohmann::ordered_json& stored);

}  // namespace SaveRecordCodec

}  // namespace vantry
