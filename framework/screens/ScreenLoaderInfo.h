#pragma once

#include "framework/screens/ScreenBase.h"

#include "engine/core/Ref.h"

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BraskEngine {

// One entry of a ScreenLoader's list: a screen template, and whether to show it once the list is loaded.
//   {"screenBase": {"template": "Screens/ScreenMainMenu"}, "immediatelyShowOnLoad": true}
struct ScreenLoaderInfo {
    static constexpr const char* TYPE_NAME = "ScreenLoaderInfo";

    ScreenLoaderInfo() = default;
    explicit ScreenLoaderInfo(ScreenBase* screen) : screenBase(screen) {}
    static void Describe(engine::RecordBuilder<ScreenLoaderInfo>& type);

    engine::Ref<ScreenBase> screenBase;
    bool immediatelyShowOnLoad = false;
};

}  // namespace BraskEngine
