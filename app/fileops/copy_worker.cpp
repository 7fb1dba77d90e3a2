#include "fileops/copy_worker.h"

#include <chrono>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace kvml {

namespace {
constexpr auto kDirectWait = std::chrono::milliseconds(5);
constexpr int kTickMs = 25;
constexpr int kEventsAtLeastEveryMs = 30;
}  // namespace

CopyWorker::CopyWorker() : thread_([this] { serve(); }) { sinceEvents_.start(); }

CopyWorker::~CopyWorker() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// A hand-over between the two threads that comes within this long is waited for awake: waking a
// sleeping thread costs more than a small file's whole copy.
constexpr auto kSpin = std::chrono::microseconds(300);

template <class Ready>
bool spinFor(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (!ready())
        if (std::chrono::steady_clock::now() >= until) return false;
    return true;
}

void CopyWorker::serve() {
    for (;;) {
        spinFor([&] { return job_.load() != nullptr; });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return job_.load() != nullptr || stop_; });
        if (stop_) return;
        const std::function<void()>* job = job_;
        lock.unlock();
        (*job)();
        lock.lock();
        job_ = nullptr;
        done_ = true;
        if (loop_) QMetaObject::invokeMethod(loop_, [loop = loop_] { loop->quit(); }, Qt::QueuedConnection);
        lock.unlock();
        changed_.notify_all();
    }
}

void CopyWorker::run(const std::function<void()>& work, const std::function<void()>& tick,
                     const std::function<void(bool)>& guard) {
    // A copy asked for while another one waits (a drop that was queued before the first began)
    // runs here and now: the worker has one job at a time.
    if (running_) {
        work();
        return;
    }
    running_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{running_};
    {
        const std::lock_guard lock(mutex_);
        job_ = &work;
        done_ = false;
    }
    changed_.notify_all();
    bool finished = spinFor([&] { return done_.load(); });
    if (!finished) {
        std::unique_lock lock(mutex_);
        finished = changed_.wait_for(lock, kDirectWait, [&] { return done_.load(); });
    }
    if (!finished) {
        QEventLoop loop;
        QTimer ticks;
        ticks.setInterval(kTickMs);
        QObject::connect(&ticks, &QTimer::timeout, &loop, [&] { tick(); });
        {
            const std::lock_guard lock(mutex_);
            finished = done_;
            if (!finished) loop_ = &loop;
        }
        if (!finished) {
            guard(true);
            ticks.start();
            tick();
            loop.exec();
            guard(false);
            const std::lock_guard lock(mutex_);
            loop_ = nullptr;
        }
        sinceEvents_.restart();
    }
    if (sinceEvents_.elapsed() >= kEventsAtLeastEveryMs) {
        guard(true);
        QCoreApplication::processEvents();
        tick();
        guard(false);
        sinceEvents_.restart();
    }
}

}  // namespace kvml
