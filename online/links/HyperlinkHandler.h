#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/events/EventHandlers.h"

#include <string>

namespace engine {
class Camera;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Makes the links of a rich text clickable: a tap on the text finds the link under the pointer (seen
// through _pCamera) and hands its id to HandleLink. Subscribers of _OnHandleLink take over; otherwise the
// virtual OnHandleLink opens the id as an address: through the opener set with SetOpenURLFunction, else
// through the device (engine::UrlOpener), which opens only http and https addresses and never through a
// shell, so a link in a downloaded text cannot start anything else.
class HyperlinkHandler : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_TYPE(HyperlinkHandler, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[HyperlinkHandler] ";
    using DOpenUrl = engine::Delegate<void(const std::string& url)>;

    // Editor values.
    engine::Ref<engine::Text> _textComponent;
    engine::Ref<engine::Camera> _uiCameraOverride;

    // The design's _OnHandleLink (the short name is the virtual operation's): subscribers take over.
    engine::Event<const std::string&>& OnHandleLinkEvent() { return _onHandleLink; }
    // The text: the one given, else the text on the same object (found on first use and kept).
    engine::Text* _pTextComponent();
    // The override camera, else the screen facade's UI camera, else none.
    engine::Camera* _pCamera() const;

    // An empty function restores the device's opener.
    static void SetOpenURLFunction(DOpenUrl openUrlFunc);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual void OnHandleLink(const std::string& link) { DefaultHandleLink(link); }
    void DefaultHandleLink(const std::string& link);
    void HandleLink(const std::string& link);

    static void ResetStatics();
    static void Describe(engine::TypeBuilder<HyperlinkHandler>& type);

private:
    inline static DOpenUrl _sOpenUrlOverride;
    engine::Event<const std::string&> _onHandleLink;
};

}  // namespace BraskEngine
