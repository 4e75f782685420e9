/*
 * Holds back the end of start-up until conversion data arrives or a timer runs out, and checks
 * purchase receipts. A receipt is unpacked layer by layer, and the first layer that fails goes to
 * FailValidation, which logs it, tells the caller and moves on to the next queued request. The
 * frame update and the receipt checks share no state.
 */
#include "online/analytics/adapters/AnalyticsSystem_AppsFlyer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "framework/lifecycle/OrvikBuildInfo.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

namespace BraskEngine::Analytics {

namespace {

// Receipts and their payloads are purchase data: logs name their size only.
std::string Sized(const std::string& text) { return "(" + std::to_string(text.size()) + " characters)"; }

// Gives null both for text that does not load and for JSON that is not an object, so callers need
// one check.
JsonNodePtr ReadObject(const std::string& text) {
    JsonNodePtr node = Extensions::LoadJson(text);
    return (node && node->IsObject()) ? node : nullptr;
}

}  // namespace

std::string AnalyticsSystem_AppsFlyer::_pAndroidBundleId() { return OrvikBuildInfo::_pBundleId(); }

void AnalyticsSystem_AppsFlyer::OnFrame() {
    if (!_isInitWaitingForConversionData) return;
    _initWaitForConversionDataTimer -= engine::Time::DeltaTime();
    // Waiting goes on only while time is left and no data has come; either one ends it.
    if (_initWaitForConversionDataTimer > 0.0f && !_hasConversionData) return;
    _isInitWaitingForConversionData = false;
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // store a new one.
    const DOnComplete onComplete = std::move(_onInitComplete);
    _onInitComplete = {};
    if (onComplete) onComplete();
}

void AnalyticsSystem_AppsFlyer::ValidateAndSendPurchaseEvent(const std::string& productID, const std::string& price,
                                                             const std::string& currency, const std::string& receipt,
                                                             DOnReceiptValidationResult onResult) {
    // The values are copied into the queue, so the caller's strings need not outlive this call.
    if (_isValidatingReceipt) {
        _receiptValidationRequestQueue.push_back({productID, price, currency, receipt, std::move(onResult)});
        return;
    }
    const std::string tag = std::string(LOG_TAG) + "ValidateAndSendPurchaseEvent: ";
    const JsonNodePtr receiptData = ReadObject(receipt);
    if (!receiptData) return FailValidation(tag + "Unexpected receipt JSON: " + Sized(receipt), onResult);
    std::string payload;
    if (!Extensions::TryGetStringChildValue(receiptData, "Payload", payload)) {
        return FailValidation(tag + "Failed to find payload data: " + Sized(receipt), onResult);
    }
    // Payload is itself JSON stored as text, so it needs a second parse before its "json" and
    // "signature" entries can be read.
    const JsonNodePtr payloadData = ReadObject(payload);
    if (!payloadData) return FailValidation(tag + "Unexpected payload JSON: " + Sized(payload), onResult);
    std::string purchaseData;
    if (!Extensions::TryGetStringChildValue(payloadData, "json", purchaseData)) {
        return FailValidation(tag + "Failed to find purchase data: " + Sized(payload), onResult);
    }
    std::string signature;
    if (!Extensions::TryGetStringChildValue(payloadData, "signature", signature)) {
        return FailValidation(tag + "Failed to find signature: " + Sized(receipt), onResult);
    }
    if (_googlePlayLicenseKey.empty()) return FailValidation(tag + "No Google Play License Key", onResult);
}

void AnalyticsSystem_AppsFlyer::FailValidation(const std::string& error, const DOnReceiptValidationResult& onResult) {
    engine::Log::Error(error);
    if (onResult) onResult(EReceiptValidationResult::ERROR);
    // Read after the callback, so the test sees whatever the callback has changed.
    if (_receiptValidationRequestQueue.empty() || _isValidatingReceipt) return;
    // Moved out and popped before the call, because a further failure comes back here and takes
    // the following request; each failing request therefore nests one level deeper.
    ReceiptValidationRequest next = std::move(_receiptValidationRequestQueue.front());
    _receiptValidationRequestQueue.pop_front();
    ValidateAndSendPurchaseEvent(next._productID, next._price, next._currency, next._receipt,
                                 std::move(next._onResult));
}

void AnalyticsSystem_AppsFlyer::Describe(engine::TypeBuilder<AnalyticsSystem_AppsFlyer>& type) {
    ENGINE_FIELD(type, _appsFlyerKey);
    ENGINE_FIELD(type, _appleAppId);
    ENGINE_FIELD(type, _initWaitForConversionDataSecs);
    ENGINE_FIELD(type, _setCustomUserID);
    ENGINE_FIELD(type, _useReceiptValidation);
    ENGINE_FIELD(type, _googlePlayLicenseKey);
}

ENGINE_REGISTER_TYPE(AnalyticsSystem_AppsFlyer)

}  // namespace BraskEngine::Analytics
