/*
 * Carries a click on a text to the link under it and on to whoever opens it. OnPointerClick looks
 * up the link, HandleLink chooses between the event's subscribers and the virtual OnHandleLink,
 * and DefaultHandleLink chooses between the static opener and the device's.
 */
#include "online/links/HyperlinkHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/UrlOpener.h"
#include "engine/ui/Camera.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Text.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"
#include "framework/startup/RunStatics.h"

#include <utility>

ENGINE_REGISTER_TYPE(BraskEngine::HyperlinkHandler)

namespace BraskEngine {

namespace {

[[maybe_unused]] const bool resetRegistered = (RunStatics::Register(&HyperlinkHandler::ResetStatics), true);

}  // namespace

void HyperlinkHandler::Describe(engine::TypeBuilder<HyperlinkHandler>& type) {
    ENGINE_FIELD(type, _textComponent);
    ENGINE_FIELD(type, _uiCameraOverride);
}

// The opener is static and shared by every handler, so a reset drops it for all of them.
void HyperlinkHandler::ResetStatics() { _sOpenUrlOverride = {}; }

void HyperlinkHandler::SetOpenURLFunction(DOpenUrl openUrlFunc) { _sOpenUrlOverride = std::move(openUrlFunc); }

engine::Text* HyperlinkHandler::_pTextComponent() {
    // A failed search is not remembered: the next call looks again.
    if (!_textComponent) _textComponent = GetGameObject().GetComponent<engine::Text>();
    return _textComponent.Get();
}

engine::Camera* HyperlinkHandler::_pCamera() const {
    if (_uiCameraOverride) return _uiCameraOverride.Get();
    const ScreenFacade* screens = Facades<ScreenFacade>::Instance();
    return screens ? screens->_pMainUICamera() : nullptr;
}

void HyperlinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Text* text = _pTextComponent();
    if (text == nullptr) return;
    const int index = text->FindLinkAt(eventData.position, _pCamera());
    // This test must precede the cast to size_t, which would turn -1 into a huge index.
    if (index < 0) return;
    HandleLink(text->GetLinks().at(static_cast<size_t>(index)).id);
}

void HyperlinkHandler::DefaultHandleLink(const std::string& link) {
    if (_sOpenUrlOverride) {
        _sOpenUrlOverride(link);
    } else {
        engine::UrlOpener::Open(link);
    }
}

void HyperlinkHandler::HandleLink(const std::string& link) {
    // A subscriber can still call DefaultHandleLink to open the address; that does not raise the
    // event again.
    if (!_onHandleLink.Empty()) {
        _onHandleLink.Raise(link);
    } else {
        OnHandleLink(link);
    }
}

}  // namespace BraskEngine
