#pragma once
// Interface through which library code reports progress to the application's progress
// bar, and the process-wide current reporter (null until the application sets one).

class vekString;

class vekProgressBase
{
public:
    vekProgressBase();

    // A yes/no state of the reporter; false in the base.
    virtual bool GetState();
    // Starts a report with a text and a range, shown or not.
    virtual void Begin(const vekString& text, int low, int high, bool show) = 0;
    virtual void SetText(const vekString& text) = 0;
    virtual void End() = 0;
    // Advances by the reporter's step; 0 in the base.
    virtual int Step();
    // 0 in the base.
    virtual int SetPosition(int position);
    virtual ~vekProgressBase();

    static vekProgressBase* GetCurrent();
    static void SetCurrent(vekProgressBase* reporter);
};
