#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace AssetLogger {

// One group of identical loaded assets of kind T: their name, the memory one of them takes, and how
// many fall in the group (in a difference: the change, which may be negative). Each kind adds its own
// fields and says which assets belong together.
template <class T>
class AssetInfo {
public:
    virtual ~AssetInfo() = default;

    std::string _name;
    int64_t _memSize = 0;
    int _count = 1;

    std::string ToString() const { return ToString(false); }
    // The sign of (other's size x count - own size x count), a zero difference counting as positive:
    // larger groups first. It is not a strict ordering (a group compares above itself): sorting uses
    // SortKey with a stable sort instead.
    int CompareTo(const AssetInfo& other) const { return other.SortKey() - SortKey() >= 0.0 ? 1 : -1; }
    double SortKey() const { return SizeForComparison() * static_cast<double>(_count); }

    // The name and memory size from the asset; kinds add their own fields.
    virtual void Init(const T& asset) {
        _name = asset.Name();
        _memSize = asset.RuntimeMemorySize();
    }
    virtual bool DoesAssetBelong(const T& asset) const = 0;
    // The same kind, and the kind's fields equal.
    virtual bool Matches(const AssetInfo& other) const = 0;
    // A copy with the kind's fields, count, name and memory size.
    virtual std::unique_ptr<AssetInfo> GetClone() const = 0;
    virtual std::string ToString(bool asDiff) const = 0;
    virtual double SizeForComparison() const { return static_cast<double>(_memSize); }

    // "name: " and the name, or "[no name]" for an empty one.
    std::string NameString() const { return "name: " + (_name.empty() ? std::string("[no name]") : _name); }

protected:
    void ProcessGetClone(AssetInfo& clone) const {
        clone._count = _count;
        clone._name = _name;
        clone._memSize = _memSize;
    }
};

}  // namespace AssetLogger
