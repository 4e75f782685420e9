/*
 * Turns the AppsFlyer callbacks into events that the rest of the game can subscribe to. Each
 * callback first writes a log line and then raises its event with the text it received, unread and
 * unchanged. The events are shared by the whole program, not held by the component, so subscribers
 * need no instance of it. A reset registered with RunStatics replaces them all at once.
 */
#include "online/analytics/attribution/BraskAppsFlyerTrackerCallbacks.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/RunStatics.h"

namespace BraskEngine::Analytics {

namespace {

// One event for each callback; those with a payload carry it as plain text, and
// inAppBillingSuccess carries none.
struct Events {
    engine::Event<std::string> receiveConversionData;
    engine::Event<std::string> receiveConversionDataWithError;
    engine::Event<std::string> finishValidateReceipt;
    engine::Event<std::string> finishValidateReceiptWithError;
    engine::Event<std::string> appOpenAttribution;
    engine::Event<std::string> appOpenAttributionFailure;
    engine::Event<> inAppBillingSuccess;
    engine::Event<std::string> inAppBillingFailure;
    engine::Event<std::string> inviteLinkGenerated;
};

// Built on first use, so the events exist for any caller, even one that runs during static
// initialisation.
Events& Statics() {
    static Events events;
    return events;
}

// The subscriptions belong to one run of the game.
[[maybe_unused]] const bool resetRegistered = (RunStatics::Register([] { Statics() = Events(); }), true);

}  // namespace

// The accessors return the shared event itself, so a subscription made through one is seen by
// every instance's callbacks. The reset assigns over the same object: a kept reference stays
// valid, but its subscriptions have to be made again.
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnReceiveConversionData() {
    return Statics().receiveConversionData;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnReceiveConversionDataWithError() {
    return Statics().receiveConversionDataWithError;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnFinishValidateReceipt() {
    return Statics().finishValidateReceipt;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnFinishValidateReceiptWithError() {
    return Statics().finishValidateReceiptWithError;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnAppOpenAttribution() {
    return Statics().appOpenAttribution;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnAppOpenAttributionFailure() {
    return Statics().appOpenAttributionFailure;
}
engine::Event<>& BraskAppsFlyerTrackerCallbacks::_pOnInAppBillingSuccess() { return Statics().inAppBillingSuccess; }
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnInAppBillingFailure() {
    return Statics().inAppBillingFailure;
}
engine::Event<std::string>& BraskAppsFlyerTrackerCallbacks::_pOnInviteLinkGenerated() {
    return Statics().inviteLinkGenerated;
}

// Only logs; the events work without it, since Statics builds them on demand.
void BraskAppsFlyerTrackerCallbacks::OnStart() { printCallback("AppsFlyerTrackerCallbacks on Start"); }

void BraskAppsFlyerTrackerCallbacks::printCallback(const std::string& text) { engine::Log::Info(text); }

// Logs the length in place of the text, so payloads stay out of the log. Conversion data of "abc"
// gives "AppsFlyerTrackerCallbacks:: got conversion data = (3 characters)".
void BraskAppsFlyerTrackerCallbacks::PrintReceived(const std::string& line, const std::string& received) {
    printCallback(line + "(" + std::to_string(received.size()) + " characters)");
}

// The log line comes before the event, so it is written ahead of whatever the handlers log or do.
void BraskAppsFlyerTrackerCallbacks::didReceiveConversionData(const std::string& conversionData) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got conversion data = ", conversionData);
    _pOnReceiveConversionData().Raise(conversionData);
}

// Errors have an event of their own, so a handler for conversion data alone does not hear of a
// failure.
void BraskAppsFlyerTrackerCallbacks::didReceiveConversionDataWithError(const std::string& error) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got conversion data error = ", error);
    _pOnReceiveConversionDataWithError().Raise(error);
}

// The result is passed on as received; what it says about the receipt is left to the handlers to
// read.
void BraskAppsFlyerTrackerCallbacks::didFinishValidateReceipt(const std::string& validateResult) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got didFinishValidateReceipt  = ", validateResult);
    _pOnFinishValidateReceipt().Raise(validateResult);
}

void BraskAppsFlyerTrackerCallbacks::didFinishValidateReceiptWithError(const std::string& error) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got idFinishValidateReceiptWithError error = ", error);
    _pOnFinishValidateReceiptWithError().Raise(error);
}

// The text goes to the app-open event and not to the receipt events, whatever the parameter's name
// suggests.
void BraskAppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& validateResult) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = ", validateResult);
    _pOnAppOpenAttribution().Raise(validateResult);
}

void BraskAppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = ", error);
    _pOnAppOpenAttributionFailure().Raise(error);
}

// There is no payload to measure, so this one logs through printCallback directly and raises its
// event without an argument.
void BraskAppsFlyerTrackerCallbacks::onInAppBillingSuccess() {
    printCallback("AppsFlyerTrackerCallbacks:: got onInAppBillingSuccess succcess");
    _pOnInAppBillingSuccess().Raise();
}

void BraskAppsFlyerTrackerCallbacks::onInAppBillingFailure(const std::string& error) {
    PrintReceived("AppsFlyerTrackerCallbacks:: got onInAppBillingFailure error = ", error);
    _pOnInAppBillingFailure().Raise(error);
}

// The link itself reaches only the event's handlers; the log shows just its length.
void BraskAppsFlyerTrackerCallbacks::onInviteLinkGenerated(const std::string& link) {
    PrintReceived("AppsFlyerTrackerCallbacks:: generated userInviteLink ", link);
    _pOnInviteLinkGenerated().Raise(link);
}

// Lists the callbacks under string names; OnStart, the event accessors and the two print helpers
// are left out. The strings do not follow a rename of the C++ methods, and a new callback needs
// its own entry.
void BraskAppsFlyerTrackerCallbacks::Describe(engine::TypeBuilder<BraskAppsFlyerTrackerCallbacks>& type) {
    type.Method("didReceiveConversionData", &BraskAppsFlyerTrackerCallbacks::didReceiveConversionData)
        .Method("didReceiveConversionDataWithError", &BraskAppsFlyerTrackerCallbacks::didReceiveConversionDataWithError)
        .Method("didFinishValidateReceipt", &BraskAppsFlyerTrackerCallbacks::didFinishValidateReceipt)
        .Method("didFinishValidateReceiptWithError", &BraskAppsFlyerTrackerCallbacks::didFinishValidateReceiptWithError)
        .Method("onAppOpenAttribution", &BraskAppsFlyerTrackerCallbacks::onAppOpenAttribution)
        .Method("onAppOpenAttributionFailure", &BraskAppsFlyerTrackerCallbacks::onAppOpenAttributionFailure)
        .Method("onInAppBillingSuccess", &BraskAppsFlyerTrackerCallbacks::onInAppBillingSuccess)
        .Method("onInAppBillingFailure", &BraskAppsFlyerTrackerCallbacks::onInAppBillingFailure)
        .Method("onInviteLinkGenerated", &BraskAppsFlyerTrackerCallbacks::onInviteLinkGenerated);
}

ENGINE_REGISTER_TYPE(BraskAppsFlyerTrackerCallbacks)

}  // namespace BraskEngine::Analytics
