/*
 * Registers two information popups and fills the boost one from three parallel lists of header
 * keys, description keys and icon names, all read at the same boost index.
 */
#include "frontend/levelflow/ScreenPopupBoostInfo.h"

#include "frontend/common/ScreenText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupBoostInfo)
ENGINE_REGISTER_TYPE(ScreenPopupSideBetInfo)

void ScreenPopupBoostInfo::Describe(engine::TypeBuilder<ScreenPopupBoostInfo>& type) {
    DescribeClose(type);
    ENGINE_FIELD(type, _txtHeader);
    ENGINE_FIELD(type, _txtMessage);
    ENGINE_FIELD(type, _imgIcon);
    ENGINE_FIELD(type, _stringHeaders);
    ENGINE_FIELD(type, _stringDescriptions);
    ENGINE_FIELD(type, _sprIcons);
}

void ScreenPopupBoostInfo::Initialise(int index) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    // Each list is tested on its own: with three headers and two icons, index 2 changes the header
    // and keeps the previous icon.
    if (at < _stringHeaders.size()) ScreenParts::SetText(_txtHeader.Get(), ScreenText::Localise(_stringHeaders[at]));
    if (at < _stringDescriptions.size()) {
        ScreenParts::SetText(_txtMessage.Get(), ScreenText::Localise(_stringDescriptions[at]));
    }
    if (at < _sprIcons.size() && _imgIcon) _imgIcon->SetSprite(ScreenParts::FindSprite(_sprIcons[at]));
}
