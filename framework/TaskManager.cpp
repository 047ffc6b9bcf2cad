#include "framework/TaskManager.h"

#include <utility>

namespace Tolvane {

void TaskManager::Awake() {
    SetInstance(this);
}

void TaskManager::ScheduleTask(std::function<void()> newAction) {
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    m_taskQueue.push(std::move(newAction));
    taskWaiting.store(true);
}

void TaskManager::Update() {
    if (!taskWaiting.load())
        return;
    std::lock_guard<std::recursive_mutex> lock(m_queueLock);
    if (!m_taskQueue.empty()) {
        std::function<void()> task = std::move(m_taskQueue.front());
        m_taskQueue.pop();
        // Run while holding the lock: a thread scheduling now waits until the task returns.
        if (task)
            task();
    }
    if (m_taskQueue.empty())
        taskWaiting.store(false);
}

} // namespace Tolvane
