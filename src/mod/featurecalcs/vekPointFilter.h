#pragma once
// Base of the filters that decide point by point which points of a stream to keep. The
// handler is the caller's and must outlive the filter.
class vekCoordinate;
class vekPointFilterHandler;

class vekPointFilter
{
public:
    vekPointFilter() = default;
    vekPointFilter(const vekPointFilter&) = delete;
    vekPointFilter& operator=(const vekPointFilter&) = delete;
    virtual ~vekPointFilter();

    void SetHandler(vekPointFilterHandler* handler) { m_handler = handler; }
    // The first call after construction starts the handler; then the point is processed.
    void Filter(const vekCoordinate& point, void* userValue);
    // Decides the points still pending, then finishes the handler.
    void Finish();

protected:
    virtual void Process(const vekCoordinate& point, void* userValue) = 0;
    virtual void Flush() = 0;
    void Accept(void* userValue);
    void Reject(void* userValue);

private:
    bool m_notStarted = true;
    vekPointFilterHandler* m_handler = nullptr;
};
