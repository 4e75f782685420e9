#include "engine/core/Log.h"

int main() {
    engine::Log::Info("[Game] Started");
    engine::Log::Info("[Game] Stopped");
    return 0;
}
