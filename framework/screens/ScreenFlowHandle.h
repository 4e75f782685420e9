#pragma once

#include <cstdint>
#include <memory>

namespace BraskEngine {

class ScreenFlow;

// A screen's hold on the flow it was shown in: it reads as absent once the flow is gone, and tells
// whether the flow is still in the use it had when the hold was taken (a popup flow given back to its
// pool and taken again is in a later use).
class ScreenFlowHandle {
public:
    ScreenFlowHandle() = default;
    explicit ScreenFlowHandle(ScreenFlow* flow);

    // The flow, or null when none was set or it is gone.
    ScreenFlow* Get() const;
    // The flow while it has not been given back to its pool since the hold was taken; else null.
    ScreenFlow* GetInSameUse() const;

private:
    ScreenFlow* _flow = nullptr;
    std::weak_ptr<const void> _life;
    uint64_t _use = 0;
};

}  // namespace BraskEngine
