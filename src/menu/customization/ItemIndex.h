#pragma once

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// The index a shop shows for a requested one among `count` items: past the last item is 0, then
// below 0 is the last item. The browse buttons step by one, so browsing wraps both ways.
inline int WrapItemIndex(int index, int count) {
    if (index > count - 1) index = 0;
    if (index < 0) index = count - 1;
    return index;
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
