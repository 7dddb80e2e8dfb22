#pragma once
// Base of the filters that turn a stream of measured vpoints into points of their own. The
// handler is the caller's and must outlive the filter.
class vekVPoint;
class vekVPointFilterHandler;

class vekVPointFilter
{
public:
    vekVPointFilter() = default;
    vekVPointFilter(const vekVPointFilter&) = delete;
    vekVPointFilter& operator=(const vekVPointFilter&) = delete;
    virtual ~vekVPointFilter();

    void SetHandler(vekVPointFilterHandler* handler) { m_handler = handler; }
    // The first call after construction starts the handler; then the point is processed.
    // The second point is not read.
    void Filter(const vekVPoint& point, const vekVPoint& unused);
    // Emits what is still pending, then finishes the handler.
    void Finish();

protected:
    virtual void Process(const vekVPoint& point) = 0;
    virtual void Flush() = 0;
    void Emit(const vekVPoint& point);

private:
    vekVPointFilterHandler* m_handler = nullptr;
    bool m_notStarted = true;
};
