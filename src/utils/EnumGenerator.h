#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace vantry {

// Every declared value of an enumeration, in ascending order of the value read as unsigned.
// C++ cannot list an enumeration's values, so an enumeration used here declares them through
// a free function `EnumValues(E)` found by argument-dependent lookup.
template <class E>
std::vector<E> GetEnumValues() {
    std::vector<E> values = EnumValues(E{});
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    std::sort(values.begin(), values.end(),
              [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
    return values;
}

// Cycles through the values of an enumeration without end: GetNext gives the first value, the
// second, ..., the last, then the first again. Never used with an empty enumeration.
template <class E>
class EnumGenerator {
public:
    using const_iterator = typename std::vector<E>::const_iterator;

    EnumGenerator() : enumValues(GetEnumValues<E>()) {}

    E GetNext() {
        // Past the last value the cursor rewinds to before the first and moves once more.
        if (enumEnumerator == kBeforeFirst || enumEnumerator + 1 >= enumValues.size()) {
            enumEnumerator = 0;
        } else {
            ++enumEnumerator;
        }
        return enumValues[enumEnumerator];
    }

    // A fresh sequence over the values; does not move GetNext's cursor.
    const_iterator begin() const { return enumValues.begin(); }
    const_iterator end() const { return enumValues.end(); }
    const std::vector<E>& GetEnumerator() const { return enumValues; }

private:
    static constexpr std::size_t kBeforeFirst = static_cast<std::size_t>(-1);
    std::vector<E> enumValues;
    std::size_t enumEnumerator = kBeforeFirst;  // index of the value under the cursor
};

}  // namespace vantry
