#include "engine/platform/Storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

void Storage::Persist() {
#ifdef __EMSCRIPTEN__
    // web/pre.js defines it when it mounts the persistent folder.
    EM_ASM({
        if (Module["vantryPersist"]) Module["vantryPersist"]();
    });
#endif
}

}  // namespace engine
