// Compiled like an engine file: the scene builders must be out of reach.
#include "scenes/SceneCatalog.h"
