#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine::Analytics {

// The receiver of the attribution library's callbacks, which that library calls by method name through
// the engine's message-to-object mechanism. Each callback logs one line and raises its static event with
// the text received. Attribution texts, receipts and invite links are the player's data: the log names
// their size only, and the events carry them whole.
//   BraskAppsFlyerTrackerCallbacks::_pOnReceiveConversionData().Subscribe(&OnConversionData);
class BraskAppsFlyerTrackerCallbacks final : public engine::Component {
    ENGINE_TYPE(BraskAppsFlyerTrackerCallbacks, engine::Component)
public:
    static engine::Event<std::string>& _pOnReceiveConversionData();
    static engine::Event<std::string>& _pOnReceiveConversionDataWithError();
    static engine::Event<std::string>& _pOnFinishValidateReceipt();
    static engine::Event<std::string>& _pOnFinishValidateReceiptWithError();
    static engine::Event<std::string>& _pOnAppOpenAttribution();
    static engine::Event<std::string>& _pOnAppOpenAttributionFailure();
    static engine::Event<>& _pOnInAppBillingSuccess();
    static engine::Event<std::string>& _pOnInAppBillingFailure();
    static engine::Event<std::string>& _pOnInviteLinkGenerated();

    // The callbacks keep the names the library calls.
    void didReceiveConversionData(const std::string& conversionData);
    void didReceiveConversionDataWithError(const std::string& error);
    void didFinishValidateReceipt(const std::string& validateResult);
    void didFinishValidateReceiptWithError(const std::string& error);
    void onAppOpenAttribution(const std::string& validateResult);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInAppBillingSuccess();
    void onInAppBillingFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);

    // Logs `text` as a plain message.
    void printCallback(const std::string& text);

    static void Describe(engine::TypeBuilder<BraskAppsFlyerTrackerCallbacks>& type);

protected:
    void OnStart() override;

private:
    // The callback's line: its text followed by the size of what was received.
    void PrintReceived(const std::string& line, const std::string& received);
};

}  // namespace BraskEngine::Analytics
