/*
 * Passes saves to one write function, either inside Submit or on a thread that takes them from a
 * single waiting slot. The mutex guards the slot, the busy flag and the report, but is let go
 * during the write itself. WriteOne keeps a failed save and merges it with the following one,
 * while TakeReport hands over the results and starts a fresh report.
 */
#include "Runtime/Core/SettingsWriter.h"

#include <utility>

namespace rt {

SettingsWriter::SettingsWriter(WriteFunction write) : write_(std::move(write)) {}

SettingsWriter::~SettingsWriter() { SetBackground(false); }

void SettingsWriter::SetBackground(bool on) {
    Flush();
    if (!on && thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        // Left set, this would end the next thread after its first save, and Submit starts no
        // other while that one is still joinable.
        stop_ = false;
    }
    background_ = on;
}

void SettingsWriter::SetAfterWrite(AfterWrite hook) {
    std::lock_guard lock(mutex_);
    afterWrite_ = std::move(hook);
}

void SettingsWriter::Submit(SettingsChanges changes) {
    if (!background_) {
        WriteOne(std::move(changes));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (waiting_)
            waiting_->Absorb(std::move(changes));
        else
            waiting_ = std::move(changes);
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void SettingsWriter::Flush() {
    std::unique_lock lock(mutex_);
    // Run empties the slot before it writes, so an empty slot alone does not mean the write is
    // done.
    idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

SettingsWriter::Report SettingsWriter::TakeReport() {
    std::lock_guard lock(mutex_);
    return std::exchange(report_, Report{});
}

void SettingsWriter::Forget() {
    Flush();
    std::lock_guard lock(mutex_);
    failed_.reset();
    report_ = Report{};
}

std::uint64_t SettingsWriter::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SettingsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_; });
        // A stop request ends the thread only once the slot is empty.
        if (!waiting_)
            return;
        SettingsChanges changes = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        // WriteOne locks the same mutex, so holding it here would deadlock.
        lock.unlock();
        WriteOne(std::move(changes));
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void SettingsWriter::WriteOne(SettingsChanges changes) {
    if (failed_) {
        failed_->Absorb(std::move(changes));
        changes = std::move(*failed_);
        failed_.reset();
    }
    const Outcome outcome = write_(changes);
    AfterWrite hook;
    {
        std::lock_guard lock(mutex_);
        if (report_.note.empty())
            report_.note = outcome.note;
        ++writes_;
        ++report_.written;
        report_.lastOk = outcome.ok;
        // A failed write followed by two good ones reports written 3, lastOk true and the first
        // one's error.
        if (!outcome.ok && report_.failure.empty())
            report_.failure = outcome.error;
        if (outcome.ok)
            hook = afterWrite_;
    }
    if (hook)
        hook(changes.path);
    if (!outcome.ok)
        failed_ = std::move(changes);
}

} // namespace rt
