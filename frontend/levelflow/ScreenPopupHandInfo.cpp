/*
 * Fills the hand help popup, and the buttons that open it, from HandInfo records. Each button
 * remembers its record; a click loads that record into the one popup instance and stacks it as an
 * overlay. The example hands arrive as text, which is split into card codes and matched position
 * by position with a mask that picks the bright cards.
 */
#include "frontend/levelflow/ScreenPopupHandInfo.h"
#include "frontend/levelflow/ScreenPopupPause.h"

#include "frontend/common/ScreenText.h"

#include "round/cards/Card.h"

#include "engine/core/TypeRegistry.h"
#include "engine/text/TextCase.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

ENGINE_REGISTER_TYPE(ScreenPopupHandInfo)
ENGINE_REGISTER_TYPE(HandInfoButton)

namespace {

// Card i is drawn at its base order plus i, so dimmed cards use 2 to 6 and bright ones 22 to 26.
// The gap must stay wider than a hand, or a dimmed card could cover a bright one.
constexpr int DIMMED_ORDER = 2;
constexpr int BRIGHT_ORDER = 22;
const engine::Color DIMMED{0.6f, 0.6f, 0.6f, 1.0f};

// Keeps empty parts, so later codes stay aligned with their mask positions: "AH--KH" gives "AH",
// "" and "KH". Empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string UpperName(const HandInfo& info) {
    return engine::text::ToUpperInvariant(ScreenText::Localise(info._pHandName()));
}

}  // namespace

void ScreenPopupHandInfo::Describe(engine::TypeBuilder<ScreenPopupHandInfo>& type) {
    DescribeClose(type);
    ENGINE_FIELD(type, _txtHandName);
    ENGINE_FIELD(type, _txtDescription);
    ENGINE_FIELD(type, _displayCards1);
    ENGINE_FIELD(type, _displayCards2);
    ENGINE_FIELD(type, _displayCards3);
}

void ScreenPopupHandInfo::Initialise(const HandInfo* info) {
    if (info == nullptr) return;
    ScreenParts::SetText(_txtHandName.Get(), UpperName(*info));
    ScreenParts::SetText(_txtDescription.Get(), ScreenText::Localise(info->_pHandDescription()));
    InitialiseHand(info->_pHandExample1(), info->_pHandExampleMask1(), _displayCards1);
    InitialiseHand(info->_pHandExample2(), info->_pHandExampleMask2(), _displayCards2);
    InitialiseHand(info->_pHandExample3(), info->_pHandExampleMask3(), _displayCards3);
}

void ScreenPopupHandInfo::InitialiseHand(const std::string& hand, const std::string& mask, const Cards& cards) {
    const std::vector<std::string> codes = Split(hand, '-');
    for (size_t i = 0; i < static_cast<size_t>(CARDS); ++i) {
        if (i >= codes.size() || i >= mask.size() || i >= cards.size()) continue;
        HandExampleCard* card = cards[i].Get();
        // A code is exactly two characters; "10H" has three, so its card is skipped whole, with
        // face, order and tint unchanged.
        if (card == nullptr || codes[i].size() != 2) continue;
        const Card::Code code = Card::StringToCard(codes[i]);
        // An invalid value or suit leaves the old face in place, yet the order and tint below
        // still follow the mask.
        if (code.value != GameDefines::eValue::INVALID && code.suit != GameDefines::eSuit::INVALID) {
            card->SetCardFace(static_cast<int>(code.value), static_cast<int>(code.suit));
        }
        const bool inHand = mask[i] != '0';
        card->SetCardSortOrder(static_cast<int>(i) + (inHand ? BRIGHT_ORDER : DIMMED_ORDER));
        card->SetCardColour(inHand ? engine::Color::WHITE : DIMMED);
    }
}

void HandInfoButton::Describe(engine::TypeBuilder<HandInfoButton>& type) {
    ENGINE_FIELD(type, _imgIcon);
    ENGINE_FIELD(type, _txtHandName).Method("OnBtnClick", &HandInfoButton::OnBtnClick);
}

void HandInfoButton::Initialise(const HandInfo* info) {
    if (info == nullptr) return;
    // Keeps the pointer, not a copy, so the record must outlive the button.
    _handInfo = info;
    if (_imgIcon) _imgIcon->SetSprite(ScreenParts::FindSprite(info->_pHandSprite()));
    ScreenParts::SetText(_txtHandName.Get(), UpperName(*info));
}

void HandInfoButton::OnBtnClick() {
    if (ScreenPopupPause* pause = ScreenPopupPause::_pInstance()) pause->DismissFinger();
    ScreenPopupHandInfo* popup = ScreenPopupHandInfo::_pInstance();
    if (popup != nullptr) popup->Initialise(_handInfo);
    ScreenParts::ShowPopupOverlay(popup);
    BraskEngine::PopupHelpers::PlaySound("GUI_SELECT");
}
