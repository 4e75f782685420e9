/*
 * Marks the operation done before raising its event, so handlers see it finished; repeated calls
 * do nothing.
 */
#include "engine/routines/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
    if (_done) return;
    _progress = 1;
    _done = true;
    _completed.RaiseOnce(*this);
}

}  // namespace engine
