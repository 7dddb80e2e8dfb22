#pragma once
// A worker thread that runs a function with one data pointer, or the overridable Run.
// The object must outlive its thread: the destructor neither waits for nor stops it, so
// owners call Wait first. While the thread runs, texts lock their shared blocks.

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform { class Thread; }

class vekThreadSimple
{
public:
    using Function = int32_t (*)(void* data);

    // Without a function the thread runs Run.
    vekThreadSimple();
    vekThreadSimple(Function function, void* data);
    virtual ~vekThreadSimple();
    vekThreadSimple(const vekThreadSimple&) = delete;
    vekThreadSimple& operator=(const vekThreadSimple&) = delete;

    // The thread body when no function is given; its value is the result. This one answers -999.
    virtual int32_t Run();

    // Starts a new run; the result reads -666 until it ends. False when the thread could
    // not be created, or the earlier run has not finished yet.
    bool Start();
    // True while starting or running.
    bool IsRunning() const;
    // Waits without limit for the thread to end and lets it go; not from the thread itself.
    void Wait();
    // The value of the function or of Run once finished; -666 while started and not finished.
    int32_t GetResult() const { return m_result.load(); }

private:
    enum State
    {
        NotStarted = 0, // also after a failed start
        Starting = 1,
        Running = 2,
        Finished = 3
    };

    std::unique_ptr<platform::Thread> m_thread;
    std::atomic<int32_t> m_result{0};
    std::atomic<int32_t> m_state{NotStarted};
    Function m_function = nullptr;
    void* m_data = nullptr;

    void Body();
};
