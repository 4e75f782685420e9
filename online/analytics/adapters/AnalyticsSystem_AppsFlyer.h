#pragma once

#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine::Analytics {

// The AppsFlyer attribution service's adapter, without the service's library: it answers every call as
// a stub; its receipt check reads a store receipt and answers only its errors.
class AnalyticsSystem_AppsFlyer final : public AnalyticsSystemStub {
    ENGINE_TYPE(AnalyticsSystem_AppsFlyer, AnalyticsSystemStub)
public:
    static constexpr std::string_view LOG_TAG = "[AnalyticsSystem_AppsFlyer] ";

    enum class EReceiptValidationResult { NULL_RESULT = 0, VALID = 1, INVALID = 2, ERROR = 3 };
    friend constexpr auto EngineEnumNameTable(const EReceiptValidationResult*) {
        using Entry = std::pair<EReceiptValidationResult, std::string_view>;
        return std::array{
            Entry{EReceiptValidationResult::NULL_RESULT, "NULL"}, Entry{EReceiptValidationResult::VALID, "VALID"},
            Entry{EReceiptValidationResult::INVALID, "INVALID"}, Entry{EReceiptValidationResult::ERROR, "ERROR"}};
    }
    using DOnReceiptValidationResult = engine::Delegate<void(EReceiptValidationResult)>;

    struct ReceiptValidationRequest {
        std::string _productID;
        std::string _price;
        std::string _currency;
        std::string _receipt;
        DOnReceiptValidationResult _onResult;
    };

    // Scene settings.
    std::string _appsFlyerKey;
    std::string _appleAppId;
    float _initWaitForConversionDataSecs = 0.0f;
    bool _setCustomUserID = false;
    bool _useReceiptValidation = false;
    std::string _googlePlayLicenseKey;  // the store key that purchase validation needs

    std::string_view _pSystemID() const override { return "AppsFlyer"; }
    EGlobalDataHandling _pGlobalDataHandling() const override { return EGlobalDataHandling::NONE; }
    static std::string _pAndroidBundleId();

    void SendTutorialCompleteEvent() {}
    void SendPurchaseEvent(const std::string& /*productID*/, const std::string& /*price*/,
                           const std::string& /*currency*/) {}
    // Reads the store receipt; every fault answers ERROR (and the next queued request runs). A receipt
    // without a fault ends without an answer: no validation service is attached.
    void ValidateAndSendPurchaseEvent(const std::string& productID, const std::string& price,
                                      const std::string& currency, const std::string& receipt,
                                      DOnReceiptValidationResult onResult);

    bool _pIsValidatingReceipt() const { return _isValidatingReceipt; }
    size_t _pQueuedReceiptValidationCount() const { return _receiptValidationRequestQueue.size(); }

    static void Describe(engine::TypeBuilder<AnalyticsSystem_AppsFlyer>& type);

protected:
    // The wait for conversion data, once armed (Initialise never arms it).
    void OnFrame() override;

private:
    void FailValidation(const std::string& error, const DOnReceiptValidationResult& onResult);

    bool _isInitWaitingForConversionData = false;
    std::optional<bool> _hasConversionData;
    DOnComplete _onInitComplete;
    float _initWaitForConversionDataTimer = 0.0f;
    bool _isValidatingReceipt = false;
    DOnReceiptValidationResult _onReceiptValidationResult;
    std::deque<ReceiptValidationRequest> _receiptValidationRequestQueue;
};

}  // namespace BraskEngine::Analytics
