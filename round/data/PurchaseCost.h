#pragma once

#include "engine/core/TypeBuilder.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace BraskEngine {

// The price of something: soft or hard currency with an amount, a real-money purchase by its store
// id, or a reward video by its ad placement. A value; the game has no caller.
//   PurchaseCost(PurchaseCost::EType::HARD_CURRENCY, 25).ToString() == "HARD:25"
class PurchaseCost {
public:
    enum class EType { NULL_TYPE = 0, SOFT_CURRENCY = 1, HARD_CURRENCY = 2, REAL_CURRENCY = 3, REWARD_VIDEO_AD = 4 };
    friend constexpr auto EngineEnumNameTable(const EType*) {
        using Entry = std::pair<EType, std::string_view>;
        return std::array{Entry{EType::NULL_TYPE, "NULL"}, Entry{EType::SOFT_CURRENCY, "SOFT_CURRENCY"},
                          Entry{EType::HARD_CURRENCY, "HARD_CURRENCY"}, Entry{EType::REAL_CURRENCY, "REAL_CURRENCY"},
                          Entry{EType::REWARD_VIDEO_AD, "REWARD_VIDEO_AD"}};
    }

    // The pictures of the purchase buttons by cost type, one per button image.
    using SpriteLists = std::map<EType, std::vector<std::shared_ptr<engine::Sprite>>>;

    // The all-default cost.
    static const PurchaseCost NULL_COST;

    PurchaseCost() = default;
    PurchaseCost(EType type, int32_t hardSoftCurrencyAmount, std::string realCurrencyPurchaseId = {},
                 std::string rewardAdPlacementId = {})
        : _type(type),
          _hardSoftCurrencyAmount(hardSoftCurrencyAmount),
          _realCurrencyPurchaseId(std::move(realCurrencyPurchaseId)),
          _rewardAdPlacementId(std::move(rewardAdPlacementId)) {}

    EType _pType() const { return _type; }
    int32_t _pHardSoftCurrencyAmount() const { return _hardSoftCurrencyAmount; }
    const std::string& _pRealCurrencyPurchaseId() const { return _realCurrencyPurchaseId; }
    const std::string& _pRewardAdPlacementId() const { return _rewardAdPlacementId; }

    // "NULL", "SOFT:" or "HARD:" and the amount, "REAL:" and the purchase id, "RVAD:" and the placement
    // id; a type without a member throws engine::InvalidOperationError ("Unhandled type: " and its name).
    std::string ToString() const;

    // Gives each button image the picture of its index in the cost type's list (none without one) and
    // enables it only with a picture; the cost text becomes the amount (soft and hard currency),
    // "$2.99" (real money) or the reward-video text, and is cleared with an error for any other type.
    static void SetupPurchaseButtonHelper(const std::vector<engine::Image*>& buttonImages, const SpriteLists& sprites,
                                          engine::Text* costText, const PurchaseCost& cost,
                                          std::string_view rewardVideoText);

    friend bool operator==(const PurchaseCost&, const PurchaseCost&) = default;

    static void Describe(engine::RecordBuilder<PurchaseCost>& r) {
        ENGINE_FIELD(r, _type);
        ENGINE_FIELD(r, _hardSoftCurrencyAmount);
        ENGINE_FIELD(r, _realCurrencyPurchaseId);
        ENGINE_FIELD(r, _rewardAdPlacementId);
    }

private:
    static std::string TypeName(EType type);

    EType _type = EType::NULL_TYPE;
    int32_t _hardSoftCurrencyAmount = 0;
    std::string _realCurrencyPurchaseId;
    std::string _rewardAdPlacementId;
};

}  // namespace BraskEngine
