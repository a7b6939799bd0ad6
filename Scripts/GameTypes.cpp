#include "Scripts/GameTypes.h"

#include "platform/EngineTypes.h"

void registerGameTypes() { eng::registerEngineTypes(); }
