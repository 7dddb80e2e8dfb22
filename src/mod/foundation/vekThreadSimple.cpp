#include "vekThreadSimple.h"

#include "plThread.h"

static const int32_t kResultPending = -666;
static const int32_t kResultOfBaseRun = -999;

vekThreadSimple::vekThreadSimple() = default;

vekThreadSimple::vekThreadSimple(Function function, void* data)
    : m_function(function)
    , m_data(data)
{
}

vekThreadSimple::~vekThreadSimple() = default;

int32_t vekThreadSimple::Run()
{
    return kResultOfBaseRun;
}

bool vekThreadSimple::Start()
{
    // A second thread on the same object would race the first for its fields.
    if (IsRunning())
        return false;
    if (!m_thread)
        m_thread = std::make_unique<platform::Thread>();
    else
        m_thread->Wait(); // the earlier run has finished; only its last steps may remain
    m_state = Starting;
    m_result = kResultPending;
    // The starter counts the thread for the texts before it exists, so no text is changed
    // unlocked while it runs.
    if (!m_thread->Start([this] { Body(); }))
    {
        m_state = NotStarted;
        return false;
    }
    return true;
}

bool vekThreadSimple::IsRunning() const
{
    const int32_t state = m_state.load();
    return state == Starting || state == Running;
}

void vekThreadSimple::Wait()
{
    if (m_thread)
        m_thread->Wait();
}

void vekThreadSimple::Body()
{
    m_state = Running;
    m_result = m_function != nullptr ? m_function(m_data) : Run();
    m_state = Finished;
}
