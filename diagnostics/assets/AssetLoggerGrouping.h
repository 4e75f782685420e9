/*
 * Turns a list of assets into counted groups, and two such lists into a list of changes, for
 * whichever kind the record type describes. The records themselves decide what belongs together,
 * through DoesAssetBelong for an asset and Matches for another record. Both results are sorted
 * last, since the order depends on the final counts.
 */
#pragma once

// The grouping templates of AssetLogger (declared in AssetLogger.h).

#include "diagnostics/assets/AssetLoggerAssetInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace AssetLogger {

template <class T>
void SortAssetInfos(std::vector<std::unique_ptr<AssetInfo<T>>>& infos) {
    // Changes keep their sign in the key: at size 100, +2 gives 200 and comes before -3 with -300.
    std::stable_sort(infos.begin(), infos.end(),
                     [](const auto& a, const auto& b) { return a->SortKey() > b->SortKey(); });
}

template <class Info, class T>
std::vector<std::unique_ptr<AssetInfo<T>>> GetAssetInfos(const std::vector<const T*>& assets) {
    std::vector<std::unique_ptr<AssetInfo<T>>> infos;
    for (const T* asset : assets) {
        if (asset == nullptr) continue;
        const auto group = std::find_if(infos.begin(), infos.end(),
                                        [asset](const auto& info) { return info->DoesAssetBelong(*asset); });
        if (group != infos.end()) {
            // A new record starts at count 1, so three equal assets give 1, 2, 3. Name and memory
            // size stay those of the first.
            ++(*group)->_count;
            continue;
        }
        auto info = std::make_unique<Info>();
        info->Init(*asset);
        infos.push_back(std::move(info));
    }
    SortAssetInfos(infos);
    return infos;
}

template <class T>
std::vector<std::unique_ptr<AssetInfo<T>>> GetDifference(
    const std::vector<std::unique_ptr<AssetInfo<T>>>& assetInfosOld,
    const std::vector<std::unique_ptr<AssetInfo<T>>>& assetInfosNew) {
    const auto matchIn = [](const std::vector<std::unique_ptr<AssetInfo<T>>>& infos, const AssetInfo<T>& info) {
        const auto found =
            std::find_if(infos.begin(), infos.end(), [&info](const auto& other) { return other->Matches(info); });
        return found != infos.end() ? found->get() : nullptr;
    };
    std::vector<std::unique_ptr<AssetInfo<T>>> difference;
    for (const auto& old : assetInfosOld) {
        const AssetInfo<T>* now = matchIn(assetInfosNew, *old);
        const int newCount = now != nullptr ? now->_count : 0;
        // Equal counts are dropped even if the memory size differs. Going from 5 to 3 records -2;
        // a vanished group of 5 records -5.
        if (newCount == old->_count) continue;
        std::unique_ptr<AssetInfo<T>> change = old->GetClone();
        change->_count = newCount - old->_count;
        difference.push_back(std::move(change));
    }
    for (const auto& now : assetInfosNew) {
        // The clone keeps its own count, which is the whole change from zero.
        if (matchIn(assetInfosOld, *now) == nullptr) difference.push_back(now->GetClone());
    }
    SortAssetInfos(difference);
    return difference;
}

}  // namespace AssetLogger
