#pragma once
// Receives the decisions of a point filter: each point's user value is accepted or rejected
// exactly once. The user value is whatever the caller passed with the point (null: none).
class vekPointFilterHandler
{
public:
    vekPointFilterHandler() = default;
    vekPointFilterHandler(const vekPointFilterHandler&) = delete;
    vekPointFilterHandler& operator=(const vekPointFilterHandler&) = delete;
    virtual void OnStart() {}
    virtual void OnAccept(void* userValue) = 0;
    virtual void OnReject(void* /*userValue*/) {}
    virtual void OnFinish() {}
    virtual ~vekPointFilterHandler();
};
