/*
 * Converts save records to and from a JSON tree. Each record's VisitFields lists its fields once
 * for both directions: EncodeRecord passes it a FieldWriter, DecodeRecord a FieldReader, and
 * nested records recurse through the same pair. Kinds() binds every stored type name to its two
 * converters, so Encode picks a converter by the object's dynamic type and Decode by the name in
 * the tree. KeepLongerLists works on two finished trees and edits the fresh one in place, without
 * building any record.
 */
#include "data/SaveRecordCodec.h"

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "data/CustomizationSaveData.h"
#include "data/MoneySaveData.h"
#include "data/SaveFileError.h"
#include "data/UpgradeSaveData.h"
#include "data/levels/LevelSaveData.h"

namespace vantry {

namespace {

using nlohmann::ordered_json;

// Keeps the nested-record overloads below to types with a kTypeName. A field of a type without an
// overload, such as std::string, therefore fails to compile instead of being taken for a record.
template <class R>
concept StoredRecord = requires {
    R::kTypeName;
};

// Declared ahead because FieldWriter calls it for nested records while its body creates a
// FieldWriter.
template <StoredRecord R>
ordered_json EncodeRecord(const R& record);

class FieldWriter {
public:
    explicit FieldWriter(ordered_json& fields) : fields_(fields) {}

    void operator()(const char* name, const int& value) { fields_[name] = value; }
    void operator()(const char* name, const std::vector<int>& values) {
        // Starting from an explicit array makes an empty vector encode as [] and not as null,
        // which the reader would refuse as not a list.
        ordered_json list = ordered_json::array();
        for (int v : values)
            list.push_back(v);
        fields_[name] = std::move(list);
    }
    void operator()(const char* name, const std::vector<bool>& values) {
        ordered_json list = ordered_json::array();
        // Iterating by bool turns the proxy elements of vector<bool> into plain values, so they
        // are stored as true/false.
        for (bool v : values)
            list.push_back(v);
        fields_[name] = std::move(list);
    }
    template <StoredRecord R>
    void operator()(const char* name, const R& nested) {
        fields_[name] = EncodeRecord(nested);
    }

private:
    ordered_json& fields_;
};

template <StoredRecord R>
ordered_json EncodeRecord(const R& record) {
    ordered_json fields = ordered_json::object();
    FieldWriter writer(fields);
    R::VisitFields(record, writer);
    ordered_json node = ordered_json::object();
    // ordered_json keeps insertion order, so "type" precedes "fields", and the fields stand in the
    // order VisitFields names them.
    node["type"] = R::kTypeName;
    node["fields"] = std::move(fields);
    return node;
}

template <StoredRecord R>
void DecodeRecord(R& record, const ordered_json& node, const std::string& where);

// Writes `out` only when `v` is a whole number that fits an int; otherwise returns false and
// leaves it alone. A number stored as 3.0 is floating point and is refused, and so are booleans.
bool ReadInt32(const ordered_json& v, int& out) {
    if (!v.is_number_integer()) return false;
    // Large unsigned values must be compared before any signed conversion: 18446744073709551615
    // read as int64 would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    const auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = static_cast<int>(i);
    return true;
}

// Fills a record from its field object, throwing at the first field that is missing or malformed.
// It holds references only, so the field object and `where` must outlive it.
class FieldReader {
public:
    FieldReader(const ordered_json& fields, const std::string& where)
        : fields_(fields), where_(where) {}

    void operator()(const char* name, int& value) {
        if (!ReadInt32(Field(name), value)) Fail(name, "must be a 32-bit whole number");
    }
    void operator()(const char* name, std::vector<int>& values) {
        const ordered_json& list = Field(name);
        if (!list.is_array()) Fail(name, "must be a list of 32-bit whole numbers");
        // Sizes the vector first, dropping old contents, so that each entry can be written by
        // index. A bad entry leaves it half filled, which is harmless to callers because the throw
        // discards the whole record.
        values.assign(list.size(), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!ReadInt32(list[i], values[i])) {
                Fail(name, fmt::format("entry {} must be a 32-bit whole number", i));
            }
        }
    }
    void operator()(const char* name, std::vector<bool>& values) {
        const ordered_json& list = Field(name);
        if (!list.is_array()) Fail(name, "must be a list of true/false flags");
        values.assign(list.size(), false);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Numbers are not accepted as flags: a 0 or 1 here is an error.
            if (!list[i].is_boolean()) Fail(name, fmt::format("entry {} must be true or false", i));
            values[i] = list[i].get<bool>();
        }
    }
    template <StoredRecord R>
    void operator()(const char* name, R& nested) {
        // The path grows with each level, so a fault inside a nested record reads like "record 1
        // (T): field 'a': field 'b' is missing".
        DecodeRecord(nested, Field(name), fmt::format("{}: field '{}'", where_, name));
    }

private:
    const ordered_json& Field(const char* name) {
        auto it = fields_.find(name);
        // Fail does not return, so the iterator is dereferenced only when the field was found.
        if (it == fields_.end()) Fail(name, "is missing");
        return *it;
    }
    [[noreturn]] void Fail(const char* name, std::string_view problem) const {
        throw SaveFileError(fmt::format("{}: field '{}' {}", where_, name, problem));
    }

    const ordered_json& fields_;
    const std::string& where_;
};

// The type name of a record node, or empty when it has none.
std::string_view TypeOf(const ordered_json& node) {
    if (!node.is_object()) return {};
    auto it = node.find("type");
    if (it == node.end() || !it->is_string()) return {};
    // The view points into the node's own string, so it is valid only while the node lives
    // unchanged. An empty stored name counts as no type.
    return it->get_ref<const std::string&>();
}

// Checks the node's shape before visiting any field. For top-level records Decode has already
// matched the type, so the type checks matter mainly for nested ones. Only visited names are
// looked up, which is why unknown fields pass unnoticed.
template <StoredRecord R>
void DecodeRecord(R& record, const ordered_json& node, const std::string& where) {
    const std::string_view type = TypeOf(node);
    if (type.empty()) throw SaveFileError(where + " is not a typed record");
    if (type != R::kTypeName) {
        throw SaveFileError(
            fmt::format("{} holds a '{}' where a '{}' belongs", where, type, R::kTypeName));
    }
    auto fields = node.find("fields");
    if (fields == node.end() || !fields->is_object()) {
        throw SaveFileError(where + " has no field list");
    }
    FieldReader reader(*fields, where);
    R::VisitFields(record, reader);
}

struct RecordKind {
    std::string_view typeName;
    // The record's tree, or null when `record` is not of this kind.
    std::function<ordered_json(const ISavable& record)> encode;
    std::function<std::unique_ptr<ISavable>(const ordered_json& node, const std::string& where)>
        decode;
};

// Wraps the typed templates for R in functions that work on ISavable, so records of different
// types can share one table.
template <StoredRecord R>
RecordKind KindOf() {
    return {R::kTypeName,
            [](const ISavable& record) -> ordered_json {
                const auto* typed = dynamic_cast<const R*>(&record);
                // EncodeRecord returns an object, so a null result can only mean that the record
                // is of another type.
                return typed ? EncodeRecord(*typed) : ordered_json();
            },
            [](const ordered_json& node, const std::string& where) -> std::unique_ptr<ISavable> {
                auto record = std::make_unique<R>();
                DecodeRecord(*record, node, where);
                return record;
            }};
}

// The table is built on first use and shared by Encode and Decode; its positions also index `seen`
// in Decode.
const std::array<RecordKind, 4>& Kinds() {
    using namespace Quillmarsh::Data;
    static const std::array<RecordKind, 4> kinds = {
        KindOf<UpgradeSaveData>(), KindOf<CustomizationSaveData>(), KindOf<Levels::LevelSaveData>(),
        KindOf<MoneySaveData>()};
    return kinds;
}

// The record of `type` in the record list `list`, or null.
const ordered_json* FindRecord(const ordered_json& list, std::string_view type) {
    if (!list.is_array()) return nullptr;
    for (const ordered_json& node : list) {
        if (TypeOf(node) == type) return &node;
    }
    return nullptr;
}

// Appends to the lists of `fresh` the tail that only `stored` has; entries present in both keep
// the fresh value. Records of different types are left alone, as their lists would not correspond.
void KeepLongerFields(ordered_json& fresh, const ordered_json& stored) {
    if (TypeOf(fresh).empty() || TypeOf(fresh) != TypeOf(stored)) return;
    auto freshFields = fresh.find("fields");
    auto storedFields = stored.find("fields");
    if (freshFields == fresh.end() || storedFields == stored.end()) return;
    if (!freshFields->is_object() || !storedFields->is_object()) return;
    for (auto& [name, value] : freshFields->items()) {
        auto old = storedFields->find(name);
        // The loop walks the fresh fields, so a field found only in `stored` is not carried over.
        if (old == storedFields->end()) continue;
        if (value.is_array() && old->is_array()) {
            // With fresh [1, 2] and stored [5, 6, 7, 8], i starts at 2 and the result is [1, 2, 7,
            // 8]. A stored list of equal or shorter length adds nothing.
            for (std::size_t i = value.size(); i < old->size(); ++i)
                value.push_back((*old)[i]);
        } else if (value.is_object()) {
            KeepLongerFields(value, *old);
        }
    }
}

}  // namespace

void SaveRecordCodec::KeepLongerLists(ordered_json& fresh, const ordered_json& stored) {
    if (!fresh.is_array()) return;
    for (ordered_json& node : fresh) {
        // An untyped node could match an untyped stored one here, but KeepLongerFields returns at
        // once for an empty type. If `stored` is not an array, nothing is found and `fresh` stays
        // as it is.
        if (const ordered_json* old = FindRecord(stored, TypeOf(node)))
            KeepLongerFields(node, *old);
    }
}

ordered_json SaveRecordCodec::Encode(const SaveRecordList& records) {
    ordered_json list = ordered_json::array();
    for (const auto& record : records) {
        ordered_json node;
        for (const RecordKind& kind : Kinds()) {
            node = kind.encode(*record);
            if (!node.is_null()) break;
        }
        // A logic_error and not a SaveFileError, since the fault lies with the caller's list and
        // not with a file.
        if (node.is_null()) throw std::logic_error("SaveRecordCodec: not a save record type");
        list.push_back(std::move(node));
    }
    return list;
}

SaveRecordList SaveRecordCodec::Decode(const ordered_json& tree) {
    if (!tree.is_array()) throw SaveFileError("the content is not a record list");
    SaveRecordList records;
    // One flag per entry of Kinds(), so both sizes must change together when a record type is
    // added.
    std::array<bool, 4> seen{};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const std::string_view type = TypeOf(tree[i]);
        if (type.empty()) throw SaveFileError(fmt::format("record {} is not a typed record", i));
        std::size_t k = 0;
        // Ends at Kinds().size() when no kind has this name.
        while (k < Kinds().size() && Kinds()[k].typeName != type)
            ++k;
        if (k == Kinds().size()) {
            throw SaveFileError(
                fmt::format("record {} has a type this build does not know: '{}'", i, type));
        }
        if (seen[k]) throw SaveFileError(fmt::format("record {} repeats the record '{}'", i, type));
        seen[k] = true;
        records.push_back(Kinds()[k].decode(tree[i], fmt::format("record {} ({})", i, type)));
    }
    // Unknown and repeated types were refused above, so a flag still unset here means that record
    // is absent.
    for (std::size_t k = 0; k < Kinds().size(); ++k) {
        if (!seen[k]) {
            throw SaveFileError(fmt::format("the record '{}' is missing", Kinds()[k].typeName));
        }
    }
    return records;
}

}  // namespace vantry
