#pragma once

#include <functional>
#include <memory>

namespace vellary::host {

// What a stepwise task waits for before the host runs its next step.
enum class TaskWait { Nothing, EndOfFrame };

// A task the host runs step by step: a step runs, says whether more is to come and what it waits
// for; the host resumes it when that comes. The task lives as long as the host holds it: until
// a step reports the end, or until the host abandons it with Dispose (its screen is going).
class StepwiseTask {
  public:
    virtual ~StepwiseTask() = default;
    // Runs the next step. True when there is more to come.
    virtual bool MoveNext() = 0;
    // What the task waits for at its pause.
    virtual TaskWait Current() const = 0;
    // The host abandons the task: no further step does anything.
    virtual void Dispose() = 0;
    // Starts the task over; a task that cannot throws std::logic_error.
    virtual void Reset() = 0;
};

// Stepwise tasks: a step queued here runs at the end of the current frame, after it is drawn.
// A task that needs several frames queues its next step from the step it is running.
class Tasks {
  public:
    virtual ~Tasks() = default;
    virtual void AtEndOfFrame(std::function<void()> step) = 0;
    // Runs the task's first step at once; while it reports more to come, the next step runs at
    // the end of a frame (the one that is running for the first pause, then one a frame).
    virtual void Start(std::shared_ptr<StepwiseTask> task) = 0;
};

}  // namespace vellary::host
