#pragma once
// The main frame's event router: the operator panels and the tree views hand it their
// callbacks. It answers OrvanePanelEvent::CODE_SHOW_REPORT (show or hide the report tab) on
// the frame and passes every other code to the machine interface; the answer goes back in
// the record's "Return" when the record is a dialog callback. As the tree views' event
// manager it keeps tree nodes unselected.

#include "vekDBEventMGR.h"
#include "vekListener.h"

class OrvaneFrame;
class OrvaneInterface;

class OrvaneEventMGR : public vekDBEventMGR, public vekListener
{
public:
    explicit OrvaneEventMGR(OrvaneFrame& frame);
    ~OrvaneEventMGR() override;

    void SetInterface(OrvaneInterface* machine) { m_machine = machine; }
    OrvaneFrame& GetFrame() const { return m_frame; }
    OrvaneInterface* GetInterface() const { return m_machine; }
    bool HasInterface() const { return m_machine != nullptr; }

    // OrvanePanelEvent::CODE_SHOW_REPORT: the text read as a boolean shows ("true") or
    // collapses the report column, 1.
    // Any other code: the interface's answer (1 done, 0 not), 0 (dropped) while there is none.
    int HandleCallback(vekCallbackInfo& info);
    // The panels' requests: HandleCallback, its answer written into a dialog callback. A
    // request while no interface exists is refused with a message.
    void OnNotify(vekCallbackInfo& info) override;

    // Tree hooks.
    // Selecting a node changes nothing here: false.
    bool OnSelect(vekTree* node) override;
    // The tree menu's "Select" deselects the node again, so nodes stay unselected.
    bool OnCommand(vekTree* node, int id) override;
    int ObjectHook(void*) override { return 0; }
    void PlainHook() override {}
    void OnNodeEdited(vekTree*) override {}
    int HandleTreeEvent(vekCallbackInfo&) override { return 0; }
    int HandleEvent(vekCallbackInfo&) override { return 0; }
    // The tree views' codes 101 to 180 go through the router.
    int HandleRangeEvent(vekCallbackInfo& info) override { return HandleCallback(info); }

private:
    OrvaneFrame& m_frame;
    OrvaneInterface* m_machine = nullptr;
};
