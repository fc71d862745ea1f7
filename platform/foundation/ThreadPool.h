#pragma once
// ThreadPool: the worker threads behind the global queue and the named queues.
//
// It keeps up to a base number of workers running blocks (the machine's cores, at least 2, at most 8). A
// worker that blocks in a wait of ours (Semaphore, Group, a queue's sync) does not count against that number
// while it waits, so the pool starts another worker when work is waiting: a chain of blocks that wait on each
// other cannot starve the pool. Workers beyond the base number leave after a while without work.
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class ThreadPool {
public:
    static ThreadPool& shared();

    void submit(std::function<void()> block);
    size_t threadCount() const;
    // Whether the calling thread is one of this pool's workers.
    bool isWorkerThread() const;

    // Marks the calling worker as blocked for the scope's lifetime; does nothing on other threads.
    class BlockingScope {
    public:
        BlockingScope();
        ~BlockingScope();
        BlockingScope(const BlockingScope&) = delete;
        BlockingScope& operator=(const BlockingScope&) = delete;

    private:
        ThreadPool* pool_;
    };

    static constexpr size_t kMaxThreads = 64;

private:
    ThreadPool();
    struct State;
    void spawnLocked();
    std::shared_ptr<State> state_;
};

}  // namespace platform
