#pragma once
// Receives the points a vpoint filter produces, in order.
class vekVPoint;

class vekVPointFilterHandler
{
public:
    vekVPointFilterHandler() = default;
    vekVPointFilterHandler(const vekVPointFilterHandler&) = delete;
    vekVPointFilterHandler& operator=(const vekVPointFilterHandler&) = delete;
    virtual void OnStart() {}
    virtual void OnPoint(const vekVPoint& point) = 0;
    // A hook with one number that the filters here do not call.
    virtual void OnProgress(int /*value*/) {}
    virtual void OnFinish() {}
    virtual ~vekVPointFilterHandler();
};
