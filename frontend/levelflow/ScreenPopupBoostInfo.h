#pragma once

#include "frontend/common/GenericPopup.h"
#include "frontend/common/HubLayers.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

// The popup that describes one boost: its header, description and icon, by boost index.
class ScreenPopupBoostInfo final : public GenericPopup<ScreenPopupBoostInfo>, public HubLayers::IBoostInfoPopup {
    ENGINE_TYPE(ScreenPopupBoostInfo, ScreenBaseProject<ScreenPopupBoostInfo>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupBoostInfo";
    static constexpr bool CLOSE_SOUNDS_BACK = true;

    ScreenPopupBoostInfo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupBoostInfo>& type);

    // Shows the texts and icon of that boost; a negative index, or one past an array, leaves that part.
    void Initialise(int index) override;

    // Editor values.
    engine::Ref<engine::Text> _txtHeader;
    engine::Ref<engine::Text> _txtMessage;
    engine::Ref<engine::Image> _imgIcon;
    std::vector<std::string> _stringHeaders;
    std::vector<std::string> _stringDescriptions;
    std::vector<std::string> _sprIcons;
};

// An information popup with fixed content and a close button; nothing opens it.
class ScreenPopupSideBetInfo final : public GenericPopup<ScreenPopupSideBetInfo> {
    ENGINE_TYPE(ScreenPopupSideBetInfo, ScreenBaseProject<ScreenPopupSideBetInfo>)

public:
    static constexpr const char* TYPE_NAME = "ScreenPopupSideBetInfo";
    static constexpr bool CLOSE_SOUNDS_BACK = true;

    ScreenPopupSideBetInfo() = default;
    static void Describe(engine::TypeBuilder<ScreenPopupSideBetInfo>& type) { DescribeClose(type); }
};
