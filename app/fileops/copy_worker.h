// The thread that moves a copy's bytes while the windows' thread keeps painting and answering,
// and the wait that keeps them alive.
//
//   CopyWorker worker;
//   worker.run([&] { copy the bytes; }, [&] { show progress, look at Cancel; });
//
// run() hands the work to the worker thread and returns when it is done. A copy that is over
// within a few milliseconds (a small file) is waited for directly; a longer one runs the event
// loop, with `tick` every 25 ms. Waits that follow one another close (a list of small files) let
// the events in at least every 30 ms, so the windows never stand still.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QElapsedTimer>

class QEventLoop;

namespace kvml {

class CopyWorker {
public:
    CopyWorker();
    ~CopyWorker();
    CopyWorker(const CopyWorker&) = delete;
    CopyWorker& operator=(const CopyWorker&) = delete;

    // `guard(true)` comes before the events are let in, `guard(false)` after.
    void run(const std::function<void()>& work, const std::function<void()>& tick,
             const std::function<void(bool)>& guard);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    // Set and read under the mutex; atomic as well so that a short wait can spin on them without it.
    std::atomic<const std::function<void()>*> job_{nullptr};
    std::atomic<bool> done_{false};
    bool stop_ = false;
    bool running_ = false;  // run() is under way on the windows' thread
    QEventLoop* loop_ = nullptr;
    QElapsedTimer sinceEvents_;
    std::thread thread_;
};

}  // namespace kvml
