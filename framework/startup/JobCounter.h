#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace BraskEngine {

// A count of outstanding asynchronous jobs. A busy period begins on the step from 0 to 1, which calls
// the begin action, and ends on the step from 1 to 0, which calls the one-shot callbacks handed to
// BeginJob during the period (in order) and then the end action. The count is lowered before the
// callbacks run, so they may begin and end jobs again.
//   JobCounter keyDataChanges{&PlayerPrefsFacade::WriteKeyData};
//   keyDataChanges.BeginJob(onWritten);  ...  keyDataChanges.EndJob();
class JobCounter {
public:
    using Action = engine::Delegate<void()>;

    explicit JobCounter(Action onEnd);
    JobCounter(Action onBegin, Action onEnd);

    void BeginJob(Action onEnd = {});
    // Without a matching BeginJob nothing happens.
    void EndJob();

    bool _pHasJobs() const { return _count > 0; }

private:
    int32_t _count = 0;
    Action _onBegin;
    Action _onEnd;
    engine::Event<> _onNextEnd;
};

}  // namespace BraskEngine
