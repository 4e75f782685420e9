#pragma once

#include <functional>

// The SDK's task pool: a few threads of the process that run fixed-result tasks and task continuations,
// in the order posted per thread. They live to the end of the process.
namespace Kavenor::WorkerPool {

void Post(std::function<void()> work);

}  // namespace Kavenor::WorkerPool
