#pragma once
// Stops the XML work of a thread from another thread: while a stop is the thread's own (a
// Scope on that thread), a document it reads ends as if its input had failed, a document it
// saves fails (nothing is put under the file's name), and a stylesheet it applies ends early
// with no result, once Stop is called from any thread; a writer that builds a large document
// asks IsThisThreadStopped between its elements. So a large report or state file being made
// on a thread of its own is let go within moments when the program ends, instead of being
// made to the end first.

#include <atomic>
#include <mutex>

struct _xsltTransformContext;

class vekXMLStop
{
public:
    vekXMLStop() = default;
    vekXMLStop(const vekXMLStop&) = delete;
    vekXMLStop& operator=(const vekXMLStop&) = delete;

    // Stops the work under way and all that follows under this stop. Any thread.
    void Stop();
    bool IsStopped() const;

    // Makes the stop the calling thread's own while the scope lives.
    class Scope
    {
    public:
        explicit Scope(vekXMLStop& stop);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        vekXMLStop* m_before;
    };

    // The calling thread's stop; nullptr when it has none.
    static vekXMLStop* OfThisThread();
    // True when the calling thread has a stop and it was called: its XML work is not wanted.
    static bool IsThisThreadStopped();

    // For the XML layer: the stylesheet being applied under the stop, stopped with it. False
    // (and nothing kept) when the stop came before.
    bool BeginTransform(_xsltTransformContext* context);
    void EndTransform();

private:
    mutable std::mutex m_lock; // guards m_transform
    std::atomic<bool> m_stopped{false};
    _xsltTransformContext* m_transform = nullptr;
};
