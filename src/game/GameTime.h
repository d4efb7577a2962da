#pragma once

#include <string>

namespace vantry {

// Minutes and seconds, with the m:ss text every count-down on screen uses.
class GameTime {
public:
    // Truncates `sec` toward zero; 60 s and more split into minutes and seconds, less stays as
    // seconds (a negative value stays negative).
    explicit GameTime(float sec);

    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    // "1:05", "0:59", "12:34", "60:00": minutes unpadded, seconds two digits.
    std::string ToString() const;

private:
    int minutes = 0;
    int seconds = 0;
};

}  // namespace vantry
